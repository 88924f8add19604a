/*
 * Turns a button code into one call on the runtime, and tells which codes a long press may use.
 * The cast takes any integer, so a code that matches no case does nothing and gives nullopt, just
 * as the actions without a result do.
 */
#include "screen/control_actions.hpp"

#include "core/history.hpp"
#include "core/settings.hpp"
#include "hints/hints.hpp"

namespace kl {

std::optional<bool> perform_control_button_action(Runtime& rt, int code) {
    switch (static_cast<ControlAction>(code)) {
    case ControlAction::settings: create_settings_window(rt); break;
    case ControlAction::new_game: create_new_game_window(rt); break;
    case ControlAction::hint: kln_show_hint(rt); break;
    case ControlAction::undo: return kln_press_undo(rt);
    case ControlAction::redo: kln_press_redo(rt); break;
    case ControlAction::themes: create_themes_window_from_control_panel(rt); break;
    case ControlAction::statistics: create_stats_window_from_control_panel(rt); break;
    case ControlAction::sound: set_setting_sound(rt, !get_setting_sound(rt)); break;
    case ControlAction::leaderboards: gc_show_leadboards(rt); break;
    case ControlAction::shop: create_shop_window_from_control_panel(rt); break;
    }
    return std::nullopt;
}

bool control_button_is_long_pressable(int code) {
    return code == static_cast<int>(ControlAction::undo) || code == static_cast<int>(ControlAction::redo);
}

// Tied to the long press rather than to a list of its own, so the two answers agree for every
// code.
bool control_button_action_is_repeatable(int code) { return control_button_is_long_pressable(code); }

} // namespace kl
