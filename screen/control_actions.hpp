#pragma once
// The numbered commands shared by the bottom bar's buttons, the undo button's long press and the swipes.
#include <optional>

namespace kl {

class Runtime;

enum class ControlAction {
    settings = 0,
    new_game = 1,
    hint = 2,
    undo = 3,
    redo = 4,
    themes = 5,
    statistics = 6,
    sound = 7,
    leaderboards = 8,
    shop = 9,
};

// Runs one control action. Only undo has a result: true when a step was undone. A code outside the table
// does nothing.
std::optional<bool> perform_control_button_action(Runtime& rt, int code);
inline std::optional<bool> perform_control_button_action(Runtime& rt, ControlAction action) {
    return perform_control_button_action(rt, static_cast<int>(action));
}

// Undo and redo; nothing asks, the long press is switched on per button.
bool control_button_is_long_pressable(int code);
bool control_button_action_is_repeatable(int code);

// The windows the actions open, each unless one of its kind exists.
void create_settings_window(Runtime& rt);
void create_new_game_window(Runtime& rt);
void create_themes_window_from_control_panel(Runtime& rt);
void create_stats_window_from_control_panel(Runtime& rt);
void create_shop_window_from_control_panel(Runtime& rt);
// Openers of the settings window's themes and shop rows: the window comes in from the right. The row
// then sets the new window's prev_window to the settings window (is_settings_window tells it later),
// except the daily-challenge row, whose shop has no way back.
void create_themes_window_from_settings(Runtime& rt);
void create_shop_window_from_settings(Runtime& rt);
// Signs in first when needed, then shows the platform's leaderboards.
void gc_show_leadboards(Runtime& rt);

} // namespace kl
