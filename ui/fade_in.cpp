#include "ui/fade_in.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

void Fade_In::on_create() {
    persistent = true;
    image_alpha = 1;
}

// The alpha is the share of steps still to go, so the 15th step leaves exactly 0.
void Fade_In::on_step() {
    if (image_alpha <= 0) {
        engine().destroy(id());
        return;
    }
    ++m_steps_done;
    image_alpha = m_steps_done >= kSteps ? 0 : 1.0 - static_cast<double>(m_steps_done) / kSteps;
}

void Fade_In::on_draw() {
    Engine& e = engine();
    e.gfx().draw_rectangle(0, 0, e.room_width(), e.room_height(), c_black, image_alpha);
    e.gfx().set_alpha(1);
}

void fade_in_at_launch(Runtime& rt) {
    Engine& e = rt.engine();
    if (e.any<Fade_In>()) return;
    e.create<Fade_In>(0, 0, Fade_In::kDepth);
}

} // namespace kl
