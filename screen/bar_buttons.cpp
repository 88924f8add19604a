#include "screen/bar_buttons.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/button_main_hint.hpp"

namespace kl {

std::array<InstanceId, kBarButtons> create_bar_buttons(Runtime& rt, double scale) {
    std::array<InstanceId, kBarButtons> ids{};
    ids[3] = rt.engine().create<button_main_hint>(0, 0, button_main_hint::kDepth).id;
    return ids;
}

void cancel_bar_button_presses(Runtime&, const std::array<InstanceId, kBarButtons>&) {}

} // namespace kl
