/*
 * Draws the interface's stretchable pieces from sprites, sets up text drawing, and provides small
 * helpers for instance scale, alpha and eased movement. A wrapper picks the sprite, the cap or
 * border size and the tint, then hands over to a three-slice, a nine-slice or stretch, which work
 * out the regions and send them through part. Wrappers that take an Instance tint with its
 * image_blend, while those that take only Graphics draw in white. Opacity comes from the alpha
 * argument in both cases, so the instance's own image_alpha has no effect unless the caller passes
 * it.
 */
#include "ui/drawing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace names = asset_names;

namespace {

// Caps and corners of the wrappers, in sprite pixels.
constexpr double kButtonBodyCap = 30;
// A cap must stay under half its sprite's width: draw_three_slice draws nothing when no middle
// column is left between the two caps.
constexpr double kButtonBlueCap = 38;
constexpr double kCoinBoxCap = 20;
constexpr double kTopbarCap = 18;
constexpr double kKnobCap = 28;
constexpr double kScrollShadowCap = 10;
// Corners apply to both axes, so each must be under half of the sprite's width and of its height,
// or nine_slice draws nothing.
constexpr double kTickBoxBaseCorner = 28;
constexpr double kSettingButtonCorner = 20;
constexpr double kButtonNineSliceCorner = 18;
constexpr double kSelectionHighlightCorner = 16;

// Border ring of each stretched sprite: the rounded corners and soft edges that keep their pixel size.
constexpr double kWindowBodyBorder = 24;
// Borders are passed to stretch as square corners and only count for unturned draws. They follow
// the artwork, so a sprite redrawn with a wider soft edge needs a larger value here.
constexpr double kWindowShadowBorder = 40;
constexpr double kWindowInnerStrokeBorder = 40;
constexpr double kOptionFrameBorder = 40;
constexpr double kScrollSliderBorder = 2;

// One region of a frame placed by its top-left corner; nothing is drawn for an empty region.
void part(Graphics& g, int sprite, int frame, double sx, double sy, double sw, double sh, double x, double y,
          double xscale, double yscale, Colour colour, double alpha) {
    // The slicers rely on this check: a middle region squeezed to zero scale simply drops out
    // while the corners are still drawn.
    if (sw <= 0 || sh <= 0 || xscale <= 0 || yscale <= 0) return;
    g.draw_sprite_part_ext(sprite, frame, sx, sy, sw, sh, x, y, xscale, yscale, colour, alpha);
}

// The nine regions with their corner scales; shared by both nine-slice forms. A hollow sprite's centre
// region is empty, so it is not drawn.
void nine_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                Colour colour, double cw, double ch, double csx, double csy, bool hollow = false) {
    // The corners take fixed scales and the middle fills what remains. A sprite 100 wide with
    // corners of 30 has a middle of 40; over a rectangle 300 wide at corner scale 1, the middle is
    // scaled by (300 - 60) / 40 = 6.
    const double sw = g.sprite_width(sprite), sh = g.sprite_height(sprite);
    const double mw = sw - 2 * cw, mh = sh - 2 * ch;
    // Without a middle region there is nothing to stretch, and the divisions below would fail.
    if (mw <= 0 || mh <= 0) return;
    const double w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    const double mid_sx = std::max(0.0, (w - 2 * cw * csx) / mw);
    const double mid_sy = std::max(0.0, (h - 2 * ch * csy) / mh);
    // Sizes use absolute differences, but positions take x1, y1 as the top left and x2, y2 as the
    // bottom right, so callers must pass the corners in that order.
    const double left_x = x1, mid_x = x1 + cw * csx, right_x = x2 - cw * csx;
    const double top_y = y1, mid_y = y1 + ch * csy, bottom_y = y2 - ch * csy;
    // Rows: top, middle, bottom; columns: left, middle, right.
    const double src_x[3] = {0, cw, cw + mw}, src_w[3] = {cw, mw, cw};
    const double src_y[3] = {0, ch, ch + mh}, src_h[3] = {ch, mh, ch};
    const double dst_x[3] = {left_x, mid_x, right_x}, scale_x[3] = {csx, mid_sx, csx};
    const double dst_y[3] = {top_y, mid_y, bottom_y}, scale_y[3] = {csy, mid_sy, csy};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (!hollow || row != 1 || col != 1)
                part(g, sprite, frame, src_x[col], src_y[row], src_w[col], src_h[row], dst_x[col], dst_y[row],
                     scale_x[col], scale_y[row], colour, alpha);
}

double fit_scale(double size, double sprite_size) {
    // The cap at 1 keeps corners from growing with a large rectangle: size 50 on a sprite of 100
    // gives 0.5, and size 300 gives 1. An empty sprite gives 0, which makes part skip the regions.
    return sprite_size > 0 ? std::clamp(size / sprite_size, 0.0, 1.0) : 0.0;
}

// The nine-slice with corners that shrink only when the rectangle is smaller than the sprite.
void fitted_nine_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                       Colour colour, double corner_w, double corner_h, bool hollow = false) {
    if (!g.sprite_exists(sprite)) return;
    // Each axis shrinks on its own, so corners can be squashed. For a 100 by 100 sprite over a 50
    // by 300 rectangle, sx is 0.5 and sy is 1, making the corners half as wide but of full height.
    const double sx = fit_scale(std::abs(x2 - x1), g.sprite_width(sprite));
    const double sy = fit_scale(std::abs(y2 - y1), g.sprite_height(sprite));
    nine_slice(g, sprite, frame, x1, y1, x2, y2, alpha, colour, corner_w, corner_h, sx, sy, hollow);
}

// A square sprite over a rectangle, its border ring kept (see the header), optionally turned about the
// rectangle's centre. Turned draws have no border to keep: they stretch the whole sprite. A hollow sprite
// (a frame) has nothing inside its ring.
void stretch(Graphics& g, std::string_view name, double x1, double y1, double x2, double y2, double angle,
             Colour colour, double alpha, double border, bool hollow = false) {
    const int sprite = g.sprite_index(std::string(name));
    if (sprite < 0) return;
    // The regions are placed along the axes, so only an unturned draw can be sliced. The test is
    // for exactly 0; an angle of 360 takes the whole-sprite path and loses the fixed border.
    if (angle == 0) {
        fitted_nine_slice(g, sprite, 0, x1, y1, x2, y2, alpha, colour, border, border, hollow);
        return;
    }
    const double sw = g.sprite_width(sprite), sh = g.sprite_height(sprite);
    if (sw <= 0 || sh <= 0) return;
    // The position given is the rectangle's middle, so the sprite's origin has to be at its centre
    // for the picture to cover the rectangle.
    g.draw_sprite_ext(sprite, 0, (x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / sw, std::abs(y2 - y1) / sh,
                      angle, colour, alpha);
}

void three_slice_named(Graphics& g, std::string_view name, double x1, double y1, double x2, double y2,
                       double alpha, Colour colour, double cap) {
    // The index goes on unchecked because draw_three_slice tests that the sprite exists.
    draw_three_slice(g, g.sprite_index(std::string(name)), 0, x1, y1, x2, y2, alpha, colour, cap);
}

} // namespace

// ---- Slicers -------------------------------------------------------------------------------------------

void draw_nine_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                     Colour colour, double corner_w, double corner_h) {
    // A negative corner_h means square corners, taking corner_w for both axes.
    fitted_nine_slice(g, sprite, frame, x1, y1, x2, y2, alpha, colour, corner_w, corner_h < 0 ? corner_w : corner_h);
}

void draw_nine_slice_smooth_corners(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                                    double alpha, Colour colour, double corner_w, double corner_h) {
    if (!g.sprite_exists(sprite)) return;
    if (corner_h < 0) corner_h = corner_w;
    // The smaller of the two fits is used on both axes, so round corners stay round. A 100 by 100
    // sprite over a 50 by 300 rectangle gets 0.5 for both, where draw_nine_slice would use 0.5 and
    // 1.
    const double cs = std::min(fit_scale(std::abs(x2 - x1), g.sprite_width(sprite)),
                               fit_scale(std::abs(y2 - y1), g.sprite_height(sprite)));
    nine_slice(g, sprite, frame, x1, y1, x2, y2, alpha, colour, corner_w, corner_h, cs, cs);
}

void draw_three_slice(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2, double alpha,
                      Colour colour, double cap_w) {
    if (!g.sprite_exists(sprite)) return;
    const double sw = g.sprite_width(sprite), sh = g.sprite_height(sprite);
    const double mw = sw - 2 * cap_w;
    if (sh <= 0 || mw <= 0) return;
    const double w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    // The height sets the scale of the caps, which keeps their proportions and, unlike the
    // nine-slice, may exceed 1. For an 80 by 40 sprite with caps of 20 over a 200 by 60 rectangle,
    // sy is 1.5, each cap is 30 wide and the middle is scaled by (200 - 60) / 40 = 3.5.
    const double sy = std::max(0.0, h / sh);
    // When the rectangle is narrower than its two scaled caps, the middle vanishes and the caps
    // overlap, still aligned to x1 and x2.
    const double sx = std::max(0.0, (w - 2 * cap_w * sy) / mw);
    part(g, sprite, frame, 0, 0, cap_w, sh, x1, y1, sy, sy, colour, alpha);
    part(g, sprite, frame, cap_w, 0, mw, sh, x1 + cap_w * sy, y1, sx, sy, colour, alpha);
    part(g, sprite, frame, cap_w + mw, 0, cap_w, sh, x2 - cap_w * sy, y1, sy, sy, colour, alpha);
}

// ---- Slicing wrappers ------------------------------------------------------------------------------------

void draw_button_body(const Instance& self, int sprite, double x1, double y1, double x2, double y2, double alpha) {
    draw_three_slice(self.engine().gfx(), sprite, 0, x1, y1, x2, y2, alpha, self.image_blend, kButtonBodyCap);
}

void draw_button_blue(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(self.engine().gfx(), names::kButtonBlue, x1, y1, x2, y2, alpha, self.image_blend,
                      kButtonBlueCap);
}

void draw_newgame_coin_box(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(self.engine().gfx(), names::kCoinBox, x1, y1, x2, y2, alpha, self.image_blend, kCoinBoxCap);
}

void draw_window_topbar(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(self.engine().gfx(), names::kWindowTopbar, x1, y1, x2, y2, alpha, self.image_blend,
                      kTopbarCap);
}

void draw_option_switch_knob(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(self.engine().gfx(), names::kOptionSwitchKnob, x1, y1, x2, y2, alpha, self.image_blend,
                      kKnobCap);
}

void draw_window_scroll_shadow_top(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(g, names::kScrollShadowTop, x1, y1, x2, y2, alpha, c_white, kScrollShadowCap);
}

void draw_window_scroll_shadow_bottom(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    three_slice_named(g, names::kScrollShadowBottom, x1, y1, x2, y2, alpha, c_white, kScrollShadowCap);
}

void draw_tick_box_base(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    Graphics& g = self.engine().gfx();
    // The smooth-corner form keeps the box's corners evenly scaled even when it is drawn smaller
    // than its sprite.
    draw_nine_slice_smooth_corners(g, g.sprite_index(std::string(names::kTickBoxBase)), 0, x1, y1, x2, y2, alpha,
                                   self.image_blend, kTickBoxBaseCorner);
}

void draw_setting_button(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                         double alpha) {
    draw_nine_slice(g, sprite, frame, x1, y1, x2, y2, alpha, c_white, kSettingButtonCorner);
}

void draw_button_nine_slice(const Instance& self, int sprite, int frame, double x1, double y1, double x2, double y2,
                            double alpha) {
    draw_nine_slice(self.engine().gfx(), sprite, frame, x1, y1, x2, y2, alpha, self.image_blend,
                    kButtonNineSliceCorner);
}

void draw_selection_highlight(Graphics& g, int sprite, int frame, double x1, double y1, double x2, double y2,
                              double alpha) {
    draw_nine_slice(g, sprite, frame, x1, y1, x2, y2, alpha, c_white, kSelectionHighlightCorner);
}

// ---- Stretchers ------------------------------------------------------------------------------------------

void draw_window(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    stretch(self.engine().gfx(), names::kWindowBody, x1, y1, x2, y2, 0, self.image_blend, alpha, kWindowBodyBorder);
}

void draw_window_shadow(Graphics& g, double x1, double y1, double x2, double y2, double angle, double alpha) {
    stretch(g, names::kWindowShadow, x1, y1, x2, y2, angle, c_white, alpha, kWindowShadowBorder);
}

void draw_window_shadow_ring(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    // The hollow flag leaves out the middle region, so whatever is already drawn inside the ring
    // stays uncovered.
    stretch(g, names::kWindowShadow, x1, y1, x2, y2, 0, c_white, alpha, kWindowShadowBorder, true);
}

void draw_window_inner_stroke(Graphics& g, double x1, double y1, double x2, double y2, double angle, double alpha) {
    // The hollow centre counts only at angle 0; a turned stroke is drawn as one whole stretched
    // sprite.
    stretch(g, names::kWindowInnerStroke, x1, y1, x2, y2, angle, c_white, alpha, kWindowInnerStrokeBorder, true);
}

void draw_window_item_blue(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    // This shares its sprite and border with draw_option_switch_frame, so a change to that artwork
    // shows in both.
    stretch(g, names::kOptionSwitchFrame, x1, y1, x2, y2, 0, c_white, alpha, kOptionFrameBorder);
}

void draw_option_switch_frame(Graphics& g, double x1, double y1, double x2, double y2, double alpha) {
    stretch(g, names::kOptionSwitchFrame, x1, y1, x2, y2, 0, c_white, alpha, kOptionFrameBorder);
}

void draw_window_scroll_slider(const Instance& self, double x1, double y1, double x2, double y2, double alpha) {
    stretch(self.engine().gfx(), names::kScrollSlider, x1, y1, x2, y2, 0, self.image_blend, alpha,
            kScrollSliderBorder);
}

// ---- Bars ------------------------------------------------------------------------------------------------

void draw_bottom_bar(const Instance& self, int sprite, double x, double y, double width, double scale, double alpha) {
    Graphics& g = self.engine().gfx();
    if (!g.sprite_exists(sprite)) return;
    constexpr double kFillColumn = 10;
    const double sw = g.sprite_width(sprite), sh = g.sprite_height(sprite);
    // The sprite sits in the centre and a narrow column from its left edge is stretched over the
    // gap on each side. With width 1000, a sprite 600 wide and scale 1, each gap is 200 and the
    // 10-pixel column is scaled by 20. If the bar is no wider than the scaled sprite, fill is zero
    // or less and part skips both sides.
    const double fill = (width - scale * sw) / 2 / kFillColumn;
    const double top = y - scale * sh / 2;
    part(g, sprite, 0, 0, 0, kFillColumn, sh, x - width / 2, top, fill, scale, self.image_blend, alpha);
    part(g, sprite, 0, 0, 0, sw, sh, x - scale * sw / 2, top, scale, scale, self.image_blend, alpha);
    // The right gap also uses the sprite's leftmost column, so the artwork's two edges must match
    // for the seam not to show.
    part(g, sprite, 0, 0, 0, kFillColumn, sh, x + scale * sw / 2, top, fill, scale, self.image_blend, alpha);
}

void draw_top_bar(const Instance& self, double x, double y, double width, double yscale, double alpha) {
    Graphics& g = self.engine().gfx();
    const int sprite = g.sprite_index(std::string(names::kTopBarMain));
    const double sw = g.sprite_width(sprite);
    // This also keeps the division below from running on a sprite without width.
    if (sw <= 0) return;
    g.draw_sprite_ext(sprite, 0, x, y, width / sw, yscale, 0, self.image_blend, alpha);
}

// ---- Text ------------------------------------------------------------------------------------------------

void draw_set_text_properties(Graphics& g, int font, HAlign halign, VAlign valign, Colour colour, double alpha) {
    // These settings stay on the Graphics object after the call and affect later text until
    // something sets them again.
    g.set_font(font);
    g.set_halign(halign);
    g.set_valign(valign);
    g.set_colour(colour);
    g.set_alpha(alpha);
}

// Only the alpha goes back to 1; font, alignment and colour stay as last set.
void draw_reset_alpha(Graphics& g) { g.set_alpha(1); }

// ---- Instance routines -----------------------------------------------------------------------------------

void set_scale(Instance& inst, double scale) {
    inst.image_xscale = scale;
    inst.image_yscale = scale;
}

void set_alpha_and_scale(Instance& inst, double alpha, double scale) {
    inst.image_alpha = alpha;
    set_scale(inst, scale);
}

bool is_object_fully_opaque(const Instance& inst) { return inst.image_alpha >= 1; }
bool is_object_fully_transparent(const Instance& inst) { return inst.image_alpha <= 0; }
// The comparison is exact, which suits scales written by set_scale because it stores the same
// value in both axes.
bool is_object_distorted(const Instance& inst) { return inst.image_xscale != inst.image_yscale; }

// ---- Eased steps -----------------------------------------------------------------------------------------

double lerp_with_min_step(double from, double to, double fraction, double min_step) {
    // Moves by a fraction of the remaining distance, but by at least min_step and never past the
    // target. With to = 100, fraction 0.1 and min_step 2, a value of 50 goes to 55, while 95 goes
    // to 97, 99 and then 100, the last step being cut to the 1 that remains.
    const double remaining = to - from;
    double d = fraction * remaining;
    // copysign keeps the direction when moving down, and a step of exactly zero is left alone, so
    // a zero fraction stays put.
    if (std::abs(d) < min_step && d != 0) d = std::copysign(min_step, d);
    if (std::abs(d) > std::abs(remaining)) d = remaining;
    return from + d;
}

int lerp_get_steps(double from, double to, double fraction, double min_step) {
    if (from == to) return 0;
    // Without a minimum step the value may only creep towards the target, so no count is given and
    // callers must handle -1.
    if (min_step <= 0) return -1;
    int steps = 0;
    double value = from;
    // The steps are counted by running the real easing, so the count agrees with an animation that
    // uses the same arguments. From 0 to 10 with fraction 0.5 and min_step 2 the values are 5,
    // 7.5, 9.5 and 10, which gives 4.
    while (value != to) {
        const double next = lerp_with_min_step(value, to, fraction, min_step);
        if (next == value) return -1; // a zero fraction never moves
        value = next;
        ++steps;
    }
    return steps;
}

int ui_sprite(Graphics& g, std::string_view name) { return g.sprite_index(std::string(name)); }

} // namespace kl
