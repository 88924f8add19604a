#include "themes/window_parts.hpp"

#include "ui/drawing.hpp"

namespace kl {

namespace {

// The dialogs' press and release curves, and the dull ones of a control that cannot act.
constexpr int kEnabledPress = 26, kEnabledRelease = 20, kDisabledPress = 64, kDisabledRelease = 31;

} // namespace

void set_up_art_button(Button_Global& button, std::string_view art, double margin, int depth) {
    Graphics& g = button.engine().gfx();
    button.depth = depth;
    button.sprite_index = ui_sprite(g, art);
    button.width = g.sprite_width(button.sprite_index) + margin;
    button.height = g.sprite_height(button.sprite_index) + margin;
}

PressFeedbackSet press_feedback(bool enabled) {
    const int press = enabled ? kEnabledPress : kDisabledPress, release = enabled ? kEnabledRelease : kDisabledRelease;
    return {{press, "down"}, {press, "up"}, {release, "up"}, enabled ? 100000 : 70000, enabled ? 280000 : 140000};
}

} // namespace kl
