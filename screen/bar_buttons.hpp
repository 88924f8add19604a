#pragma once
// The bottom bar's five buttons: settings, themes, new game, hint and undo, each running its control
// action on a tap; undo also on a long press, at the pace its own undo animations allow.
#include <array>
#include <string_view>

#include "engine/handle.hpp"
#include "screen/control_actions.hpp"
#include "ui/button_global.hpp"

namespace kl {

class Runtime;

inline constexpr int kBarButtons = 5;

// A bar button: the sprite of its name, its hit box the sprite's size, locked while the bar is unusable
// (and, for the buttons that touch the table, during the deal).
class bar_button : public Button_Global {
public:
    bar_button(std::string_view sprite_name, ControlAction action, bool locked_during_deal, double scale);

    void on_create() override;
    void on_step() override;
    bool perform_long_press_action() override;

    std::string_view m_sprite_name;
    ControlAction m_action;
    bool m_locked_during_deal;
};

class button_main_settings : public bar_button {
public:
    explicit button_main_settings(double scale);
};
class button_main_themes : public bar_button {
public:
    explicit button_main_themes(double scale);
};
class button_main_newgame : public bar_button {
public:
    explicit button_main_newgame(double scale);
};
class button_main_undo : public bar_button {
public:
    explicit button_main_undo(double scale);
};

// Whether the bar's buttons that act on the table wait for the deal.
bool is_bar_button_locked(Runtime& rt, bool locked_during_deal);

// Creates the five buttons in slot order at the bar's scale; they live as long as the overlay.
std::array<InstanceId, kBarButtons> create_bar_buttons(Runtime& rt, double scale);
// A drag of the bar takes the press away from the button under the finger.
void cancel_bar_button_presses(Runtime& rt, const std::array<InstanceId, kBarButtons>& buttons);

} // namespace kl
