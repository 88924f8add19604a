#pragma once
// The window queries as far as the table needs them. Replaced when the window animations and the
// windows are built: until then the end-game window is the only window and the bottom bar never slides.
namespace kl {

class Runtime;

bool is_any_window_open(Runtime& rt);
bool is_control_panel_animation_playing(Runtime& rt);

} // namespace kl
