#include "screen/controls_overlay.hpp"

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/button_main_hint.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

constexpr double kLandscapeTopBarScale = 0.6;
constexpr double kLandscapeBottomBarScale = 0.75;
constexpr double kTopBarStrip = 4;     // the strip at the sprite's top, above the main band
constexpr double kTopBarMainBand = 138;
constexpr double kPortraitTopBarLift = 5;
constexpr double kHiddenBarGap = 20;

// Draws a sprite with its centre at (cx, cy) whatever its origin.
void draw_centred(Graphics& gfx, int sprite, double cx, double cy, double xscale, double yscale) {
    const double x = cx + (gfx.sprite_xoffset(sprite) - gfx.sprite_width(sprite) / 2) * xscale;
    const double y = cy + (gfx.sprite_yoffset(sprite) - gfx.sprite_height(sprite) / 2) * yscale;
    gfx.draw_sprite_ext(sprite, 0, x, y, xscale, yscale, 0, c_white, 1);
}

} // namespace

void Controls_Overlay::on_create() {
    persistent = true;
    const bool portrait = is_screen_orientation_portrait(rt());
    place_top_bar(portrait);
    place_bottom_bar(portrait);
    if (!engine().any<button_main_hint>()) engine().create<button_main_hint>(0, 0, button_main_hint::kDepth);
}

void Controls_Overlay::on_destroy() { engine().destroy_all<button_main_hint>(); }

void Controls_Overlay::place_top_bar(bool portrait) {
    Runtime& r = rt();
    Graphics& gfx = engine().gfx();
    top_bar_sprite = get_topbar_sprite(r);
    const double sprite_w = gfx.sprite_width(top_bar_sprite);
    top_bar_sprite_x_scale = sprite_w > 0 ? engine().room_width() / sprite_w : 1;
    top_bar_sprite_y_scale = portrait ? 1 : kLandscapeTopBarScale;
    top_bar_height = gfx.sprite_height(top_bar_sprite) * top_bar_sprite_y_scale;
    const double strip = kTopBarStrip * top_bar_sprite_y_scale;
    top_bar_y = portrait ? top_bar_height / 2 + get_device_notch_height(r) - kPortraitTopBarLift
                         : top_bar_height / 2 - strip;
    top_bar_middle_y = top_bar_y - top_bar_height / 2 + strip + kTopBarMainBand * top_bar_sprite_y_scale / 2;
}

void Controls_Overlay::place_bottom_bar(bool portrait) {
    Runtime& r = rt();
    const double room_h = engine().room_height();
    bottom_bar_sprite = get_bottombar_sprite(r);
    bottom_bar_height = engine().gfx().sprite_height(bottom_bar_sprite);
    bottom_bar_y_scale = portrait ? 1 : kLandscapeBottomBarScale;
    const double h = bottom_bar_height;
    if (!portrait) {
        cp_y_normal = room_h - kLandscapeBottomBarScale * h / 2;
    } else {
        switch (get_device_type(r)) {
        case DeviceType::ios_narrow:
        case DeviceType::ios_dynamic_island: cp_y_normal = room_h - h / 2 - 100; break;
        case DeviceType::ios_regular: cp_y_normal = room_h - h / 2 - 20; break;
        case DeviceType::ios_wide: cp_y_normal = room_h - 0.75 * h; break;
        case DeviceType::android:
        case DeviceType::desktop: cp_y_normal = room_h - h / 1.25; break;
        }
    }
    cp_y_hidden = room_h + bottom_bar_y_scale * h / 2 + kHiddenBarGap;
    bottom_bar_y = get_setting_control_panel_mode(r) == 1 ? cp_y_normal : cp_y_hidden;
}

void Controls_Overlay::on_draw() {
    Graphics& gfx = engine().gfx();
    const double room_w = engine().room_width();
    draw_centred(gfx, top_bar_sprite, room_w / 2, top_bar_y, top_bar_sprite_x_scale, top_bar_sprite_y_scale);
    const double bottom_w = gfx.sprite_width(bottom_bar_sprite);
    const double bottom_xscale = bottom_w > 0 ? room_w / bottom_w : 1;
    draw_centred(gfx, bottom_bar_sprite, room_w / 2, bottom_bar_y, bottom_xscale, bottom_bar_y_scale);
}

// Replaced when the overlay's title is built.
void Controls_Overlay_prepare_title(Runtime& rt, int language) {}

// Replaced when the bar buttons are built.
void controls_overlay_set_control_button_positions(Runtime& rt) {}

} // namespace kl
