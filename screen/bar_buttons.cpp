/*
 * Turns taps into control actions through one shared class, to which the four subclasses here only
 * supply a sprite, an action, a deal lock and a scale. Each step works out the lock, lets the base
 * button handle the touch, and runs the action if the base then reports performAction. The hint
 * button is created here as well but has its own step and drawing, so code that walks all five
 * goes through Button_Global.
 */
#include "screen/bar_buttons.hpp"

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/bottom_bar.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/deal_animation.hpp"
#include "ui/drawing.hpp"

namespace kl {

bar_button::bar_button(std::string_view sprite_name, ControlAction action, bool locked_during_deal, double scale)
    : m_sprite_name(sprite_name), m_action(action), m_locked_during_deal(locked_during_deal) {
    og_scale = scale;
}

void bar_button::on_create() {
    persistent = true;
    Graphics& gfx = engine().gfx();
    sprite_index = gfx.sprite_index(std::string(m_sprite_name));
    width = gfx.sprite_width(sprite_index);
    height = gfx.sprite_height(sprite_index);
    Button_Global::on_create();
}

void bar_button::on_step() {
    // Worked out anew before the base step, so a window or slide that began since the last step
    // counts at once.
    locked = is_bar_button_locked(rt(), m_locked_during_deal);
    Button_Global::on_step();
    if (performAction) perform_control_button_action(rt(), m_action);
}

bool bar_button::perform_long_press_action() {
    // An empty answer counts as false. A tap uses m_action and a long press action_code, so a
    // button with long presses must set both to the same action, as undo does.
    return perform_control_button_action(rt(), action_code).value_or(false);
}

button_main_settings::button_main_settings(double scale)
    : bar_button(asset_names::kButtonSettings, ControlAction::settings, false, scale) {}
button_main_themes::button_main_themes(double scale)
    : bar_button(asset_names::kButtonThemes, ControlAction::themes, false, scale) {}
button_main_newgame::button_main_newgame(double scale)
    : bar_button(asset_names::kButtonNewGame, ControlAction::new_game, false, scale) {}
button_main_undo::button_main_undo(double scale)
    : bar_button(asset_names::kButtonUndo, ControlAction::undo, true, scale) {
    long_pressable = true;
    action_code = static_cast<int>(ControlAction::undo);
}

bool is_bar_button_locked(Runtime& rt, bool locked_during_deal) {
    // During a deal with the panel enabled, undo and hint pass true and are locked, while
    // settings, themes and new game pass false and still answer.
    return !is_control_panel_enabled(rt) || (locked_during_deal && is_card_deal_animation_playing(rt));
}

std::array<InstanceId, kBarButtons> create_bar_buttons(Runtime& rt, double scale) {
    Engine& e = rt.engine();
    const int depth = Button_Global::kDepth;
    // Braces are evaluated left to right, so the order of creation matches the order of the ids.
    // All start at 0, 0 and need placing afterwards.
    return {e.create<button_main_settings>(0, 0, depth, scale).id, e.create<button_main_themes>(0, 0, depth, scale).id,
            e.create<button_main_newgame>(0, 0, depth, scale).id, e.create<button_main_hint>(0, 0, depth, scale).id,
            e.create<button_main_undo>(0, 0, depth, scale).id};
}

// A button still shrunk by the press grows back at once.
void cancel_bar_button_presses(Runtime& rt, const std::array<InstanceId, kBarButtons>& buttons) {
    for (InstanceId id : buttons) {
        auto* button = rt.engine().get<Button_Global>(id);
        // The array holds ids, not pointers, so a button that no longer exists is simply passed
        // over.
        if (!button) continue;
        button->pressed = false;
        if (button->image_xscale < 1) {
            button->press_anim_time = 0;
            button->anim_stage = button->anim_stage_press_off_button;
        }
    }
}

} // namespace kl
