#include "ui/fade_in.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

void Fade_In::on_create() { persistent = true; }

// Counts steps rather than time, so the screen is clear after 15 steps whatever the frame rate.
void Fade_In::on_step() {
    if (alpha() <= 0) {
        engine().destroy(id());
        return;
    }
    ++m_steps_done;
}

void Fade_In::on_draw() {
    Engine& e = engine();
    e.gfx().draw_rectangle(0, 0, e.room_width(), e.room_height(), c_black, alpha());
}

void fade_in_at_launch(Runtime& rt) {
    Engine& e = rt.engine();
    if (e.any<Fade_In>()) return;
    e.create<Fade_In>(0, 0, Fade_In::kDepth);
}

} // namespace kl
