/*
 * Maps card ids to suits and colours, and draws the suits with cairo. The outlines are built once
 * in unit size; suit_path places and scales them, and the three painters add flat colour, a
 * theme's ink or fixed shading. suit_path only appends to the current path, so the painters clear
 * it first, and they wrap their work in save and restore so that transforms and clips do not reach
 * the caller.
 */
#include "assets/generator/suits.hpp"

#include <cmath>

#include "assets/generator/ink.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

// Ids run in blocks of 13 in the order of the enum, so valid ones are 0 to 51. Id 27 gives 27 / 13
// = 2, hearts, and number 27 % 13 + 1 = 2.
Suit suit_of_card(int card_id) { return static_cast<Suit>(card_id / 13); }
int number_of_card(int card_id) { return card_id % 13 + 1; }
bool is_red(Suit suit) { return suit == Suit::diamonds || suit == Suit::hearts; }
const Rgba& suit_colour(Suit suit) { return is_red(suit) ? kSuitRed : kSuitBlack; }
// The reference points into the style, so it must not outlive it.
const Rgba& suit_colour(const ThemeStyle& style, Suit suit) { return is_red(suit) ? style.face.red : style.face.black; }

namespace {

// The shapes are drawn in a unit square centred on the origin, y downward, clockwise on screen.

void diamond_unit(cairo_t* cr) {
    // The control points lie inside the straight edges, so the sides bow inwards. The shape is 0.8
    // wide and 1 high.
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

void heart_unit(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.1, 0.33, -0.5, 0.1, -0.5, -0.16);
    cairo_curve_to(cr, -0.5, -0.36, -0.37, -0.47, -0.25, -0.47);
    cairo_curve_to(cr, -0.12, -0.47, -0.03, -0.39, 0, -0.27);
    cairo_curve_to(cr, 0.03, -0.39, 0.12, -0.47, 0.25, -0.47);
    cairo_curve_to(cr, 0.37, -0.47, 0.5, -0.36, 0.5, -0.16);
    cairo_curve_to(cr, 0.5, 0.1, 0.1, 0.33, 0, 0.47);
    cairo_close_path(cr);
}

// The stem shared by clubs and spades: narrow at the top, flared at the foot.
void stem_unit(cairo_t* cr, double top) {
    // The top must lie inside the body it joins so that no seam shows. The points run clockwise
    // like the body's; the opposite turn would cut a hole where the two overlap.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.045, top);
    cairo_line_to(cr, 0.045, top);
    cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.44, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.1, 0.44, -0.05, 0.3, -0.045, top);
    cairo_close_path(cr);
}

void spade_unit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.33, 0.5, -0.12, 0.5, 0.1);
    cairo_curve_to(cr, 0.5, 0.27, 0.38, 0.36, 0.26, 0.36);
    cairo_curve_to(cr, 0.15, 0.36, 0.06, 0.3, 0.02, 0.22);
    cairo_line_to(cr, -0.02, 0.22);
    cairo_curve_to(cr, -0.06, 0.3, -0.15, 0.36, -0.26, 0.36);
    cairo_curve_to(cr, -0.38, 0.36, -0.5, 0.27, -0.5, 0.1);
    cairo_curve_to(cr, -0.5, -0.12, -0.1, -0.33, 0, -0.5);
    cairo_close_path(cr);
    // The body's lower edge is at 0.22 in the middle, so a stem from 0.12 overlaps it by 0.1.
    stem_unit(cr, 0.12);
}

void club_unit(cairo_t* cr) {
    const double r = 0.215;
    // The lower lobes are 0.52 apart, more than two radii (0.43), which leaves an opening between
    // them; the upper one barely touches them.
    const double lobes[3][2] = {{0, -0.27}, {-0.26, 0.07}, {0.26, 0.07}};
    for (const auto& lobe : lobes) {
        // Without a new sub-path, cairo_arc would draw a line from the previous lobe to this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, lobe[0], lobe[1], r, 0, 2 * M_PI);
    }
    // Fill the gap between the lobes.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.12);
    cairo_line_to(cr, 0.16, 0.1);
    cairo_line_to(cr, -0.16, 0.1);
    cairo_close_path(cr);
    stem_unit(cr, 0.05);
}

} // namespace

// The size must not be zero, since cairo cannot invert such a scale and puts the context into an
// error state. Restoring drops the scale but keeps the path, which is not part of the saved state,
// so a later stroke has its normal width.
void suit_path(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
    case Suit::diamonds: diamond_unit(cr); break;
    case Suit::clubs: club_unit(cr); break;
    case Suit::hearts: heart_unit(cr); break;
    case Suit::spades: spade_unit(cr); break;
    }
    cairo_restore(cr);
}

void fill_suit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Rgba& colour, bool upside_down) {
    cairo_save(cr);
    // Moving the origin to the centre before turning makes the suit rotate in place.
    cairo_translate(cr, cx, cy);
    if (upside_down) cairo_rotate(cr, M_PI);
    cairo_new_path(cr);
    suit_path(cr, suit, 0, 0, size);
    set_colour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Paints everything inside the current clip, so the caller must clip to the suit first. For size
// 100 the highlight sits 18 left of and 22 above the centre and fades out at radius 30. It is
// weaker on black suits.
void gloss(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    PatternPtr g(cairo_pattern_create_radial(cx - size * 0.18, cy - size * 0.22, 0, cx - size * 0.18,
                                             cy - size * 0.22, size * 0.3));
    add_stop(g.get(), 0, hex(0xffffff, is_red(suit) ? 0.3 : 0.16));
    add_stop(g.get(), 1, hex(0xffffff, 0));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

} // namespace

void ink_suit(Ink& ink, Suit suit, double cx, double cy, double size, bool upside_down, bool shaded) {
    cairo_t* cr = ink.cr();
    const Rgba& base = suit_colour(ink.style(), suit);
    ink.set_pen(base);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upside_down) cairo_rotate(cr, M_PI);
    cairo_new_path(cr);
    suit_path(cr, suit, 0, 0, size);
    if (!shaded) {
        ink.fill(base);
    } else {
        const Rgba& end = is_red(suit) ? ink.style().face.red_end : ink.style().face.black_end;
        // An end colour with zero alpha means the theme gives none; the ends are then a lighter
        // and a darker mix of the base.
        if (end.a > 0) ink.fill(-size / 2, size / 2, base, end, true);
        else ink.fill(-size / 2, size / 2, mix(base, hex(0xffffff), 0.22), mix(base, hex(0x000000), 0.25), true);
        if (ink.mode() == InkMode::print) {
            // Clipping uses the current path, so the outline must still be there after ink.fill.
            // The gloss is drawn in the turned coordinates and ends up at the lower right of an
            // upside-down suit.
            cairo_clip(cr);
            gloss(cr, suit, 0, 0, size);
        }
        // Restoring does not remove a path, so the outline is dropped here before it can join the
        // caller's next shape.
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void fill_suit_shaded(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    const Rgba base = suit_colour(suit);
    cairo_save(cr);
    cairo_new_path(cr);
    suit_path(cr, suit, cx, cy, size);
    PatternPtr shade(cairo_pattern_create_linear(cx, cy - size / 2, cx, cy + size / 2));
    add_stop(shade.get(), 0, mix(base, hex(0xffffff), 0.22));
    add_stop(shade.get(), 0.55, base);
    add_stop(shade.get(), 1, mix(base, hex(0x000000), 0.25));
    cairo_set_source(cr, shade.get());
    // Keeps the outline for the clip that follows; a plain fill would clear it, and the clip would
    // then be empty.
    cairo_fill_preserve(cr);
    // A faint gloss on the upper left lobe.
    cairo_clip(cr);
    gloss(cr, suit, cx, cy, size);
    cairo_restore(cr);
}

} // namespace kl::art
