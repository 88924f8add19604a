#pragma once
// Whether a window is open and whether one slides. Card input, the control bar, the gestures, the info
// panel, the auto-complete button and the deal stop while a window is open; window controls refuse
// presses and list windows stop scrolling while a window slides.
namespace kl {

class Runtime;

// A window animation of any kind plays.
bool is_window_animation_playing(Runtime& rt);
// The pop-up window (the theme preview) is open.
bool is_any_popup_window_open(Runtime& rt);
// A dialog window exists, or the end-game window or its delayer.
bool is_any_window_open(Runtime& rt);

// The bottom bar slides (defined with the bar, screen/bottom_bar).
bool is_control_panel_animation_playing(Runtime& rt);

} // namespace kl
