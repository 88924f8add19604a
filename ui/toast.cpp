/*
 * A step counter drives image_alpha through fade-in, hold and fade-out, and the toast then
 * destroys itself. Drawing only reads that alpha and the box size, which stays 0 until fit_to_text
 * has run; that call needs the font, line spacing and wrap width set in on_create.
 */
#include "ui/toast.hpp"

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {
constexpr double kToastHeightShare = 4.7 / 6;
constexpr double kWrapMargin = 40;
constexpr double kWrapExtra = 20;
constexpr double kLineGap = 10;
} // namespace

void toast::on_create() {
    Engine& e = engine();
    depth = kDepth;
    x = e.room_width() / 2;
    y = e.room_height() * kToastHeightShare;
    image_alpha = 0;
    font = get_language_font(rt());
    sep = e.text().line_height(font) + kLineGap;
    // In a room 1080 wide the text wraps at 980, so at scale 1 the box is at most about 1060 wide
    // with its margins.
    w = e.room_width() - 2 * kWrapMargin - kWrapExtra;
}

void toast::fit_to_text() {
    Graphics& g = engine().gfx();
    g.set_font(font);
    width = text_scale * g.string_width_ext(text, sep, w) + 2 * x_marg;
    height = text_scale * g.string_height_ext(text, sep, w) + 2 * y_marg;
}

void toast::on_step() {
    switch (stage) {
    case 0:
        ++t1;
        image_alpha = static_cast<double>(t1) / t1_lim;
        if (t1 >= t1_lim) {
            image_alpha = 1;
            stage = 1;
        }
        break;
    case 1:
        if (++t2 >= t2_lim) stage = 2;
        break;
    default:
        // With a limit of 10, alpha falls from 0.9 to 0 over ten steps, and the eleventh destroys
        // the toast.
        if (t3 >= t3_lim) {
            engine().destroy(id());
            return;
        }
        ++t3;
        image_alpha = t3 >= t3_lim ? 0 : 1 - static_cast<double>(t3) / t3_lim;
        break;
    }
}

void toast::draw_box_and_text() {
    Graphics& g = engine().gfx();
    g.draw_roundrect(x - width / 2, y - height / 2, x + width / 2, y + height / 2, rad, bg_color,
                     bg_max_alpha * image_alpha);
    draw_set_text_properties(g, font, HAlign::center, VAlign::middle, text_color, image_alpha);
    g.draw_text_ext_transformed(x, y + text_offset_y, text, sep, w, text_scale, text_scale, 0);
    draw_reset_alpha(g);
}

void toast::on_draw() { draw_box_and_text(); }

} // namespace kl
