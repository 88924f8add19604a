#pragma once
// The bottom bar's five buttons: settings, themes, new game, hint and undo, each running its control
// action on a tap; undo also on a long press.
#include <array>

#include "engine/handle.hpp"

namespace kl {

class Runtime;

inline constexpr int kBarButtons = 5;

// Creates the five buttons in slot order at the bar's scale; they live as long as the overlay.
std::array<InstanceId, kBarButtons> create_bar_buttons(Runtime& rt, double scale);
// A drag of the bar takes the press away from the button under the finger.
void cancel_bar_button_presses(Runtime& rt, const std::array<InstanceId, kBarButtons>& buttons);

} // namespace kl
