// Art of the game screen's overlay: the top and bottom bars of a background, the bar buttons, the
// four info icons (the coin with its shine frames), the deal-completed badge, the hint bulb lit and dark
// with its sparkle, the auto-complete button's body, wide face and icon, and the gestures' swipe icons
// and legend arrow.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/screen_art.hpp"

namespace kl::art {

namespace {

// The bar painters all fill this full width, so the tint, sheen and edge lines have no vertical
// seams.
constexpr int kBarWidth = 1536;
constexpr int kTopBarHeight = 142; // a 4-px strip above the screen edge, then the 138-px band
constexpr int kBottomBarHeight = 150;
constexpr int kButtonSide = 124;
constexpr int kNewGameSide = 136;
constexpr int kInfoIconSide = 90;
// Sets both the number of coin frames and how far the shine moves per frame, so changing it keeps
// the sweep's range but alters its step.
constexpr int kCoinFrames = 8;

constexpr Rgba kInk = hex(0xffffff);
constexpr Rgba kGold = hex(0xffc629);
constexpr Rgba kGoldDark = hex(0xd88a00);

enum class GestureGlyph { undo, redo, hint };

// A disc filled from its centre colour out to its rim colour.
void fill_radial_disc(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& rim) {
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    // The inner colour holds out to 70% of the radius and the blend to the rim takes the rest;
    // with r = 45 the change starts at 31.5 px.
    add_stop(g.get(), 0.7, inner);
    add_stop(g.get(), 1, rim);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    cairo_rectangle(cr, x, y, w, h);
    set_colour(cr, c);
    cairo_fill(cr);
}

// ---- Bars ----------------------------------------------------------------------------------------

// A band of the bar's dark tint, its alpha running through three stops from top to bottom.
void tinted_band(cairo_t* cr, const TableStyle& t, double height, double a0, double a_mid, double mid, double a1) {
    // The stop "mid" is a fraction of the height, not a pixel row. For the top bar 0.7 of 142 px
    // puts the middle alpha at about row 99.
    const Rgba dark = hex(t.bar_dark);
    PatternPtr g(cairo_pattern_create_linear(0, 0, 0, height));
    add_stop(g.get(), 0, with_alpha(dark, a0));
    add_stop(g.get(), mid, with_alpha(dark, a_mid));
    add_stop(g.get(), 1, with_alpha(dark, a1));
    cairo_rectangle(cr, 0, 0, kBarWidth, height);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// A soft light fading downwards from y over the given height.
void sheen(cairo_t* cr, double y, double height, double alpha) {
    // The gradient and the rectangle share the same extent, so the light reaches zero exactly at
    // the lower edge and leaves no visible step.
    PatternPtr g(cairo_pattern_create_linear(0, y, 0, y + height));
    add_stop(g.get(), 0, hex(0xffffff, alpha));
    add_stop(g.get(), 1, hex(0xffffff, 0));
    cairo_rectangle(cr, 0, y, kBarWidth, height);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// Dark glass over the table: deeper at the screen edge, a fine accent line where the bar meets the table.
void draw_top_bar(cairo_t* cr, const ThemeStyle& s) {
    const TableStyle& t = s.table;
    tinted_band(cr, t, kTopBarHeight, 0.96, 0.84, 0.7, 0.72);
    // A theme may have no texture, in which case the plain tint stays. The texture goes between
    // the tint and the sheen, so the light and the edge lines lie over it; the last argument tells
    // the top bar from the bottom one.
    if (t.bar_texture) t.bar_texture(cr, s, kBarWidth, kTopBarHeight, true);
    sheen(cr, 4, 66, 0.07);
    // The accent fills the last three rows, 139 to 141, and the dark hairline sits on row 138,
    // just inside the bar.
    fill_rect(cr, 0, kTopBarHeight - 3, kBarWidth, 3, with_alpha(hex(t.bar_accent), 0.55));
    fill_rect(cr, 0, kTopBarHeight - 4, kBarWidth, 1, hex(0x000000, 0.35));
}

// Uniform across its width, so its first column can stretch out to a wider room.
void draw_bottom_bar(cairo_t* cr, const ThemeStyle& s) {
    const TableStyle& t = s.table;
    // The alphas run the other way from the top bar, densest at the bottom, because that is where
    // this bar meets the screen edge.
    tinted_band(cr, t, kBottomBarHeight, 0.74, 0.86, 0.35, 0.97);
    if (t.bar_texture) t.bar_texture(cr, s, kBarWidth, kBottomBarHeight, false);
    // Mirrors the top bar: accent on rows 0 to 2, dark line on row 3, and the sheen starting at
    // row 4 so it doesn't wash over either.
    fill_rect(cr, 0, 0, kBarWidth, 3, with_alpha(hex(t.bar_accent), 0.55));
    fill_rect(cr, 0, 3, kBarWidth, 1, hex(0x000000, 0.35));
    sheen(cr, 4, 56, 0.08);
}

// ---- Shared strokes ----------------------------------------------------------------------------------

// Draws the glyph twice: a soft dark shadow a little lower, then the glyph itself.
template <class Glyph>
void with_shadow(cairo_t* cr, Glyph&& glyph) {
    // The save and restore undo the 4 px shift before the second pass. The glyph must set the
    // colour it is given, since the two calls differ in nothing else.
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    glyph(cr, hex(0x000000, 0.35));
    cairo_restore(cr);
    glyph(cr, kInk);
}

// Builds the outline from 32 points, four per tooth and 11.25 degrees apart, then cuts the hole
// with a second subpath in the same fill.
void gear(cairo_t* cr, double cx, double cy, const Rgba& c) {
    constexpr int kTeeth = 8;
    const double outer = 40, inner = 31, hole = 13;
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = (i / 4.0) * 2 * M_PI / kTeeth - M_PI / kTeeth / 2;
        // In each group of four, points 1 and 2 lie on the outer radius and 0 and 3 on the inner
        // one, which gives a flat tooth with sloping sides.
        const double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Starting a new subpath stops cairo from joining the outline to the hole with a line. The
    // hole runs against the outline's direction, so under the default winding rule the counts
    // cancel and the centre stays empty.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, hole, 2 * M_PI, 0);
    set_colour(cr, c);
    cairo_fill(cr);
}

// Three fanned cards: the themes.
void card_fan(cairo_t* cr, double cx, double cy, const Rgba& c) {
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        // Each card turns about a point in its lower half, as if held in a hand, stepping 6 px
        // sideways and 0.32 radians, about 18 degrees.
        cairo_translate(cr, cx + i * 6, cy + 6);
        cairo_rotate(cr, i * 0.32);
        rounded_rect(cr, -20, -34, 40, 56, 6);
        set_colour(cr, c);
        cairo_set_line_width(cr, 5);
        // The rightmost card comes last and is solid, so it covers the outlines of the two behind
        // it.
        if (i == 1) cairo_fill(cr);
        else cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void undo_arrow(cairo_t* cr, double cx, double cy, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 10);
    cairo_new_path(cr);
    // Runs clockwise on screen from the top, through the right side, to just past the bottom. It
    // starts at (cx + 4, cy - 20), the height of the arrowhead's tip, so head and shaft line up.
    cairo_arc(cr, cx + 4, cy + 6, 26, -M_PI / 2, M_PI * 0.55);
    set_colour(cr, c);
    cairo_stroke(cr);
    // The head is a path of its own, filled in the colour still set from the stroke.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24, cy - 20);
    cairo_line_to(cr, cx + 6, cy - 40);
    cairo_line_to(cr, cx + 6, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The new-game button: a raised gold disc with a fresh card and a plus.
void draw_new_game_button(cairo_t* cr) {
    const double c = kNewGameSide / 2.0, r = 58;
    // The shadow is the same disc 5 px lower, drawn first so that just its lower crescent shows.
    cairo_arc(cr, c, c + 5, r, 0, 2 * M_PI);
    set_colour(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
    PatternPtr g(cairo_pattern_create_linear(0, c - r, 0, c + r));
    add_stop(g.get(), 0, hex(0xffe07a));
    add_stop(g.get(), 0.55, kGold);
    add_stop(g.get(), 1, kGoldDark);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, g.get());
    // Keeping the path lets the pale rim follow the same circle; a plain fill would clear it and
    // leave nothing to stroke.
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xfff3c4, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The card spans c - 30 to c + 28, so its centre is at c - 1, and the plus below is centred on
    // that same row.
    rounded_rect(cr, c - 21, c - 30, 42, 58, 6);
    set_colour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    set_colour(cr, hex(0xc47a00));
    cairo_move_to(cr, c, c - 13);
    cairo_line_to(cr, c, c + 11);
    cairo_move_to(cr, c - 12, c - 1);
    cairo_line_to(cr, c + 12, c - 1);
    cairo_stroke(cr);
}

// ---- Info icons --------------------------------------------------------------------------------------

void draw_score_icon(cairo_t* cr) {
    const double c = kInfoIconSide / 2.0;
    star_path(cr, c, c + 3, 42, 18);
    PatternPtr g(cairo_pattern_create_linear(0, 4, 0, 86));
    add_stop(g.get(), 0, hex(0xfff0a0));
    add_stop(g.get(), 1, kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x7a4a00, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void draw_time_icon(cairo_t* cr) {
    const double c = kInfoIconSide / 2.0;
    cairo_arc(cr, c, c, 40, 0, 2 * M_PI);
    set_colour(cr, hex(0xffffff));
    cairo_fill(cr);
    // The smaller blue disc leaves a white ring 9 px wide around the dial.
    cairo_arc(cr, c, c, 31, 0, 2 * M_PI);
    set_colour(cr, hex(0x2a7fd4));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    set_colour(cr, hex(0xffffff));
    // Both hands start at the centre, and the round caps hide their joint. They read about four
    // o'clock: one points straight up, the other 15 px right and 8 px down.
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c, c - 21);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + 15, c + 8);
    cairo_stroke(cr);
}

// Two cards with an arrow between them: the moves.
void draw_moves_icon(cairo_t* cr) {
    rounded_rect(cr, 8, 10, 44, 62, 7);
    set_colour(cr, hex(0xdfe8f5));
    cairo_fill(cr);
    // The front card overlaps the back one from x = 38 to 52 and is drawn second, so it hides the
    // back card's edge.
    rounded_rect(cr, 38, 20, 44, 62, 7);
    set_colour(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x3a8f4a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    set_colour(cr, hex(0x3a8f4a));
    cairo_move_to(cr, 46, 52);
    cairo_line_to(cr, 70, 52);
    cairo_stroke(cr);
    // The head's base at x = 64 lies behind the shaft's end at 70, so the two overlap and no gap
    // shows between them.
    cairo_move_to(cr, 76, 52);
    cairo_line_to(cr, 64, 40);
    cairo_line_to(cr, 64, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Frame n of the coin: a gold coin with a bright band sweeping across it.
void draw_coin(cairo_t* cr, int frame) {
    const double c = kInfoIconSide / 2.0, r = 40;
    PatternPtr g(cairo_pattern_create_linear(0, c - r, 0, c + r));
    add_stop(g.get(), 0, hex(0xffe070));
    add_stop(g.get(), 1, hex(0xe09000));
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    cairo_arc(cr, c, c, r - 8, 0, 2 * M_PI);
    set_colour(cr, hex(0xc07800, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    star_path(cr, c, c + 1, 17, 7.5);
    set_colour(cr, hex(0xfff3c0));
    cairo_fill(cr);
    // Frame 0 is the plain coin, which gives the animation a resting picture without shine.
    if (frame == 0) return;
    const double t = static_cast<double>(frame) / kCoinFrames;
    // The band's centre moves from -r across 2.6 radii: -27 in frame 1, 12 in frame 4 and 51 in
    // frame 7. By then its faint edge barely touches the 40 px coin, so the return to frame 0
    // shows no jump.
    const double band = -r + t * 2.6 * r;
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // The clip keeps the shine inside the coin; the surrounding save and restore are needed to
    // drop it again along with the rotation.
    cairo_clip(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.6);
    PatternPtr shine(cairo_pattern_create_linear(band - 14, 0, band + 14, 0));
    add_stop(shine.get(), 0, hex(0xffffff, 0));
    add_stop(shine.get(), 0.5, hex(0xffffff, 0.85));
    add_stop(shine.get(), 1, hex(0xffffff, 0));
    // This square is larger than the coin at any tilt. Outside the band the gradient continues its
    // transparent end stops, so nothing is painted there.
    cairo_rectangle(cr, -2 * r, -2 * r, 4 * r, 4 * r);
    cairo_set_source(cr, shine.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

// The one value c serves as both x and y, so the badge must be centred in a square sprite. Ring,
// tick and stroke widths are all fractions of r and scale together: at r = 44 the tick is about
// 9.7 px wide.
void check_badge(cairo_t* cr, double c, double r) {
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    set_colour(cr, hex(0x39b54a));
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xffffff));
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.22);
    cairo_move_to(cr, c - r * 0.45, c + r * 0.02);
    cairo_line_to(cr, c - r * 0.1, c + r * 0.38);
    cairo_line_to(cr, c + r * 0.5, c - r * 0.35);
    cairo_stroke(cr);
}

// ---- Hint bulb -----------------------------------------------------------------------------------

void bulb_shape(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    // The arc runs from lower left over the top to lower right, about 259 degrees; the open part
    // at the bottom is closed by lines to a neck 24 px wide. The path is left in place for the
    // caller to paint.
    cairo_arc(cr, cx, cy - 10, 30, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, cx + 12, cy + 28);
    cairo_line_to(cr, cx - 12, cy + 28);
    cairo_close_path(cr);
}

// The bulb's glass, filament, screw base and highlight, centred on (cx, cy).
void bulb_body(cairo_t* cr, double cx, double cy, bool lit) {
    bulb_shape(cr, cx, cy);
    // The inner circle is set up and to the left of the glass's centre, which puts the bright spot
    // on the same side as the highlight drawn at the end.
    PatternPtr glass(cairo_pattern_create_radial(cx - 10, cy - 22, 4, cx, cy - 10, 38));
    add_stop(glass.get(), 0, lit ? hex(0xfffbe0) : hex(0xb9bec6));
    add_stop(glass.get(), 1, lit ? hex(0xffc21a) : hex(0x6d737c));
    cairo_set_source(cr, glass.get());
    cairo_fill_preserve(cr);
    set_colour(cr, lit ? hex(0xc98a00) : hex(0x4a4f57));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Filament: two posts holding a small coil.
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, lit ? hex(0xb85c00, 0.85) : hex(0x3b4048, 0.7));
    cairo_move_to(cr, cx - 7, cy + 24);
    cairo_line_to(cr, cx - 9, cy - 4);
    cairo_move_to(cr, cx + 7, cy + 24);
    cairo_line_to(cr, cx + 9, cy - 4);
    cairo_stroke(cr);
    // Four upper half-circles, 4.5 px apart with a radius of 2.6, overlap slightly and read as one
    // coil. Each starts a new subpath, since an arc would otherwise be joined to the previous one
    // by a line.
    for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - 6.75 + i * 4.5, cy - 6, 2.6, M_PI, 2 * M_PI);
    }
    cairo_stroke(cr);
    // The base's three bands are 6 px high on a 7 px pitch, light, dark, light, and are painted
    // over the outline at the neck.
    for (int i = 0; i < 3; ++i) {
        rounded_rect(cr, cx - 14, cy + 28 + i * 7, 28, 6, 3);
        set_colour(cr, i % 2 == 0 ? hex(0xdfe3e8) : hex(0x9aa2ad));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx - 11, cy - 22, 6, 0, 2 * M_PI);
    set_colour(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
}

// The lit and dark bulbs share one position and size, so switching between the two sprites doesn't
// move the bulb; the halo is the sole extra of the lit one.
void draw_bulb(cairo_t* cr, bool lit) {
    constexpr double cx = 50, cy = 52;
    if (lit) {
        // The halo's radius of 50 reaches the sides of the 100 px sprite with its alpha at zero,
        // so painting the whole surface leaves no edge there.
        PatternPtr halo(cairo_pattern_create_radial(cx, cy - 10, 10, cx, cy - 10, 50));
        add_stop(halo.get(), 0, hex(0xfff2a0, 0.55));
        add_stop(halo.get(), 1, hex(0xfff2a0, 0));
        cairo_set_source(cr, halo.get());
        cairo_paint(cr);
    }
    bulb_body(cr, cx, cy, lit);
}

void draw_sparkle(cairo_t* cr, double side) {
    const double c = side / 2;
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * M_PI / kRays;
        // Long and short rays alternate every 30 degrees: in a 150 px sprite they are 71.25 and 45
        // px long.
        const double len = i % 2 == 0 ? c * 0.95 : c * 0.6;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        // The gradient is set while the rotation is in force, so every ray fades along its own
        // length from the centre to the tip.
        PatternPtr g(cairo_pattern_create_linear(0, 0, len, 0));
        add_stop(g.get(), 0, hex(0xfff6b0, 0.9));
        add_stop(g.get(), 1, hex(0xfff6b0, 0));
        cairo_move_to(cr, 0, -5);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, 0, 5);
        cairo_close_path(cr);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// ---- Auto-complete ---------------------------------------------------------------------------------

// A gold pill: its rounded caps lie within the outer 30 px, the middle is one repeating column.
void draw_pill(cairo_t* cr, double w, double h) {
    // Both pills in use, 104 and 84 px high, get the full 26 px; the other term takes over below a
    // height of 60.
    const double r = std::min(26.0, h / 2 - 4);
    // The dark shape ends at h - 2 and the gold face at h - 10, so an 8 px lip stays visible
    // underneath and makes the button look raised.
    rounded_rect(cr, 2, 8, w - 4, h - 10, r);
    set_colour(cr, hex(0x8a5200));
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, w - 4, h - 12, r);
    PatternPtr g(cairo_pattern_create_linear(0, 2, 0, h - 10));
    add_stop(g.get(), 0, hex(0xfff0a8));
    add_stop(g.get(), 0.45, hex(0xffd23c));
    add_stop(g.get(), 1, hex(0xf2a900));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xfff8dc, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Fast forward: two solid triangles, the cards playing themselves out.
void draw_auto_complete_icon(cairo_t* cr) {
    set_colour(cr, hex(0x052f65));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    for (int i = 0; i < 2; ++i) {
        // The second triangle starts at x = 60, where the first one's tip ends, so the pair runs
        // on without a gap.
        const double x = 14 + i * 46;
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x + 46, 60);
        cairo_line_to(cr, x, 94);
        cairo_close_path(cr);
    }
    // Both triangles are in one path. Stroking it in the fill's own colour adds 4 px all round
    // and, with the round joins, softens the corners.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// ---- Gesture art -----------------------------------------------------------------------------------

constexpr double kGestureIconSide = 92; // at scale 1: a disc of radius 40 and its soft shadow
// The gesture painters work in these scale-1 units; they apply the resolution factor to the
// context, and add_gesture_art applies it to the sprite size, so the two must use the same factor.
constexpr double kGestureDiscRadius = 40;
constexpr double kGestureArrowWidth = 72, kGestureArrowHeight = 52; // at scale 1: a 64-px arrow

// A curved arrow turning back over its own start: undo points left, redo (mirrored) right.
void gesture_turn_arrow(cairo_t* cr, double cx, double cy, bool mirrored, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirroring about the glyph's own centre makes redo the exact reflection of undo, from one set
    // of coordinates.
    if (mirrored) cairo_scale(cr, -1, 1);
    set_colour(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_new_path(cr);
    // The arc's top is at (2, -12), level with the tip and the middle of the head below, so the
    // shaft runs straight into it.
    cairo_arc(cr, 2, 3, 15, -M_PI / 2, M_PI * 0.62);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -12);
    cairo_line_to(cr, 4, -26);
    cairo_line_to(cr, 4, 2);
    cairo_close_path(cr);
    // The thin stroke over the filled head rounds its corners to match the shaft's round end.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The hint: the bar's lit bulb, small.
void gesture_bulb(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 2);
    cairo_scale(cr, 0.55, 0.55);
    // Drawn at -8, the bulb spans -48 to 40 before scaling, so at 0.55 it is about 48 px high and
    // fits the 80 px disc with room around it.
    bulb_body(cr, 0, -8, true);
    cairo_restore(cr);
}

// A round dark badge with a light rim, holding the glyph of its swipe.
void draw_gesture_icon(cairo_t* cr, GestureGlyph glyph) {
    cairo_scale(cr, asset_names::kGestureArtResolution, asset_names::kGestureArtResolution);
    const double c = kGestureIconSide / 2, r = kGestureDiscRadius;
    // Set 2 px lower and 5 px wider than the badge, so the shadow shows as a soft edge that is
    // heavier underneath.
    fill_radial_disc(cr, c, c + 2, r + 5, hex(0x000000, 0.35), hex(0x000000, 0));
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    PatternPtr g(cairo_pattern_create_linear(0, c - r, 0, c + r));
    add_stop(g.get(), 0, hex(0x3b5566, 0.95));
    add_stop(g.get(), 1, hex(0x142330, 0.95));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0xffffff, 0.85));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    switch (glyph) {
    case GestureGlyph::undo: gesture_turn_arrow(cr, c, c, false, kInk); break;
    case GestureGlyph::redo: gesture_turn_arrow(cr, c, c, true, kInk); break;
    case GestureGlyph::hint: gesture_bulb(cr, c, c); break;
    }
}

// The legend's arrow, pointing left: a rounded shaft and a broad head, over a soft shadow.
void draw_gesture_arrow(cairo_t* cr) {
    cairo_scale(cr, asset_names::kGestureArtResolution, asset_names::kGestureArtResolution);
    // The head spans x = 4 to 28 and y = 4 to 48, and the shaft ends at x = 68, which makes the
    // arrow 64 px long in scale-1 units.
    const double cy = kGestureArrowHeight / 2, tip = 4, head = 24, half = 22, shaft = 6, tail = 68;
    // The first pass is the shadow, 2.5 px lower; the second draws the same shape in white over
    // it. Each pass restores the context, so the shift isn't carried over.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0) cairo_translate(cr, 0, 2.5);
        const Rgba c = pass == 0 ? hex(0x000000, 0.3) : kInk;
        set_colour(cr, c);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, tip, cy);
        cairo_line_to(cr, tip + head, cy - half);
        cairo_line_to(cr, tip + head, cy + half);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        // The shaft starts 2 px inside the head so that no seam shows, and the width adds those 2
        // px back to end at the tail: 26 + 42 = 68. It is filled in the colour already set for
        // this pass.
        rounded_rect(cr, tip + head - 2, cy - shaft, tail - tip - head + 2, 2 * shaft, shaft);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void add_gesture_art(AssetWriter& out) {
    // The canvas size is cut down to whole pixels, so the resolution factor should give whole
    // numbers for 92, 72 and 52.
    const int icon = static_cast<int>(kGestureIconSide * asset_names::kGestureArtResolution);
    const std::pair<std::string_view, GestureGlyph> icons[] = {{asset_names::kGestureUndo, GestureGlyph::undo},
                                                               {asset_names::kGestureRedo, GestureGlyph::redo},
                                                               {asset_names::kGestureHint, GestureGlyph::hint}};
    // The glyph is captured through a named copy, because a plain capture of a structured binding
    // isn't allowed before C++20.
    for (const auto& [name, glyph] : icons)
        add_single_frame(out, name, icon, icon, [glyph = glyph](cairo_t* cr) { draw_gesture_icon(cr, glyph); });
    add_single_frame(out, asset_names::kGestureArrow, static_cast<int>(kGestureArrowWidth * asset_names::kGestureArtResolution),
                     static_cast<int>(kGestureArrowHeight * asset_names::kGestureArtResolution), draw_gesture_arrow);
}

void add_bar_buttons(AssetWriter& out) {
    // The lambdas below hold this centre by reference, so they rely on being run before the
    // function returns.
    const double c = kButtonSide / 2.0;
    add_single_frame(out, asset_names::kButtonSettings, kButtonSide, kButtonSide,
                     [&](cairo_t* cr) { with_shadow(cr, [&](cairo_t* k, const Rgba& col) { gear(k, c, c, col); }); });
    add_single_frame(out, asset_names::kButtonThemes, kButtonSide, kButtonSide, [&](cairo_t* cr) {
        with_shadow(cr, [&](cairo_t* k, const Rgba& col) { card_fan(k, c, c, col); });
    });
    add_single_frame(out, asset_names::kButtonNewGame, kNewGameSide, kNewGameSide, draw_new_game_button);
    // The hint button draws its bulb itself; its own sprite only sizes the hit box.
    add_single_frame(out, asset_names::kButtonHint, kButtonSide, kButtonSide, [](cairo_t*) {});
    add_single_frame(out, asset_names::kButtonUndo, kButtonSide, kButtonSide, [&](cairo_t* cr) {
        with_shadow(cr, [&](cairo_t* k, const Rgba& col) { undo_arrow(k, c, c, col); });
    });
}

void add_info_icons(AssetWriter& out) {
    const int s = kInfoIconSide;
    add_single_frame(out, asset_names::kIconScore, s, s, draw_score_icon);
    add_single_frame(out, asset_names::kIconTime, s, s, draw_time_icon);
    add_single_frame(out, asset_names::kIconMoves, s, s, draw_moves_icon);
    SpriteSheet coin(kCoinFrames, kCoinFrames, s, s);
    // The frame number picks the position of the shine, and draw_coin repaints the whole coin each
    // time, so no frame depends on an earlier one.
    coin.draw_frames([](cairo_t* cr, int n) { draw_coin(cr, n); });
    out.add_sprite(asset_names::kIconCoin, coin);
    // With a radius of 44 and half the ring's width outside it, the badge reaches about 46.6 px
    // from the centre of its 100 px sprite, leaving a small clear margin.
    add_single_frame(out, asset_names::kIconDealCompleted, 100, 100, [](cairo_t* cr) { check_badge(cr, 50, 44); });
}

void add_bulb(AssetWriter& out) {
    add_single_frame(out, asset_names::kLightbulb, 100, 110, [](cairo_t* cr) { draw_bulb(cr, true); });
    add_single_frame(out, asset_names::kLightbulbOff, 100, 110, [](cairo_t* cr) { draw_bulb(cr, false); });
    // The sprite's side is given twice here, as canvas size and as argument; they must agree,
    // because the rays are centred and sized from the argument.
    add_single_frame(out, asset_names::kSparkle, 150, 150, [](cairo_t* cr) { draw_sparkle(cr, 150); });
}

void add_auto_complete(AssetWriter& out) {
    // As with the sparkle, each pill's size is repeated inside the lambda and has to match its
    // canvas, or the shape would be cut off or fall short.
    add_single_frame(out, asset_names::kAutoCompleteBody, 160, 104, [](cairo_t* cr) { draw_pill(cr, 160, 104); });
    add_single_frame(out, asset_names::kAutoCompleteWide, 550, 84, [](cairo_t* cr) { draw_pill(cr, 550, 84); });
    add_single_frame(out, asset_names::kAutoCompleteIcon, 120, 120, draw_auto_complete_icon);
}

} // namespace

void add_bars(AssetWriter& out, const ThemeStyle& s) {
    // The theme's id becomes the end of both sprite names, so two styles with the same id would
    // claim the same names.
    const std::string id(s.id);
    add_single_frame(out, std::string(asset_names::kTopBarPrefix) + id, kBarWidth, kTopBarHeight, [&](cairo_t* cr) { draw_top_bar(cr, s); });
    add_single_frame(out, std::string(asset_names::kBottomBarPrefix) + id, kBarWidth, kBottomBarHeight, [&](cairo_t* cr) { draw_bottom_bar(cr, s); });
}

// Adds the overlay art that takes no theme, so one call serves the whole set; the bars depend on a
// style and are added separately by add_bars, once for each style.
void add_screen_art(AssetWriter& out) {
    add_bar_buttons(out);
    add_info_icons(out);
    add_bulb(out);
    add_auto_complete(out);
    add_gesture_art(out);
}

} // namespace kl::art
