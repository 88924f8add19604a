/*
 * Builds and draws the centre title of the overlay in its two forms. Creation stores the texts in
 * item_list, which also serves to compare titles, and drawing reads them from there by index, so
 * their order must not change. Both forms draw centred on the item's place and follow its scale
 * and alpha.
 */
#include "screen/overlay_titles.hpp"

#include <string>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

constexpr double kSecondLineScale = 0.9;
constexpr double kIconScale = 0.4;
constexpr double kLineGap = 2;
constexpr double kIconGap = 12;

// Sets shared drawing state that stays in force after the call, so the callers put alpha back to 1
// when done. The font set here is also the one their text measurements use.
void set_text_style(Graphics& gfx, int font, double alpha) {
    gfx.set_font(font);
    gfx.set_halign(HAlign::center);
    gfx.set_valign(VAlign::middle);
    gfx.set_colour(c_white);
    gfx.set_alpha(alpha);
}

} // namespace

void co_title_main::on_create() {
    // The base makes the item persistent, so this call must stay.
    co_title_generic::on_create();
    kind = TitleKind::main;
    item_list = {string_game_mode_text(rt())};
}

void co_title_main::on_draw() {
    Graphics& gfx = engine().gfx();
    const int font = get_language_font(rt());
    set_text_style(gfx, font, image_alpha);
    gfx.draw_text_transformed(x + get_font_offset_x(font), y + get_font_offset_y(font), item_list[0], image_xscale,
                              image_yscale, 0);
    gfx.set_alpha(1);
}

void co_title_deal_completed::on_create() {
    co_title_generic::on_create();
    kind = TitleKind::deal_completed;
    item_list = {string_game_mode_text(rt()), lan_info_panel_deal_completed(get_language(rt())),
                 std::string(asset_names::kIconDealCompleted)};
    // The name stays in item_list for comparing titles; drawing uses the index and skips the icon
    // when it is negative.
    icon_sprite = engine().gfx().sprite_index(item_list[2]);
}

// Two lines centred on the item: the mode, then the note with its icon beside it (on the left for a
// right-to-left language). Every offset follows the item's scale.
void co_title_deal_completed::on_draw() {
    Graphics& gfx = engine().gfx();
    const int font = get_language_font(rt());
    const double s = image_xscale;
    set_text_style(gfx, font, image_alpha);
    const double h1 = gfx.string_height(item_list[0]);
    const double h2 = gfx.string_height(item_list[1]) * kSecondLineScale;
    const double combined = h1 + kLineGap + h2;
    // Line centres measured from the middle of the block. Heights of 40 and 36 with the gap make
    // 78, so the centres are -19 and 21.
    const double y1 = -combined / 2 + h1 / 2, y2 = combined / 2 - h2 / 2;
    const double off_x = get_font_offset_x(font), off_y = get_font_offset_y(font);
    gfx.draw_text_transformed(x + s * off_x, y + s * (y1 + off_y), item_list[0], s, s, 0);

    // Widths are taken before the item's scale, which is applied once to each finished offset.
    const double text_w = gfx.string_width(item_list[1]) * kSecondLineScale;
    const double icon_w = icon_sprite >= 0 ? gfx.sprite_width(icon_sprite) * kIconScale : 0;
    const double row = text_w + kIconGap + icon_w;
    const bool rtl = lan_is_right_to_left(rt());
    // Text and icon sit at opposite ends of the row. A text 180 wide and an icon 40 wide make a
    // row of 232: text centre -26 and icon centre 96, or 26 and -96 from right to left.
    const double text_cx = rtl ? row / 2 - text_w / 2 : -row / 2 + text_w / 2;
    const double icon_cx = rtl ? -row / 2 + icon_w / 2 : row / 2 - icon_w / 2;
    gfx.draw_text_transformed(x + s * (text_cx + kSecondLineScale * off_x), y + s * (y2 + kSecondLineScale * off_y),
                              item_list[1], s * kSecondLineScale, s * kSecondLineScale, 0);
    // Can be reset before the icon, because the sprite call takes its alpha as an argument.
    gfx.set_alpha(1);
    if (icon_sprite >= 0)
        gfx.draw_sprite_ext(icon_sprite, 0, x + s * icon_cx, y + s * y2, s * kIconScale, s * kIconScale, 0, c_white,
                            image_alpha);
}

} // namespace kl
