#pragma once
// Stand-in until the settings window is built: the two slides the language window asks of it. Delete
// these files with the real window, whose header then declares the same two functions.
namespace kl {

class Runtime;

// Brings a new settings window in from the left.
void create_settings_window_from_other_window(Runtime& rt);
// Slides the settings window out to the left.
void close_settings_window_from_other_window(Runtime& rt);

} // namespace kl
