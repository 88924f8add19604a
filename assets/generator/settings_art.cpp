// Art of the settings, statistics and how-to-play windows. Each settings row has a glossy rounded badge
// of its own colour with a white glyph, drawn like the game's other buttons; the side buttons are a blue
// round arrow button and a green or grey switch; the statistics icons match the top bar's score, time
// and moves icons at a larger size.
#include "assets/generator/settings_art.hpp"

#include <array>
#include <cmath>
#include <string>

#include "assets/generator/asset_names.hpp"

namespace kl::art {

namespace {

using namespace asset_names;

constexpr int kIconSide = 120;
constexpr double kC = kIconSide / 2.0;        // glyph centre, x
constexpr double kGlyphY = kIconSide / 2.0 - 2; // glyph centre, y: the badge's lip sits below
constexpr Rgba kWhite = hex(0xffffff);
constexpr Rgba kShadow = hex(0x000000, 0.3);

// Side buttons: one canvas for the arrow and both switch pictures.
constexpr int kSideButtonWidth = 150, kSideButtonHeight = 96;
constexpr int kStatsIconSide = 128;

void fill_linear(cairo_t* cr, double y0, double y1, const Rgba& a, const Rgba& b) {
    PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y1));
    add_stop(g.get(), 0, a);
    add_stop(g.get(), 1, b);
    cairo_set_source(cr, g.get());
}

void round_line(cairo_t* cr, double width, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    set_colour(cr, c);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, const Rgba& c) {
    set_colour(cr, c);
    cairo_fill(cr);
}

// An arrow head at (x, y) pointing along the angle (radians, 0 to the right).
void arrow_head(cairo_t* cr, double x, double y, double angle, double size, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size * 0.55, 0);
    cairo_line_to(cr, -size * 0.45, -size * 0.6);
    cairo_line_to(cr, -size * 0.45, size * 0.6);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill(cr, c);
}

// ---- Row glyphs (white, centred on the badge) ---------------------------------------------------------

// A tick cut out of what is drawn, its corner at height y.
void cut_tick(cairo_t* cr, double y) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, kC - 14, y);
    cairo_line_to(cr, kC - 3, y + 11);
    cairo_line_to(cr, kC + 15, y - 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void card_outline(cairo_t* cr, double x, double y, double w, double h, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    rounded_rect(cr, -w / 2, -h / 2, w, h, 6);
    cairo_restore(cr);
}

// A card with a curved arrow sending it up to the right, and the ring of a tap.
void glyph_tap_to_move(cairo_t* cr, const Rgba& c) {
    card_outline(cr, kC - 16, kGlyphY + 8, 34, 46, -0.12);
    fill(cr, c);
    cairo_new_path(cr);
    cairo_arc(cr, kC - 2, kGlyphY + 14, 30, -M_PI * 0.55, -M_PI * 0.12);
    round_line(cr, 6, c);
    arrow_head(cr, kC + 27, kGlyphY + 2, M_PI * 0.42, 16, c);
    cairo_arc(cr, kC + 24, kGlyphY + 27, 7, 0, 2 * M_PI);
    fill(cr, c);
    cairo_arc(cr, kC + 24, kGlyphY + 27, 13, 0, 2 * M_PI);
    round_line(cr, 3, c);
}

// An undo arrow: a three-quarter arc ending in a head, pointing back.
void undo_arc(cairo_t* cr, double cx, double cy, double r, double width, const Rgba& c) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -M_PI / 2, M_PI * 0.6);
    round_line(cr, width, c);
    arrow_head(cr, cx - width * 0.2, cy - r, M_PI, width * 3, c);
}

// Two undo arrows, one behind the other: a series of undos.
void glyph_hold_undo(cairo_t* cr, const Rgba& c) {
    undo_arc(cr, kC + 10, kGlyphY + 4, 24, 7, with_alpha(c, c.a * 0.55));
    undo_arc(cr, kC + 2, kGlyphY + 10, 24, 8, c);
}

void bulb(cairo_t* cr, double cx, double cy, const Rgba& c) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 8, 24, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, cx + 10, cy + 22);
    cairo_line_to(cr, cx - 10, cy + 22);
    cairo_close_path(cr);
    fill(cr, c);
    rounded_rect(cr, cx - 11, cy + 26, 22, 6, 3);
    fill(cr, c);
    rounded_rect(cr, cx - 8, cy + 34, 16, 5, 2.5);
    fill(cr, c);
}

// A bulb with a small clock: a hint after a while.
void glyph_auto_hints(cairo_t* cr, const Rgba& c) {
    bulb(cr, kC - 8, kGlyphY - 2, c);
    cairo_arc(cr, kC + 24, kGlyphY + 20, 15, 0, 2 * M_PI);
    fill(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, kC + 24, kGlyphY + 20, 10, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, kC + 24, kGlyphY + 20);
    cairo_line_to(cr, kC + 24, kGlyphY + 13);
    cairo_move_to(cr, kC + 24, kGlyphY + 20);
    cairo_line_to(cr, kC + 29, kGlyphY + 22);
    round_line(cr, 3, c);
}

// A bulb struck through.
void glyph_no_more_moves(cairo_t* cr, const Rgba& c) {
    bulb(cr, kC, kGlyphY - 2, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, kC - 30, kGlyphY - 34);
    cairo_line_to(cr, kC + 30, kGlyphY + 32);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, kC - 30, kGlyphY - 34);
    cairo_line_to(cr, kC + 30, kGlyphY + 32);
    round_line(cr, 6, c);
}

// A fingertip with arrows to the left, the right and down.
void glyph_swipe_gestures(cairo_t* cr, const Rgba& c) {
    cairo_arc(cr, kC, kGlyphY - 6, 11, 0, 2 * M_PI);
    fill(cr, c);
    cairo_arc(cr, kC, kGlyphY - 6, 18, 0, 2 * M_PI);
    round_line(cr, 3, c);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kC + side * 24, kGlyphY - 6);
        cairo_line_to(cr, kC + side * 36, kGlyphY - 6);
        round_line(cr, 6, c);
        arrow_head(cr, kC + side * 40, kGlyphY - 6, side > 0 ? 0 : M_PI, 16, c);
    }
    cairo_move_to(cr, kC, kGlyphY + 18);
    cairo_line_to(cr, kC, kGlyphY + 28);
    round_line(cr, 6, c);
    arrow_head(cr, kC, kGlyphY + 32, M_PI / 2, 16, c);
}

void sparkle(cairo_t* cr, double x, double y, double r, const Rgba& c) {
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double d = i % 2 == 0 ? r : r * 0.3;
        if (i == 0) cairo_move_to(cr, x + d * std::cos(a), y + d * std::sin(a));
        else cairo_line_to(cr, x + d * std::cos(a), y + d * std::sin(a));
    }
    cairo_close_path(cr);
    fill(cr, c);
}

// A cup with two sparkles: the celebration after a win.
void glyph_ending_animation(cairo_t* cr, const Rgba& c) {
    const double y = kGlyphY - 4;
    cairo_new_path(cr);
    cairo_move_to(cr, kC - 22, y - 24);
    cairo_line_to(cr, kC + 22, y - 24);
    cairo_curve_to(cr, kC + 22, y + 4, kC + 10, y + 12, kC, y + 12);
    cairo_curve_to(cr, kC - 10, y + 12, kC - 22, y + 4, kC - 22, y - 24);
    cairo_close_path(cr);
    fill(cr, c);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, kC + side * 24, y - 12, 9, side > 0 ? -M_PI / 2 : M_PI / 2, side > 0 ? M_PI / 2 : M_PI * 1.5);
        round_line(cr, 5, c);
    }
    cairo_rectangle(cr, kC - 4, y + 10, 8, 14);
    fill(cr, c);
    rounded_rect(cr, kC - 17, y + 24, 34, 9, 3);
    fill(cr, c);
    sparkle(cr, kC - 36, y - 30, 9, c);
    sparkle(cr, kC + 38, y + 16, 8, c);
}

// A phone between two pairs of shaking lines.
void glyph_vibration(cairo_t* cr, const Rgba& c) {
    rounded_rect(cr, kC - 15, kGlyphY - 30, 30, 60, 7);
    fill(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    rounded_rect(cr, kC - 10, kGlyphY - 23, 20, 40, 2);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 2; ++k) {
            const double x = kC + side * (24 + k * 10);
            cairo_move_to(cr, x, kGlyphY - 16 + k * 4);
            cairo_line_to(cr, x - side * 4, kGlyphY - 6);
            cairo_line_to(cr, x + side * 2, kGlyphY + 4);
            cairo_line_to(cr, x - side * 2, kGlyphY + 14 - k * 4);
            round_line(cr, 4, c);
        }
    }
}

// A speaker with two sound waves.
void glyph_sound(cairo_t* cr, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kC - 32, kGlyphY - 11);
    cairo_line_to(cr, kC - 18, kGlyphY - 11);
    cairo_line_to(cr, kC, kGlyphY - 28);
    cairo_line_to(cr, kC, kGlyphY + 28);
    cairo_line_to(cr, kC - 18, kGlyphY + 11);
    cairo_line_to(cr, kC - 32, kGlyphY + 11);
    cairo_close_path(cr);
    fill(cr, c);
    for (double r : {14.0, 27.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, kC + 2, kGlyphY, r, -M_PI / 3.2, M_PI / 3.2);
        round_line(cr, 6, c);
    }
}

// An open left hand: palm, four fingers and the thumb on the right.
void glyph_lefthanded(cairo_t* cr, const Rgba& c) {
    const double y = kGlyphY + 4;
    rounded_rect(cr, kC - 22, y - 10, 40, 38, 14);
    fill(cr, c);
    const std::array<double, 4> tops = {18, 28, 26, 18};
    for (int i = 0; i < 4; ++i) {
        rounded_rect(cr, kC - 23 + i * 10.5, y - 10 - tops[static_cast<std::size_t>(i)], 9, tops[static_cast<std::size_t>(i)] + 14, 4.5);
        fill(cr, c);
    }
    cairo_save(cr);
    cairo_translate(cr, kC + 18, y + 6);
    cairo_rotate(cr, -0.7);
    rounded_rect(cr, -5, -22, 10, 26, 5);
    cairo_restore(cr);
    fill(cr, c);
}

// Three fanned cards.
void glyph_themes(cairo_t* cr, const Rgba& c) {
    for (int i = -1; i <= 1; ++i) {
        card_outline(cr, kC + i * 12, kGlyphY + 4, 34, 50, i * 0.3);
        if (i == 1) {
            fill(cr, c);
        } else {
            cairo_set_line_width(cr, 5);
            set_colour(cr, c);
            cairo_stroke(cr);
        }
    }
}

// Three rising bars on a base line.
void glyph_stats(cairo_t* cr, const Rgba& c) {
    const std::array<double, 3> heights = {24, 40, 56};
    for (int i = 0; i < 3; ++i) {
        const double h = heights[static_cast<std::size_t>(i)];
        rounded_rect(cr, kC - 30 + i * 22, kGlyphY + 28 - h, 16, h, 3);
        fill(cr, c);
    }
    cairo_move_to(cr, kC - 36, kGlyphY + 32);
    cairo_line_to(cr, kC + 36, kGlyphY + 32);
    round_line(cr, 5, c);
}

// A shopping cart.
void glyph_shop(cairo_t* cr, const Rgba& c) {
    cairo_move_to(cr, kC - 38, kGlyphY - 26);
    cairo_line_to(cr, kC - 28, kGlyphY - 26);
    cairo_line_to(cr, kC - 16, kGlyphY + 14);
    cairo_line_to(cr, kC + 26, kGlyphY + 14);
    round_line(cr, 6, c);
    cairo_move_to(cr, kC - 24, kGlyphY - 16);
    cairo_line_to(cr, kC + 36, kGlyphY - 16);
    cairo_line_to(cr, kC + 28, kGlyphY + 6);
    cairo_line_to(cr, kC - 17, kGlyphY + 6);
    cairo_close_path(cr);
    fill(cr, c);
    for (double x : {-12.0, 22.0}) {
        cairo_arc(cr, kC + x, kGlyphY + 26, 6, 0, 2 * M_PI);
        fill(cr, c);
    }
}

// A globe: outline, equator, two parallels and a meridian ellipse.
void glyph_language(cairo_t* cr, const Rgba& c) {
    const double r = 34;
    cairo_new_path(cr);
    cairo_arc(cr, kC, kGlyphY, r, 0, 2 * M_PI);
    round_line(cr, 6, c);
    cairo_move_to(cr, kC - r, kGlyphY);
    cairo_line_to(cr, kC + r, kGlyphY);
    round_line(cr, 5, c);
    for (double dy : {-r * 0.55, r * 0.55}) {
        const double half = std::sqrt(r * r - dy * dy);
        cairo_move_to(cr, kC - half, kGlyphY + dy);
        cairo_line_to(cr, kC + half, kGlyphY + dy);
        round_line(cr, 4, c);
    }
    cairo_save(cr);
    cairo_translate(cr, kC, kGlyphY);
    cairo_scale(cr, 0.45, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    round_line(cr, 5, c);
    cairo_move_to(cr, kC, kGlyphY - r);
    cairo_line_to(cr, kC, kGlyphY + r);
    round_line(cr, 5, c);
}

// A podium of three steps with a star over the highest.
void glyph_leaderboards(cairo_t* cr, const Rgba& c) {
    const double base = kGlyphY + 32;
    rounded_rect(cr, kC - 12, base - 36, 24, 36, 3);
    fill(cr, c);
    rounded_rect(cr, kC - 38, base - 22, 24, 22, 3);
    fill(cr, c);
    rounded_rect(cr, kC + 14, base - 14, 24, 14, 3);
    fill(cr, c);
    star_path(cr, kC, base - 52, 14, 6);
    fill(cr, c);
}

void glyph_rate(cairo_t* cr, const Rgba& c) {
    star_path(cr, kC, kGlyphY + 3, 38, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A game pad: its body, a cross and two buttons.
void glyph_more_games(cairo_t* cr, const Rgba& c) {
    cairo_new_path(cr);
    rounded_rect(cr, kC - 40, kGlyphY - 20, 80, 42, 21);
    fill(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, kC - 29, kGlyphY - 3, 20, 6);
    cairo_rectangle(cr, kC - 22, kGlyphY - 10, 6, 20);
    cairo_fill(cr);
    cairo_arc(cr, kC + 17, kGlyphY - 5, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, kC + 27, kGlyphY + 5, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A shield with a tick.
void glyph_privacy_policy(cairo_t* cr, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kC, kGlyphY - 36);
    cairo_curve_to(cr, kC + 14, kGlyphY - 26, kC + 26, kGlyphY - 26, kC + 32, kGlyphY - 26);
    cairo_curve_to(cr, kC + 32, kGlyphY + 4, kC + 24, kGlyphY + 24, kC, kGlyphY + 36);
    cairo_curve_to(cr, kC - 24, kGlyphY + 24, kC - 32, kGlyphY + 4, kC - 32, kGlyphY - 26);
    cairo_curve_to(cr, kC - 26, kGlyphY - 26, kC - 14, kGlyphY - 26, kC, kGlyphY - 36);
    cairo_close_path(cr);
    fill(cr, c);
    cut_tick(cr, kGlyphY);
}

// The back key's triangle beside an undo arrow.
void glyph_android_back_button(cairo_t* cr, const Rgba& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kC - 34, kGlyphY);
    cairo_line_to(cr, kC - 2, kGlyphY - 22);
    cairo_line_to(cr, kC - 2, kGlyphY + 22);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, c);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    undo_arc(cr, kC + 22, kGlyphY + 4, 14, 5, c);
}

// A card with a double chevron rising from it.
void glyph_auto_complete(cairo_t* cr, const Rgba& c) {
    card_outline(cr, kC, kGlyphY + 12, 38, 44, 0);
    fill(cr, c);
    for (int k = 0; k < 2; ++k) {
        const double y = kGlyphY - 16 - k * 14;
        cairo_move_to(cr, kC - 16, y + 10);
        cairo_line_to(cr, kC, y - 4);
        cairo_line_to(cr, kC + 16, y + 10);
        round_line(cr, 6, c);
    }
}

// A card with a tick.
void glyph_solvable_deals(cairo_t* cr, const Rgba& c) {
    card_outline(cr, kC, kGlyphY, 50, 66, 0);
    fill(cr, c);
    cut_tick(cr, kGlyphY + 1);
}

// A question mark in a ring.
void glyph_howtoplay(cairo_t* cr, const Rgba& c) {
    cairo_new_path(cr);
    cairo_arc(cr, kC, kGlyphY, 36, 0, 2 * M_PI);
    round_line(cr, 6, c);
    double w = 0, h = 0;
    text_ink_size(cr, "?", "DejaVu Sans", Weight::bold, 58, w, h);
    draw_text_centred(cr, "?", "DejaVu Sans", Weight::bold, 58, kC, kGlyphY - h / 2, c);
}

// A calendar leaf with a star.
void glyph_dailychallenge(cairo_t* cr, const Rgba& c) {
    rounded_rect(cr, kC - 32, kGlyphY - 26, 64, 58, 8);
    fill(cr, c);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, kC - 26, kGlyphY - 10, 52, 36);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int side : {-1, 1}) {
        rounded_rect(cr, kC + side * 16 - 4, kGlyphY - 36, 8, 18, 4);
        fill(cr, c);
    }
    star_path(cr, kC, kGlyphY + 9, 14, 6);
    fill(cr, c);
}

struct RowIcon {
    const char* name; // after "settings_icon_"
    unsigned top, bottom;
    void (*glyph)(cairo_t*, const Rgba&);
};

constexpr std::array<RowIcon, 22> kRowIcons = {{
    {"tap_to_move", 0x4fb0ff, 0x1d6fd6, glyph_tap_to_move},
    {"hold_undo", 0xffa94d, 0xe86a12, glyph_hold_undo},
    {"auto_hints", 0xffd24d, 0xe39a0b, glyph_auto_hints},
    {"no_more_moves", 0xff7a7a, 0xd2353b, glyph_no_more_moves},
    {"swipe_gestures", 0x47dcc8, 0x12998a, glyph_swipe_gestures},
    {"ending_animation", 0xc58cff, 0x7a3fd9, glyph_ending_animation},
    {"vibration", 0xff8cc8, 0xd8418e, glyph_vibration},
    {"sound", 0x7ae07a, 0x2f9e3a, glyph_sound},
    {"lefthanded", 0x8c9cff, 0x4152d6, glyph_lefthanded},
    {"themes", 0xff85b0, 0xd43c78, glyph_themes},
    {"stats", 0x5ed6ff, 0x1a8fc9, glyph_stats},
    {"shop", 0xffc94d, 0xdc8a0a, glyph_shop},
    {"language", 0x69c3ff, 0x2877d9, glyph_language},
    {"leaderboards", 0xffb347, 0xd9761a, glyph_leaderboards},
    {"rate", 0xffd84a, 0xe69b00, glyph_rate},
    {"more_games", 0xb08cff, 0x6440d6, glyph_more_games},
    {"privacy_policy", 0x8fa3bf, 0x4e6282, glyph_privacy_policy},
    {"android_back_button", 0x7fb2d9, 0x3f6f99, glyph_android_back_button},
    {"auto_complete", 0x6fe39a, 0x23a15a, glyph_auto_complete},
    {"solvable_deals", 0x5fd6a0, 0x1c9a66, glyph_solvable_deals},
    {"howtoplay", 0x5aa8ff, 0x2a5fd4, glyph_howtoplay},
    {"dailychallenge", 0xff8f5a, 0xd9482a, glyph_dailychallenge},
}};

// The glossy badge: a darker lip under a rounded face in the row's colour, gloss on its upper half, and
// the glyph in white over a soft shadow. The glyph is drawn on its own layer, so its cut-outs show the
// badge through.
void draw_row_icon(cairo_t* cr, const RowIcon& icon) {
    const Rgba top = hex(icon.top), bottom = hex(icon.bottom);
    rounded_rect(cr, 6, 9, 108, 108, 30);
    fill(cr, hex(0x000000, 0.28));
    rounded_rect(cr, 6, 4, 108, 108, 30);
    fill(cr, mix(bottom, hex(0x000000), 0.3));
    rounded_rect(cr, 6, 4, 108, 103, 30);
    fill_linear(cr, 4, 107, top, bottom);
    cairo_fill(cr);
    rounded_rect(cr, 12, 8, 96, 44, 22);
    fill_linear(cr, 8, 56, hex(0xffffff, 0.38), hex(0xffffff, 0.04));
    cairo_fill(cr);
    for (const bool shadow : {true, false}) {
        cairo_push_group(cr);
        if (shadow) cairo_translate(cr, 0, 3);
        icon.glyph(cr, kWhite);
        if (shadow) cairo_translate(cr, 0, -3);
        cairo_pop_group_to_source(cr);
        if (shadow) {
            PatternPtr group(cairo_pattern_reference(cairo_get_source(cr)));
            set_colour(cr, kShadow);
            cairo_mask(cr, group.get());
        } else {
            cairo_paint(cr);
        }
    }
}

// ---- Side buttons ------------------------------------------------------------------------------------

// A round blue button with a white chevron pointing right.
void draw_row_arrow(cairo_t* cr) {
    const double cx = kSideButtonWidth / 2.0, cy = kSideButtonHeight / 2.0, r = 36;
    cairo_arc(cr, cx, cy + 4, r, 0, 2 * M_PI);
    fill(cr, hex(0x000000, 0.3));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill(cr, hex(0x123f8a));
    cairo_arc(cr, cx, cy - 2, r - 2, 0, 2 * M_PI);
    fill_linear(cr, cy - r, cy + r, hex(0x6cc4ff), hex(0x2f7fe6));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 12, r - 12, M_PI, 2 * M_PI);
    fill_linear(cr, cy - r, cy - 8, hex(0xffffff, 0.4), hex(0xffffff, 0.05));
    cairo_fill(cr);
    for (const bool shadow : {true, false}) {
        const double dy = shadow ? 3 : -2;
        cairo_move_to(cr, cx - 7, cy - 16 + dy);
        cairo_line_to(cr, cx + 9, cy + dy);
        cairo_line_to(cr, cx - 7, cy + 16 + dy);
        round_line(cr, 9, shadow ? hex(0x0a2a66, 0.45) : kWhite);
    }
}

// The switch: a pill track, green with the knob at the right when on, dark with the knob at the left when off.
void draw_switch(cairo_t* cr, bool on) {
    const double w = 128, h = 68, x = (kSideButtonWidth - w) / 2, y = (kSideButtonHeight - h) / 2;
    rounded_rect(cr, x, y + 3, w, h, h / 2);
    fill(cr, hex(0x000000, 0.3));
    rounded_rect(cr, x, y, w, h, h / 2);
    if (on) fill_linear(cr, y, y + h, hex(0x3fae45), hex(0x62d85a));
    else fill_linear(cr, y, y + h, hex(0x232f4a), hex(0x3b4a6b));
    cairo_fill(cr);
    // An inner shadow along the top of the track.
    rounded_rect(cr, x, y, w, h, h / 2);
    fill_linear(cr, y, y + h * 0.45, hex(0x000000, 0.35), hex(0x000000, 0.0));
    cairo_fill(cr);
    rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, h / 2 - 1);
    cairo_set_line_width(cr, 2);
    set_colour(cr, on ? hex(0xc9ffb8, 0.5) : hex(0x9fb4d9, 0.35));
    cairo_stroke(cr);
    const double kr = h / 2 - 5, kx = on ? x + w - h / 2 : x + h / 2, ky = y + h / 2;
    cairo_arc(cr, kx, ky + 3, kr, 0, 2 * M_PI);
    fill(cr, hex(0x000000, 0.3));
    cairo_arc(cr, kx, ky, kr, 0, 2 * M_PI);
    fill_linear(cr, ky - kr, ky + kr, hex(0xffffff), hex(0xd6e2f2));
    cairo_fill(cr);
    cairo_arc(cr, kx, ky - kr * 0.35, kr * 0.6, M_PI, 2 * M_PI);
    fill(cr, hex(0xffffff, 0.7));
}

// The swipe legend's arrow, pointing left: a shaft and a head, white.
void draw_swipe_arrow(cairo_t* cr) {
    cairo_move_to(cr, 58, 24);
    cairo_line_to(cr, 20, 24);
    round_line(cr, 9, kWhite);
    cairo_move_to(cr, 4, 24);
    cairo_line_to(cr, 26, 6);
    cairo_line_to(cr, 26, 42);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// ---- Statistics ----------------------------------------------------------------------------------------

void draw_stats_score(cairo_t* cr) {
    const double c = kStatsIconSide / 2.0;
    star_path(cr, c, c + 4, 60, 26);
    fill_linear(cr, 4, 122, hex(0xfff0a0), hex(0xd88a00));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    set_colour(cr, hex(0x7a4a00, 0.6));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void draw_stats_time(cairo_t* cr) {
    const double c = kStatsIconSide / 2.0;
    rounded_rect(cr, c - 9, 2, 18, 16, 4);
    fill(cr, hex(0xffffff));
    cairo_arc(cr, c, c + 6, 54, 0, 2 * M_PI);
    fill(cr, hex(0xffffff));
    cairo_arc(cr, c, c + 6, 43, 0, 2 * M_PI);
    fill_linear(cr, c - 37, c + 49, hex(0x4a9ff0), hex(0x1f66c0));
    cairo_fill(cr);
    cairo_move_to(cr, c, c + 6);
    cairo_line_to(cr, c, c - 22);
    cairo_move_to(cr, c, c + 6);
    cairo_line_to(cr, c + 20, c + 17);
    round_line(cr, 9, hex(0xffffff));
}

// Two cards with an arrow from the first to the second.
void draw_stats_moves(cairo_t* cr) {
    rounded_rect(cr, 10, 14, 62, 88, 10);
    fill(cr, hex(0xdfe8f5));
    rounded_rect(cr, 54, 28, 62, 88, 10);
    set_colour(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    set_colour(cr, hex(0x3a8f4a));
    cairo_stroke(cr);
    cairo_move_to(cr, 66, 72);
    cairo_line_to(cr, 96, 72);
    round_line(cr, 10, hex(0x3a8f4a));
    arrow_head(cr, 100, 72, 0, 30, hex(0x3a8f4a));
}

// A part of the win and loss bar: a glossy rounded band, 6-px corners.
void draw_stats_bar(cairo_t* cr, const Rgba& top, const Rgba& bottom) {
    rounded_rect(cr, 0, 0, 40, 20, 6);
    fill_linear(cr, 0, 20, top, bottom);
    cairo_fill(cr);
    rounded_rect(cr, 2, 2, 36, 7, 3.5);
    fill(cr, hex(0xffffff, 0.32));
}

// The page arrow: a white chevron pointing left with a soft shadow.
void draw_stats_arrow(cairo_t* cr) {
    for (const bool shadow : {true, false}) {
        const double dy = shadow ? 4 : 0;
        cairo_move_to(cr, 44, 12 + dy);
        cairo_line_to(cr, 20, 36 + dy);
        cairo_line_to(cr, 44, 60 + dy);
        round_line(cr, 13, shadow ? hex(0x000000, 0.3) : kWhite);
    }
}

} // namespace

void add_settings_art(AssetWriter& out) {
    for (const RowIcon& icon : kRowIcons)
        add_single_frame(out, std::string(kSettingsIconPrefix) + icon.name, kIconSide, kIconSide,
                         [&icon](cairo_t* cr) { draw_row_icon(cr, icon); });
    add_single_frame(out, kSettingsRowArrow, kSideButtonWidth, kSideButtonHeight, draw_row_arrow);
    add_single_frame(out, kSettingsSwitchOn, kSideButtonWidth, kSideButtonHeight, [](cairo_t* cr) { draw_switch(cr, true); });
    add_single_frame(out, kSettingsSwitchOff, kSideButtonWidth, kSideButtonHeight, [](cairo_t* cr) { draw_switch(cr, false); });
    add_single_frame(out, kSettingsSwipeArrow, 64, 48, draw_swipe_arrow);

    add_single_frame(out, kStatsIconScore, kStatsIconSide, kStatsIconSide, draw_stats_score);
    add_single_frame(out, kStatsIconTime, kStatsIconSide, kStatsIconSide, draw_stats_time);
    add_single_frame(out, kStatsIconMoves, kStatsIconSide, kStatsIconSide, draw_stats_moves);
    add_single_frame(out, kStatsBarWin, 40, 20, [](cairo_t* cr) { draw_stats_bar(cr, hex(0x7ce86a), hex(0x2f9e3a)); });
    add_single_frame(out, kStatsBarLoss, 40, 20, [](cairo_t* cr) { draw_stats_bar(cr, hex(0xff8a7a), hex(0xc9302c)); });
    add_single_frame(out, kStatsArrow, 64, 72, draw_stats_arrow);
}

} // namespace kl::art
