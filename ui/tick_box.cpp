/*
 * Label and box are placed once, as offsets from the button's centre, and on_draw multiplies those
 * stored offsets by image_xscale and image_yscale so that all parts scale together. Creation reads
 * the font and sprite sizes before the first layout, which needs both. After a change of text,
 * scale or margin, tick_box_layout has to run again, since drawing measures nothing.
 */
#include "ui/tick_box.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

void tick_box_generic::on_create() {
    Button_Global::on_create();
    depth = kDepth;
    _channel_down = {26, "down"};
    _channel_up_press = {26, "up"};
    _channel_up_release = {20, "up"};
    press_anim_time_lim = press_anim_time = 100000;
    release_anim_time_lim = release_anim_time = 250000;
    Graphics& g = engine().gfx();
    const int box = ui_sprite(g, asset_names::kTickBox);
    box_width = g.sprite_width(box);
    box_height = g.sprite_height(box);
    font = get_language_font(rt());
    font_x_offset = get_font_offset_x(font);
    font_y_offset = get_font_offset_y(font);
    tick_box_layout();
}

// With the default margins and a box 60 wide, the text may take 720 - 150 = 570. A text measuring
// 760 then gets scale 0.75, and the width comes to exactly 720.
void tick_box_generic::tick_box_layout() {
    const TextMetrics m = engine().text().measure(font, text);
    max_text_width = max_width - (side_margin_w + mid_margin + box_width + side_margin_w);
    // The test for a width above 0 keeps an empty text from dividing by zero.
    if (m.width * text_scale > max_text_width && m.width > 0) text_scale = max_text_width / m.width;
    text_width = m.width * text_scale;
    width = side_margin_w + text_width + mid_margin + box_width + side_margin_w;
    height = side_margin_h + std::max(text_scale * m.height, box_height) + side_margin_h;
    // Both are distances from the centre to the middle of a part. In the 720 example they are 45
    // and 300: the text spans -330 to 240 and the box 270 to 330, leaving mid_margin between.
    const double text_side = width / 2 - side_margin_w - text_width / 2;
    const double box_side = width / 2 - side_margin_w - box_width / 2;
    const bool rtl = lan_is_right_to_left(rt());
    // The font's own offset is added after the side is chosen, so it is not mirrored for
    // right-to-left languages.
    text_rel_x = (rtl ? text_side : -text_side) + text_scale * font_x_offset;
    box_rel_x = rtl ? -box_side : box_side;
    text_rel_y = text_scale * font_y_offset;
    box_rel_y = 0;
}

void tick_box_generic::on_step() {
    Button_Global::on_step();
    // Read after the parent's step, so the tap toggles in the step that reports it.
    if (performAction) turned_on = !turned_on;
}

void tick_box_generic::on_draw() {
    if (is_object_fully_transparent(*this)) return;
    Graphics& g = engine().gfx();
    const double sx = image_xscale, sy = image_yscale;
    draw_tick_box_base(*this, x - width * sx / 2, y - height * sy / 2, x + width * sx / 2, y + height * sy / 2,
                       base_alpha);
    const double bx = x + box_rel_x * sx, by = y + box_rel_y * sy;
    g.draw_sprite_ext(ui_sprite(g, asset_names::kTickBox), 0, bx, by, box_scale * sx, box_scale * sy, 0, image_blend,
                      image_alpha);
    if (turned_on)
        g.draw_sprite_ext(ui_sprite(g, asset_names::kTickBoxTick), 0, bx, by, checkmark_scale * sx,
                          checkmark_scale * sy, 0, image_blend, image_alpha);
    draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    g.draw_text_transformed(x + text_rel_x * sx, y + text_rel_y * sy, text, text_scale * sx, text_scale * sy, 0);
    draw_reset_alpha(g);
}

} // namespace kl
