// The jack, queen and king: a bust in robes with its headwear and the thing it holds, drawn in a
// 118 x 133 design space that is scaled onto the court frame.
#include <cmath>

#include "assets/generator/card_art.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr double kDesignW = 118;
constexpr double kDesignH = 133;
constexpr double kMidX = kDesignW / 2;
// The figure sits this far down in its frame, so nothing of it shows in the strip that a fanned lane
// leaves visible above the next card.
constexpr double kFigureDrop = 9;

constexpr Rgba kSkin = hex(0xf5d5b5);
constexpr Rgba kSkinLine = hex(0x9a6442);
constexpr Rgba kGoldLight = hex(0xf6d77a);
constexpr Rgba kGoldDark = hex(0xa87a1c);
constexpr Rgba kInk = hex(0x2a1c14);
constexpr Rgba kWhite = hex(0xffffff);

enum class Court { jack = 11, queen = 12, king = 13 };

struct Palette {
    Rgba robe;
    Rgba accent;
    Rgba hair;
};

Palette palette_for(Court court, Suit suit) {
    Palette p;
    switch (suit) {
    case Suit::diamonds: p.robe = hex(0xc62a32); p.accent = hex(0x2d56a8); break;
    case Suit::hearts: p.robe = hex(0xa81b3c); p.accent = hex(0x2d56a8); break;
    case Suit::clubs: p.robe = hex(0x254a94); p.accent = hex(0xc62a32); break;
    case Suit::spades: p.robe = hex(0x2c303d); p.accent = hex(0xc62a32); break;
    }
    switch (court) {
    case Court::king: p.hair = hex(0xece7dd); break;
    case Court::queen: p.hair = is_red(suit) ? hex(0xb8742e) : hex(0x5a3620); break;
    case Court::jack: p.hair = is_red(suit) ? hex(0x6a3d1e) : hex(0xd4a048); break;
    }
    return p;
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void fill_vertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y1));
    add_stop(g.get(), 0, top);
    add_stop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
}

void outline(cairo_t* cr, const Rgba& colour, double width) {
    set_colour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void gold_fill(cairo_t* cr, double y0, double y1) {
    fill_vertical(cr, y0, y1, kGoldLight, kGoldDark);
    outline(cr, hex(0x7a5710), 0.9);
}

void dot(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_colour(cr, colour);
    cairo_fill(cr);
}

// Faint diagonal stripes behind the figure.
void draw_backdrop(cairo_t* cr, const Palette& p) {
    cairo_save(cr);
    set_colour(cr, with_alpha(p.robe, 0.07));
    cairo_set_line_width(cr, 3);
    for (double x = -kDesignH; x < kDesignW; x += 9) {
        cairo_move_to(cr, x, kDesignH);
        cairo_line_to(cr, x + kDesignH, 0);
    }
    cairo_stroke(cr);
    PatternPtr halo(cairo_pattern_create_radial(kMidX, 50, 4, kMidX, 50, 52));
    add_stop(halo.get(), 0, hex(0xfffbef, 0.9));
    add_stop(halo.get(), 1, hex(0xfffbef, 0));
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// What each figure holds, drawn behind the robe so the robe seems to hold it.
void draw_sceptre(cairo_t* cr) {
    cairo_rectangle(cr, 96, 30, 4, 103);
    gold_fill(cr, 30, 133);
    cairo_new_path(cr);
    for (double y : {52.0, 74.0}) {
        cairo_rectangle(cr, 94, y, 8, 3);
        gold_fill(cr, y, y + 3);
        cairo_new_path(cr);
    }
    ellipse_path(cr, 98, 24, 7, 7);
    gold_fill(cr, 17, 31);
    cairo_new_path(cr);
    cairo_move_to(cr, 98, 10);
    cairo_line_to(cr, 98, 18);
    cairo_move_to(cr, 94.5, 13);
    cairo_line_to(cr, 101.5, 13);
    outline(cr, kGoldDark, 2.2);
}

void draw_rose(cairo_t* cr) {
    cairo_move_to(cr, 20, 133);
    cairo_curve_to(cr, 22, 100, 18, 70, 24, 48);
    outline(cr, hex(0x2f7a37), 2.4);
    for (int side : {-1, 1}) {
        const double y = side < 0 ? 84 : 100;
        cairo_move_to(cr, 21, y);
        cairo_curve_to(cr, 21 + side * 6, y - 8, 21 + side * 13, y - 6, 21 + side * 14, y - 2);
        cairo_curve_to(cr, 21 + side * 10, y + 3, 21 + side * 4, y + 3, 21, y);
        fill_vertical(cr, y - 8, y + 3, hex(0x4fa356), hex(0x2b6b31));
        cairo_new_path(cr);
    }
    ellipse_path(cr, 24, 42, 9, 8);
    fill_vertical(cr, 34, 50, hex(0xf0566a), hex(0xb81d35));
    outline(cr, hex(0x7f1024), 0.9);
    cairo_arc(cr, 24, 42, 4.5, 0.3, 1.5 * M_PI + 0.3);
    cairo_move_to(cr, 18, 40);
    cairo_curve_to(cr, 20, 46, 28, 47, 31, 41);
    outline(cr, hex(0x8c1429), 1);
}

void draw_halberd(cairo_t* cr) {
    cairo_rectangle(cr, 97.5, 22, 3.5, 111);
    fill_vertical(cr, 22, 133, hex(0x9a6a3a), hex(0x5e3b1c));
    cairo_new_path(cr);
    cairo_move_to(cr, 99.25, 4);
    cairo_line_to(cr, 104, 16);
    cairo_line_to(cr, 99.25, 24);
    cairo_line_to(cr, 94.5, 16);
    cairo_close_path(cr);
    fill_vertical(cr, 4, 24, hex(0xf2f4f7), hex(0x9aa1ab));
    outline(cr, hex(0x5d6470), 0.9);
    cairo_move_to(cr, 101, 28);
    cairo_curve_to(cr, 112, 26, 114, 36, 112, 42);
    cairo_curve_to(cr, 108, 38, 104, 37, 101, 38);
    cairo_close_path(cr);
    fill_vertical(cr, 26, 42, hex(0xeef0f3), hex(0x9aa1ab));
    outline(cr, hex(0x5d6470), 0.9);
}

void draw_held_item(cairo_t* cr, Court court) {
    switch (court) {
    case Court::king: draw_sceptre(cr); break;
    case Court::queen: draw_rose(cr); break;
    case Court::jack: draw_halberd(cr); break;
    }
}

void draw_long_hair(cairo_t* cr, const Palette& p) {
    cairo_move_to(cr, 45, 36);
    cairo_curve_to(cr, 34, 52, 38, 74, 30, 94);
    cairo_line_to(cr, 88, 94);
    cairo_curve_to(cr, 80, 74, 84, 52, 73, 36);
    cairo_close_path(cr);
    fill_vertical(cr, 36, 94, mix(p.hair, kWhite, 0.15), mix(p.hair, kInk, 0.25));
    cairo_new_path(cr);
}

void draw_robe(cairo_t* cr, Court court, const Palette& p) {
    cairo_move_to(cr, 4, 133);
    cairo_curve_to(cr, 6, 110, 12, 95, 28, 87);
    cairo_curve_to(cr, 37, 83, 46, 81, kMidX, 81);
    cairo_curve_to(cr, 72, 81, 81, 83, 90, 87);
    cairo_curve_to(cr, 106, 95, 112, 110, 114, 133);
    cairo_close_path(cr);
    fill_vertical(cr, 81, 133, mix(p.robe, kWhite, 0.18), mix(p.robe, kInk, 0.3));
    outline(cr, mix(p.robe, kInk, 0.55), 1);

    // Lapels in the accent colour with gold edges.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX + side * 24, 87);
        cairo_line_to(cr, kMidX + side * 7, 87);
        cairo_line_to(cr, kMidX + side * 7, 133);
        cairo_curve_to(cr, kMidX + side * 14, 118, kMidX + side * 22, 100, kMidX + side * 24, 87);
        cairo_close_path(cr);
        fill_vertical(cr, 87, 133, mix(p.accent, kWhite, 0.15), mix(p.accent, kInk, 0.3));
        outline(cr, kGoldDark, 1.2);
    }
    // The gold placket down the middle with its buttons.
    cairo_rectangle(cr, kMidX - 7, 86, 14, 47);
    gold_fill(cr, 86, 133);
    cairo_new_path(cr);
    dot(cr, kMidX, 124, 2, hex(0x7a5710));
    if (court == Court::king) {
        // An ermine trim along the shoulders.
        const double trim[2][8] = {{10, 104, 16, 92, 30, 86, kMidX, 85}, {kMidX, 85, 88, 86, 102, 92, 108, 104}};
        for (const auto& b : trim) {
            cairo_move_to(cr, b[0], b[1]);
            cairo_curve_to(cr, b[2], b[3], b[4], b[5], b[6], b[7]);
        }
        outline(cr, hex(0xf7f5f0), 6);
        // Black tufts along the trim.
        for (const auto& b : trim) {
            for (double t : {0.2, 0.45, 0.75}) {
                const double u = 1 - t;
                const double x = u * u * u * b[0] + 3 * u * u * t * b[2] + 3 * u * t * t * b[4] + t * t * t * b[6];
                const double y = u * u * u * b[1] + 3 * u * u * t * b[3] + 3 * u * t * t * b[5] + t * t * t * b[7];
                dot(cr, x, y, 1.2, kInk);
            }
        }
    }
}

void draw_ruff(cairo_t* cr) {
    for (int i = 0; i < 9; ++i) {
        const double x = kMidX - 20 + i * 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 84, 4.2, 0, 2 * M_PI);
    }
    fill_vertical(cr, 79, 89, kWhite, hex(0xd9dde3));
    outline(cr, hex(0x9aa1ab), 0.8);
}

void draw_emblem(cairo_t* cr, Suit suit) {
    ellipse_path(cr, kMidX, 108, 10, 10);
    gold_fill(cr, 98, 118);
    cairo_new_path(cr);
    ellipse_path(cr, kMidX, 108, 8, 8);
    set_colour(cr, hex(0xfffaf0));
    cairo_fill(cr);
    fill_suit(cr, suit, kMidX, 108, 11, suit_colour(suit));
}

void draw_head(cairo_t* cr) {
    cairo_rectangle(cr, kMidX - 6, 62, 12, 22);
    set_colour(cr, mix(kSkin, kSkinLine, 0.15));
    cairo_fill(cr);
    ellipse_path(cr, kMidX, 52, 14, 17);
    fill_vertical(cr, 35, 69, mix(kSkin, kWhite, 0.2), kSkin);
    outline(cr, kSkinLine, 0.9);
}

void draw_face(cairo_t* cr, Court court, const Palette& p) {
    for (int side : {-1, 1}) {
        const double ex = kMidX + side * 5.5;
        ellipse_path(cr, ex, 52, 2.1, 1.6);
        set_colour(cr, kInk);
        cairo_fill(cr);
        dot(cr, ex + 0.6, 51.5, 0.55, kWhite);
        cairo_move_to(cr, ex - side * 3, 48);
        cairo_line_to(cr, ex + side * 3, 47);
        outline(cr, mix(p.hair, kInk, 0.5), 1.2);
        PatternPtr cheek(cairo_pattern_create_radial(kMidX + side * 8, 59, 0, kMidX + side * 8, 59, 4.5));
        add_stop(cheek.get(), 0, hex(0xf08a8a, 0.45));
        add_stop(cheek.get(), 1, hex(0xf08a8a, 0));
        cairo_set_source(cr, cheek.get());
        cairo_paint(cr);
    }
    cairo_move_to(cr, kMidX, 53);
    cairo_line_to(cr, kMidX - 1.8, 59);
    cairo_line_to(cr, kMidX + 0.8, 59.6);
    outline(cr, hex(0xb27a56), 1);
    cairo_move_to(cr, kMidX - 3.5, 63.5);
    cairo_curve_to(cr, kMidX - 1.5, 65.8, kMidX + 1.5, 65.8, kMidX + 3.5, 63.5);
    outline(cr, hex(0xb8323c), court == Court::queen ? 2 : 1.3);
}

void draw_beard(cairo_t* cr, const Palette& p) {
    cairo_move_to(cr, 45, 54);
    cairo_curve_to(cr, 45, 70, 50, 82, kMidX, 86);
    cairo_curve_to(cr, 68, 82, 73, 70, 73, 54);
    cairo_curve_to(cr, 70, 62, 66, 67, kMidX, 67.5);
    cairo_curve_to(cr, 52, 67, 48, 62, 45, 54);
    cairo_close_path(cr);
    fill_vertical(cr, 54, 86, p.hair, mix(p.hair, hex(0x8d8a84), 0.5));
    outline(cr, hex(0x8d8a84), 0.8);
    // Moustache.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX, 61.5);
        cairo_curve_to(cr, kMidX + side * 3, 60, kMidX + side * 8, 61, kMidX + side * 10, 65);
        cairo_curve_to(cr, kMidX + side * 6, 63.5, kMidX + side * 3, 63.5, kMidX, 63);
        cairo_close_path(cr);
        set_colour(cr, mix(p.hair, hex(0x8d8a84), 0.3));
        cairo_fill(cr);
    }
    // A few strands.
    for (double x : {52.0, kMidX, 66.0}) {
        cairo_move_to(cr, x, 70);
        cairo_line_to(cr, x + (x - kMidX) * 0.15, 80);
    }
    outline(cr, hex(0xaaa69e), 0.7);
}

// Hair on top of the head: a fringe for the queen, short locks for the jack, white sides for the king.
void draw_top_hair(cairo_t* cr, Court court, const Palette& p) {
    if (court == Court::king) {
        for (int side : {-1, 1}) ellipse_path(cr, kMidX + side * 13, 50, 5, 10);
    } else {
        cairo_move_to(cr, 45, 50);
        cairo_curve_to(cr, 44, 36, 52, 33, kMidX, 33);
        cairo_curve_to(cr, 66, 33, 74, 36, 73, 50);
        cairo_curve_to(cr, 68, 42, 62, 40, kMidX, 42);
        cairo_curve_to(cr, 54, 40, 49, 42, 45, 50);
        cairo_close_path(cr);
    }
    fill_vertical(cr, 33, 60, mix(p.hair, kWhite, 0.2), mix(p.hair, kInk, 0.15));
    cairo_new_path(cr);
}

void draw_crown(cairo_t* cr) {
    cairo_move_to(cr, 42, 36);
    cairo_line_to(cr, 43, 16);
    cairo_line_to(cr, 51, 27);
    cairo_line_to(cr, kMidX, 11);
    cairo_line_to(cr, 67, 27);
    cairo_line_to(cr, 75, 16);
    cairo_line_to(cr, 76, 36);
    cairo_close_path(cr);
    gold_fill(cr, 11, 36);
    cairo_new_path(cr);
    cairo_rectangle(cr, 41, 31, 36, 7);
    gold_fill(cr, 31, 38);
    cairo_new_path(cr);
    for (double x : {48.0, kMidX, 70.0}) dot(cr, x, 34.5, 2.2, x == kMidX ? hex(0x2d56a8) : hex(0xc62a32));
    for (double x : {43.0, kMidX, 75.0}) dot(cr, x, x == kMidX ? 11 : 16, 2.3, kWhite);
}

void draw_tiara(cairo_t* cr, const Palette& p) {
    cairo_move_to(cr, 45, 38);
    cairo_curve_to(cr, 46, 28, 52, 30, 53, 24);
    cairo_curve_to(cr, 55, 27, 56, 20, kMidX, 16);
    cairo_curve_to(cr, 62, 20, 63, 27, 65, 24);
    cairo_curve_to(cr, 66, 30, 72, 28, 73, 38);
    cairo_close_path(cr);
    gold_fill(cr, 16, 38);
    cairo_new_path(cr);
    dot(cr, kMidX, 29, 3, p.accent);
    dot(cr, kMidX, 16, 2.3, kWhite);
    for (double x : {51.0, 67.0}) dot(cr, x, 33, 1.6, p.accent);
}

void draw_cap(cairo_t* cr, const Palette& p) {
    // A feather sweeping up from the cap's band.
    cairo_move_to(cr, 66, 33);
    cairo_curve_to(cr, 76, 20, 84, 12, 92, 6);
    cairo_curve_to(cr, 88, 16, 80, 28, 70, 37);
    cairo_close_path(cr);
    fill_vertical(cr, 6, 37, kWhite, hex(0xd4d8de));
    outline(cr, hex(0x8a919b), 0.8);
    ellipse_path(cr, kMidX - 1, 34, 20, 7);
    fill_vertical(cr, 27, 41, mix(p.accent, kWhite, 0.2), mix(p.accent, kInk, 0.3));
    outline(cr, mix(p.accent, kInk, 0.5), 0.9);
    cairo_rectangle(cr, 42, 36, 34, 4);
    gold_fill(cr, 36, 40);
    cairo_new_path(cr);
}

void draw_headwear(cairo_t* cr, Court court, const Palette& p) {
    switch (court) {
    case Court::king: draw_crown(cr); break;
    case Court::queen: draw_tiara(cr, p); break;
    case Court::jack: draw_cap(cr, p); break;
    }
}

} // namespace

void draw_court_figure(cairo_t* cr, int number, int suit_index, double x, double y, double width, double height) {
    const Court court = static_cast<Court>(number);
    const Suit suit = static_cast<Suit>(suit_index);
    const Palette p = palette_for(court, suit);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / kDesignW, height / kDesignH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw_backdrop(cr, p);
    cairo_translate(cr, 0, kFigureDrop);
    draw_held_item(cr, court);
    if (court == Court::queen) draw_long_hair(cr, p);
    draw_robe(cr, court, p);
    draw_head(cr);
    if (court != Court::king) draw_ruff(cr);
    draw_top_hair(cr, court, p);
    draw_face(cr, court, p);
    if (court == Court::king) draw_beard(cr, p);
    draw_headwear(cr, court, p);
    draw_emblem(cr, suit);
    cairo_restore(cr);
}

} // namespace kl::art
