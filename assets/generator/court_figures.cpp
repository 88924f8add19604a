// The jack, queen and king: a bust in robes with its headwear and the thing it holds, drawn in a
// 118 x 133 design space that is scaled onto the court frame. The theme chooses who the figure is (a
// person, a cat, an anime hero, a cowboy), its colours and what it holds; its ink draws every shape.
#include <cmath>

#include "assets/generator/art_kit.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

// All coordinates in this file are in this 118 x 133 space with y growing downwards.
// draw_court_figure sets the scale, so the helpers never see the real frame size.
constexpr double kDesignW = 118;
constexpr double kDesignH = 133;
// Mirrored parts are built from kMidX + side * offset with side -1 and 1, so changing one offset
// moves both halves together.
constexpr double kMidX = kDesignW / 2;
// The figure sits this far down in its frame, so nothing of it shows in the strip that a fanned lane
// leaves visible above the next card.
constexpr double kFigureDrop = 9;

constexpr Rgba kInk = hex(0x2a1c14);
constexpr Rgba kWhite = hex(0xffffff);

// The values are the card numbers, so draw_court_figure can cast a number straight to Court, and
// court - 11 gives the index 0, 1 or 2 into the theme's per-rank arrays.
enum class Court { jack = 11, queen = 12, king = 13 };

// Colours resolved once per figure for its suit and rank. Shapes derive their lights, shadows and
// outlines from these by mixing, so a new theme colour carries through the shading.
struct Palette {
    Rgba robe;
    Rgba accent;
    Rgba hair;
    Rgba skin;
    Rgba skin_line;
    Rgba gold_light, gold_dark;
};

// Everything one figure needs while it is drawn.
struct Bust {
    // ink and style are references, so a Bust must not outlive the call that built it. The palette
    // is held by value.
    Ink& ink;
    const ThemeStyle& style;
    Court court;
    Suit suit;
    Palette p;

    // The helpers build paths on this context while draw_court_figure transforms the one passed to
    // it, so both must be the same context for the scaling to reach the shapes.
    cairo_t* cr() const { return ink.cr(); }
    // True when small touches may be painted with cairo directly, past the ink: highlights, glows,
    // blush, stripes and fur tufts. In sketch and neon modes such paint would not match the ink's
    // own line work.
    bool plain_details() const { return ink.mode() != InkMode::sketch && ink.mode() != InkMode::neon; }
};

// Robe and accent are picked by suit. Hair is picked by rank from a red or a black list, so a
// queen of hearts takes hair_red[1]. The skin outline is mixed from the skin itself, so it follows
// whatever skin the theme sets.
Palette palette_for(const CourtStyle& c, Court court, Suit suit) {
    const int s = static_cast<int>(suit);
    const int k = static_cast<int>(court) - 11;
    Palette p;
    p.robe = hex(c.robe[s]);
    p.accent = hex(c.accent[s]);
    p.hair = hex(is_red(suit) ? c.hair_red[k] : c.hair_black[k]);
    p.skin = hex(c.skin);
    p.skin_line = mix(p.skin, hex(0x5a2a10), 0.55);
    p.gold_light = hex(c.gold_light);
    p.gold_dark = hex(c.gold_dark);
    return p;
}

// Fills and outlines the current path in gold, with the gradient running from y0 to y1. Pass the
// top and bottom of the shape, or its shading will not span it. The trailing true goes with the
// stroke that follows: the outline relies on the path still being there after the fill, a pairing
// used throughout this file.
void gold_fill(Bust& f, double y0, double y1) {
    f.ink.fill(y0, y1, f.p.gold_light, f.p.gold_dark, true);
    f.ink.stroke(mix(f.p.gold_dark, kInk, 0.35), 0.9);
}

void dot(Bust& f, double x, double y, double r, const Rgba& colour) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle. The earlier path is not dropped, though: anything still pending is filled along
    // with the dot.
    cairo_new_sub_path(f.cr());
    cairo_arc(f.cr(), x, y, r, 0, 2 * M_PI);
    f.ink.fill(colour);
}

// A small highlight in plain paint; pens and neon tubes leave it out.
void shine_dot(Bust& f, double x, double y, double r) {
    if (!f.plain_details()) return;
    // Unlike dot, this throws away a pending path first, so finish the shape below before adding
    // its highlight.
    cairo_new_path(f.cr());
    cairo_arc(f.cr(), x, y, r, 0, 2 * M_PI);
    set_colour(f.cr(), kWhite);
    cairo_fill(f.cr());
}

// Faint diagonal stripes behind the figure, or the theme's own scenery.
void draw_backdrop(Bust& f) {
    cairo_t* cr = f.cr();
    if (f.style.court.scenery) {
        f.style.court.scenery(cr, f.style, f.suit);
        return;
    }
    if (!f.plain_details()) return;
    const Rgba& tint = f.style.court.backdrop;
    cairo_save(cr);
    // A backdrop tint with zero alpha counts as unset and falls back to a 7% wash of the robe
    // colour.
    set_colour(cr, tint.a > 0 ? tint : with_alpha(f.p.robe, 0.07));
    cairo_set_line_width(cr, 3);
    // A line starts at the bottom edge and moves 133 right while rising 133. Starting at x = -133
    // makes the first one end at the top left corner, so the left side is covered too. The last
    // start is x = 110.
    for (double x = -kDesignH; x < kDesignW; x += 9) {
        cairo_move_to(cr, x, kDesignH);
        cairo_line_to(cr, x + kDesignH, 0);
    }
    cairo_stroke(cr);
    // A soft light centred on (59, 50). Its last stop is fully transparent and a gradient extends
    // its end colour outwards, so the paint call covers the whole area but shows only within
    // radius 52.
    PatternPtr halo(cairo_pattern_create_radial(kMidX, 50, 4, kMidX, 50, 52));
    const Rgba glow = mix(f.style.court.panel_top, kWhite, 0.6);
    add_stop(halo.get(), 0, with_alpha(glow, 0.9));
    add_stop(halo.get(), 1, with_alpha(glow, 0));
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// ---- Held things, drawn behind the robe so the robe seems to hold them ----------------------------

void draw_sceptre(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_rectangle(cr, 96, 30, 4, 103);
    gold_fill(f, 30, 133);
    for (double y : {52.0, 74.0}) {
        cairo_rectangle(cr, 94, y, 8, 3);
        gold_fill(f, y, y + 3);
    }
    ellipse_path(cr, 98, 24, 7, 7);
    gold_fill(f, 17, 31);
    cairo_move_to(cr, 98, 10);
    cairo_line_to(cr, 98, 18);
    cairo_move_to(cr, 94.5, 13);
    cairo_line_to(cr, 101.5, 13);
    f.ink.stroke(f.p.gold_dark, 2.2);
}

// Draws a stalk from the bottom edge up to (x, top) with one leaf on either side. The leaves are
// staggered, the left at top + 42 and the right at top + 58: for the rose, with top 48, that is 90
// and 106. Flower heads are drawn afterwards to cover the upper end.
void draw_stem(Bust& f, double x, double top) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, x - 4, 133);
    cairo_curve_to(cr, x - 2, 100, x - 6, 70, x, top);
    f.ink.stroke(hex(0x2f7a37), 2.4);
    for (int side : {-1, 1}) {
        const double y = side < 0 ? top + 42 : top + 58;
        // The stalk bows to the left of x on its way up, so the leaves are attached 3 units left
        // of the flower's centre.
        const double sx = x - 3;
        cairo_move_to(cr, sx, y);
        cairo_curve_to(cr, sx + side * 6, y - 8, sx + side * 13, y - 6, sx + side * 14, y - 2);
        cairo_curve_to(cr, sx + side * 10, y + 3, sx + side * 4, y + 3, sx, y);
        f.ink.fill(y - 8, y + 3, hex(0x4fa356), hex(0x2b6b31));
    }
}

// All offsets are fractions of r, so the same head serves the single rose at 9 and the smaller
// bouquet blooms at 6.5 and 7. The inner petals are an open three-quarter circle and a curve
// across the lower half, stroked together.
void draw_rose_head(Bust& f, double x, double y, double r) {
    cairo_t* cr = f.cr();
    ellipse_path(cr, x, y, r, r * 0.9);
    f.ink.fill(y - r, y + r, hex(0xf0566a), hex(0xb81d35), true);
    f.ink.stroke(hex(0x7f1024), 0.9);
    cairo_arc(cr, x, y, r * 0.5, 0.3, 1.5 * M_PI + 0.3);
    cairo_move_to(cr, x - r * 0.67, y - r * 0.22);
    cairo_curve_to(cr, x - r * 0.45, y + r * 0.45, x + r * 0.45, y + r * 0.55, x + r * 0.78, y - r * 0.11);
    f.ink.stroke(hex(0x8c1429), 1);
}

void draw_rose(Bust& f) {
    draw_stem(f, 24, 48);
    draw_rose_head(f, 24, 42, 9);
}

void draw_sunflower_head(Bust& f, double x, double y, double r) {
    cairo_t* cr = f.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Cairo stores path points already transformed, and the path is not part of the saved
        // state. Rotating inside save and restore therefore turns one petal, while all twelve, 30
        // degrees apart, stay in one path for the single fill after the loop.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, r * 0.45, -r * 0.35, r * 1.1, -r * 0.2, r * 1.35, 0);
        cairo_curve_to(cr, r * 1.1, r * 0.2, r * 0.45, r * 0.35, 0, 0);
        cairo_restore(cr);
    }
    f.ink.fill(y - r, y + r, hex(0xffd83a), hex(0xf2a300), true);
    f.ink.stroke(hex(0xb86e00), 0.7);
    // The seed disc comes last, to cover the middle where the petals all start from the same
    // point.
    ellipse_path(cr, x, y, r * 0.55, r * 0.55);
    f.ink.fill(y - r * 0.55, y + r * 0.55, hex(0x7a4a1c), hex(0x3d220b));
}

void draw_sunflower(Bust& f) {
    draw_stem(f, 22, 50);
    draw_sunflower_head(f, 22, 42, 9);
}

// The leaf path gets 1.8 times size, while the gradient spans only size above and below y. Change
// the two together when altering the proportions.
void draw_leaf_shape(Bust& f, double x, double y, double size, double angle, unsigned light, unsigned dark) {
    maple_leaf_path(f.cr(), x, y, size * 1.8, angle);
    f.ink.fill(y - size, y + size, hex(light), hex(dark), true);
    f.ink.stroke(mix(hex(dark), kInk, 0.4), 0.7);
}

void draw_leaf_branch(Bust& f) {
    cairo_move_to(f.cr(), 20, 133);
    cairo_curve_to(f.cr(), 22, 100, 18, 72, 24, 56);
    f.ink.stroke(hex(0x6a3d1e), 2.4);
    // The larger leaf is drawn after the branch and centred 12 above its end at y 56, so it hides
    // the bare tip.
    draw_leaf_shape(f, 24, 44, 12, -0.2, 0xf28a2a, 0xc2410c);
    draw_leaf_shape(f, 14, 62, 8, -0.9, 0xf5c542, 0xc98a0a);
}

// The parts share the shaft's geometry: it spans x 97.5 to 101, so the spear point is centred on
// 99.25 and the axe blade starts from 101. Moving the shaft means moving these too.
void draw_halberd(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_rectangle(cr, 97.5, 22, 3.5, 111);
    f.ink.fill(22, 133, hex(0x9a6a3a), hex(0x5e3b1c));
    cairo_move_to(cr, 99.25, 4);
    cairo_line_to(cr, 104, 16);
    cairo_line_to(cr, 99.25, 24);
    cairo_line_to(cr, 94.5, 16);
    cairo_close_path(cr);
    f.ink.fill(4, 24, hex(0xf2f4f7), hex(0x9aa1ab), true);
    f.ink.stroke(hex(0x5d6470), 0.9);
    cairo_move_to(cr, 101, 28);
    cairo_curve_to(cr, 112, 26, 114, 36, 112, 42);
    cairo_curve_to(cr, 108, 38, 104, 37, 101, 38);
    cairo_close_path(cr);
    f.ink.fill(26, 42, hex(0xeef0f3), hex(0x9aa1ab), true);
    f.ink.stroke(hex(0x5d6470), 0.9);
}

void draw_lasso(Bust& f) {
    cairo_t* cr = f.cr();
    // Three rings, each 3 lower and slightly smaller than the last: 13 x 9 at y 52, 12 x 8.5 at 55
    // and 11 x 8 at 58. One stroke after the loop draws them all.
    for (int i = 0; i < 3; ++i) ellipse_path(cr, 100, 52 + i * 3, 13 - i, 9 - i * 0.5);
    f.ink.stroke(hex(0xc8a064), 2.2);
    // The loose end starts at y 64, inside the lowest ring's bottom edge at 66, so the rope looks
    // continuous.
    cairo_move_to(cr, 100, 64);
    cairo_curve_to(cr, 104, 90, 96, 110, 102, 133);
    f.ink.stroke(hex(0xa8804a), 2.2);
}

// An oil lamp held up beside the shoulder, its glass lit.
void draw_lantern(Bust& f) {
    cairo_t* cr = f.cr();
    const double x = 103;
    cairo_move_to(cr, x, 30);
    cairo_line_to(cr, x, 44);
    f.ink.stroke(hex(0x4a3a2a), 1.6);
    // With y pointing down, the arc from pi to 2 pi passes over the top, giving the arched handle.
    cairo_arc(cr, x, 48, 5, M_PI, 2 * M_PI);
    f.ink.stroke(hex(0x4a3a2a), 1.4);
    cairo_rectangle(cr, x - 7, 50, 14, 3);
    f.ink.fill(hex(0x5a4a3a));
    ellipse_path(cr, x, 61, 6.5, 8.5);
    f.ink.fill(52, 70, hex(0xfff3b0), hex(0xf0a020), true);
    f.ink.stroke(hex(0x7a5a2a), 0.8);
    cairo_rectangle(cr, x - 8, 69, 16, 4);
    f.ink.fill(hex(0x5a4a3a));
    // What follows is a translucent glow painted over the finished lamp, so it must stay last. It
    // fades to nothing 16 units from the glass centre.
    if (!f.plain_details()) return;
    PatternPtr glow(cairo_pattern_create_radial(x, 61, 0, x, 61, 16));
    add_stop(glow.get(), 0, hex(0xffe08a, 0.5));
    add_stop(glow.get(), 1, hex(0xffe08a, 0));
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
}

// Adds a closed star to the path and leaves the painting to the caller. Corners alternate between
// the outer and inner radius, starting straight up: five points give ten corners, 36 degrees
// apart.
void draw_star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void draw_star_wand(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_rectangle(cr, 97, 34, 3.5, 99);
    f.ink.fill(34, 133, mix(f.p.accent, kWhite, 0.4), f.p.accent);
    // The centre 98.75 is the middle of the shaft (97 + 3.5 / 2), and the gradient from 14 to 38
    // is the star's centre 26 plus and minus its outer radius 12.
    draw_star(cr, 98.75, 26, 12, 5, 5);
    f.ink.fill(14, 38, f.p.gold_light, f.p.gold_dark, true);
    f.ink.stroke(mix(f.p.gold_dark, kInk, 0.3), 0.9);
}

void draw_fan(Bust& f) {
    cairo_t* cr = f.cr();
    for (int i = 0; i < 7; ++i) {
        // Seven blades open from a pivot at (24, 74). They step by 0.22 radians but are 0.2 wide,
        // which leaves a thin gap between neighbours. The fan runs from -2.5 to -0.98 radians,
        // leaning slightly to the left of upright.
        const double a = -2.5 + i * 0.22;
        cairo_move_to(cr, 24, 74);
        cairo_line_to(cr, 24 + 30 * std::cos(a), 74 + 30 * std::sin(a));
        cairo_line_to(cr, 24 + 30 * std::cos(a + 0.2), 74 + 30 * std::sin(a + 0.2));
        cairo_close_path(cr);
        f.ink.fill(44, 74, i % 2 ? mix(f.p.accent, kWhite, 0.5) : kWhite, f.p.accent, true);
        f.ink.stroke(mix(f.p.accent, kInk, 0.4), 0.6);
    }
}

void draw_fish(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, 86, 44);
    cairo_curve_to(cr, 92, 34, 106, 34, 112, 44);
    cairo_curve_to(cr, 106, 54, 92, 54, 86, 44);
    cairo_close_path(cr);
    // The tail is a second closed shape in the same path, so body and tail share one gradient and
    // one outline colour.
    cairo_move_to(cr, 88, 44);
    cairo_line_to(cr, 80, 37);
    cairo_line_to(cr, 80, 51);
    cairo_close_path(cr);
    f.ink.fill(34, 54, hex(0xbfe3f2), hex(0x5fa8cc), true);
    f.ink.stroke(hex(0x2f6f8f), 0.9);
    dot(f, 105, 42.5, 1.4, kInk);
    // The belly reaches only y 51.5, because a curve with both control points at 54 and its ends
    // at 44 covers three quarters of the difference. The stick starting at 52 therefore meets it
    // closely.
    cairo_rectangle(f.cr(), 97.5, 52, 3, 81);
    f.ink.fill(52, 133, hex(0x9a6a3a), hex(0x5e3b1c));
}

void draw_pencil(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_rectangle(cr, 95, 30, 8, 103);
    f.ink.fill(30, 133, hex(0xffd54a), hex(0xe0a400), true);
    f.ink.stroke(hex(0x8a6200), 0.8);
    // The sharpened tip shares the barrel's top edge at y 30. It is a separate shape so that it
    // can have wood colours.
    cairo_move_to(cr, 95, 30);
    cairo_line_to(cr, 99, 16);
    cairo_line_to(cr, 103, 30);
    cairo_close_path(cr);
    f.ink.fill(16, 30, hex(0xf5d7a8), hex(0xd9a866), true);
    f.ink.stroke(hex(0x8a6200), 0.8);
}

// One stem carries all three blooms. The top one is drawn last, so it overlaps the two below it.
void draw_bouquet(Bust& f) {
    draw_stem(f, 22, 52);
    draw_rose_head(f, 16, 44, 6.5);
    draw_rose_head(f, 28, 42, 7);
    draw_rose_head(f, 22, 33, 6.5);
}

// Must run before the figure is drawn, so the robe covers the lower part of the item. Flowers, the
// leaf branch and the fan stand on the left near x 22 to 24; the other items stand on the right
// near x 100.
void draw_held_item(Bust& f) {
    const Held held = f.style.court.held[static_cast<int>(f.court) - 11];
    // There is no default case, so compilers that check enum switches can point out a new Held
    // value with no drawing. A value without a case draws nothing.
    switch (held) {
    case Held::sceptre: draw_sceptre(f); break;
    case Held::rose: draw_rose(f); break;
    case Held::halberd: draw_halberd(f); break;
    case Held::sunflower: draw_sunflower(f); break;
    case Held::leaf: draw_leaf_branch(f); break;
    case Held::lasso: draw_lasso(f); break;
    case Held::lantern: draw_lantern(f); break;
    case Held::star_wand: draw_star_wand(f); break;
    case Held::fan: draw_fan(f); break;
    case Held::fish: draw_fish(f); break;
    case Held::pencil: draw_pencil(f); break;
    case Held::bouquet: draw_bouquet(f); break;
    }
}

// ---- Body -----------------------------------------------------------------------------------------

void draw_long_hair(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, 45, 36);
    cairo_curve_to(cr, 34, 52, 38, 74, 30, 94);
    cairo_line_to(cr, 88, 94);
    cairo_curve_to(cr, 80, 74, 84, 52, 73, 36);
    cairo_close_path(cr);
    f.ink.fill(36, 94, mix(f.p.hair, kWhite, 0.15), mix(f.p.hair, kInk, 0.25));
}

// Builds the garment from the back forwards: cloth, lapels, placket, then the king's trim. The
// head and collar are drawn later and cover its neckline.
void draw_robe(Bust& f) {
    cairo_t* cr = f.cr();
    const Palette& p = f.p;
    cairo_move_to(cr, 4, 133);
    cairo_curve_to(cr, 6, 110, 12, 95, 28, 87);
    cairo_curve_to(cr, 37, 83, 46, 81, kMidX, 81);
    cairo_curve_to(cr, 72, 81, 81, 83, 90, 87);
    cairo_curve_to(cr, 106, 95, 112, 110, 114, 133);
    cairo_close_path(cr);
    f.ink.fill(81, 133, mix(p.robe, kWhite, 0.18), mix(p.robe, kInk, 0.3), true);
    f.ink.stroke(mix(p.robe, kInk, 0.55), 1);

    // Lapels in the accent colour with gold edges.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX + side * 24, 87);
        cairo_line_to(cr, kMidX + side * 7, 87);
        // The lapels' inner edges lie at x 52 and 66, exactly the sides of the placket. The
        // placket is drawn after them, so its outline finishes the seam.
        cairo_line_to(cr, kMidX + side * 7, 133);
        cairo_curve_to(cr, kMidX + side * 14, 118, kMidX + side * 22, 100, kMidX + side * 24, 87);
        cairo_close_path(cr);
        f.ink.fill(87, 133, mix(p.accent, kWhite, 0.15), mix(p.accent, kInk, 0.3), true);
        f.ink.stroke(p.gold_dark, 1.2);
    }
    // The gold placket down the middle with its buttons.
    cairo_rectangle(cr, kMidX - 7, 86, 14, 47);
    gold_fill(f, 86, 133);
    // dot fills the whole pending path, so the path is cleared first; otherwise leftover placket
    // could be painted in the button's colour.
    cairo_new_path(cr);
    // The button sits at y 124, just under the emblem, which later covers y 98 to 118.
    dot(f, kMidX, 124, 2, mix(p.gold_dark, kInk, 0.35));
    if (f.court == Court::king && f.style.court.figure != Figure::cowboy) {
        // An ermine trim along the shoulders.
        const double trim[2][8] = {{10, 104, 16, 92, 30, 86, kMidX, 85}, {kMidX, 85, 88, 86, 102, 92, 108, 104}};
        for (const auto& b : trim) {
            cairo_move_to(cr, b[0], b[1]);
            cairo_curve_to(cr, b[2], b[3], b[4], b[5], b[6], b[7]);
        }
        f.ink.stroke(hex(0xf7f5f0), 6);
        if (!f.plain_details()) return;
        // Black tufts along the trim.
        for (const auto& b : trim) {
            for (double t : {0.2, 0.45, 0.75}) {
                // Evaluates the cubic Bezier curve at t to put a tuft on the trim's centre line.
                // On the left curve, t = 0.2 gives about (14.6, 97.5), near the shoulder.
                const double u = 1 - t;
                const double x = u * u * u * b[0] + 3 * u * u * t * b[2] + 3 * u * t * t * b[4] + t * t * t * b[6];
                const double y = u * u * u * b[1] + 3 * u * u * t * b[3] + 3 * u * t * t * b[5] + t * t * t * b[7];
                cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
                set_colour(cr, kInk);
                cairo_fill(cr);
            }
        }
    }
}

// Nine circles of radius 4.2 set 5 apart, so they overlap into a frill from x 39 to 79 with the
// fifth on the centre line. One fill shades them as a single collar, and the stroke draws the
// scalloped folds. It goes over the neck to hide where it meets the robe.
void draw_ruff(Bust& f) {
    for (int i = 0; i < 9; ++i) {
        const double x = kMidX - 20 + i * 5;
        // Keeps cairo from joining neighbouring circles with straight lines.
        cairo_new_sub_path(f.cr());
        cairo_arc(f.cr(), x, 84, 4.2, 0, 2 * M_PI);
    }
    f.ink.fill(79, 89, kWhite, hex(0xd9dde3), true);
    f.ink.stroke(hex(0x9aa1ab), 0.8);
}

// A knotted neckerchief in the accent colour, in place of the ruff.
void draw_bandana(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, kMidX - 17, 80);
    cairo_curve_to(cr, kMidX - 8, 86, kMidX + 8, 86, kMidX + 17, 80);
    cairo_line_to(cr, kMidX + 5, 98);
    cairo_line_to(cr, kMidX, 101);
    cairo_line_to(cr, kMidX - 5, 98);
    cairo_close_path(cr);
    f.ink.fill(80, 101, mix(f.p.accent, kWhite, 0.2), mix(f.p.accent, kInk, 0.25), true);
    f.ink.stroke(mix(f.p.accent, kInk, 0.5), 0.9);
    if (!f.plain_details()) return;
    for (double x : {kMidX - 9, kMidX, kMidX + 9}) {
        // The middle spot is set 6 lower, at y 91.5, to follow the cloth towards its knot.
        // Comparing doubles for equality works here because x is a copy of the same constant.
        cairo_arc(cr, x, 85.5 + (x == kMidX ? 6 : 0), 1.1, 0, 2 * M_PI);
        set_colour(cr, hex(0xffffff, 0.8));
        cairo_fill(cr);
    }
}

// Drawn after the whole figure, so robe, trim and placket cannot cover the suit mark. A gold disc
// of radius 10 lies under a pale one of radius 8, which leaves a rim 2 units wide.
void draw_emblem(Bust& f) {
    cairo_t* cr = f.cr();
    ellipse_path(cr, kMidX, 108, 10, 10);
    gold_fill(f, 98, 118);
    cairo_new_path(cr);
    ellipse_path(cr, kMidX, 108, 8, 8);
    f.ink.fill(mix(f.style.face.paper_top, kWhite, 0.3));
    suit_path(cr, f.suit, kMidX, 108, 11);
    f.ink.fill(suit_colour(f.style, f.suit));
}

// Takes the colour as an argument so a cat can have a neck of fur. It spans y 62 to 84 and so
// overlaps both the chin and the robe's top edge at 81; draw it after the robe and before the
// head.
void draw_neck(Bust& f, const Rgba& colour) {
    cairo_rectangle(f.cr(), kMidX - 6, 62, 12, 22);
    f.ink.fill(mix(colour, f.p.skin_line, 0.15));
}

void draw_head(Bust& f) {
    draw_neck(f, f.p.skin);
    ellipse_path(f.cr(), kMidX, 52, 14, 17);
    f.ink.fill(35, 69, mix(f.p.skin, kWhite, 0.2), f.p.skin, true);
    f.ink.stroke(f.p.skin_line, 0.9);
}

// Paints a soft blush dx to either side of the centre. The gradient ends fully transparent at
// radius r, so a plain paint call is enough and no path is needed. Call it after the face is
// filled, or the fill will hide it.
void cheeks(Bust& f, double dx, double y, double r, double alpha) {
    if (!f.plain_details()) return;
    for (int side : {-1, 1}) {
        PatternPtr cheek(cairo_pattern_create_radial(kMidX + side * dx, y, 0, kMidX + side * dx, y, r));
        add_stop(cheek.get(), 0, hex(0xf08a8a, alpha));
        add_stop(cheek.get(), 1, hex(0xf08a8a, 0));
        cairo_set_source(f.cr(), cheek.get());
        cairo_paint(f.cr());
    }
}

void draw_face(Bust& f) {
    cairo_t* cr = f.cr();
    for (int side : {-1, 1}) {
        const double ex = kMidX + side * 5.5;
        // With sunglasses the eyes and brows are skipped, and draw_person lays the lenses over the
        // space. The nose, mouth and cheeks are still drawn.
        if (f.style.court.shades) continue;
        ellipse_path(cr, ex, 52, 2.1, 1.6);
        f.ink.fill(kInk);
        shine_dot(f, ex + 0.6, 51.5, 0.55);
        // Multiplying by side makes the brows mirror each other, with the outer end 1 unit higher
        // than the inner one.
        cairo_move_to(cr, ex - side * 3, 48);
        cairo_line_to(cr, ex + side * 3, 47);
        f.ink.stroke(mix(f.p.hair, kInk, 0.5), 1.2);
    }
    cheeks(f, 8, 59, 4.5, 0.45);
    cairo_move_to(cr, kMidX, 53);
    cairo_line_to(cr, kMidX - 1.8, 59);
    cairo_line_to(cr, kMidX + 0.8, 59.6);
    f.ink.stroke(mix(f.p.skin, hex(0x8a4a20), 0.45), 1);
    cairo_move_to(cr, kMidX - 3.5, 63.5);
    cairo_curve_to(cr, kMidX - 1.5, 65.8, kMidX + 1.5, 65.8, kMidX + 3.5, 63.5);
    // The mouth is the same curve for all ranks; the queen's is just stroked thicker to suggest
    // painted lips.
    f.ink.stroke(hex(0xb8323c), f.court == Court::queen ? 2 : 1.3);
}

// Sunglasses: two dark lenses on a bar, with a sheen.
void draw_shades(Bust& f) {
    cairo_t* cr = f.cr();
    for (int side : {-1, 1}) {
        const double ex = kMidX + side * 6;
        cairo_move_to(cr, ex - 5.5, 48.5);
        cairo_line_to(cr, ex + 5.5, 48.5);
        cairo_curve_to(cr, ex + 5.5, 54, ex + 3, 56, ex, 56);
        cairo_curve_to(cr, ex - 3, 56, ex - 5.5, 54, ex - 5.5, 48.5);
        cairo_close_path(cr);
    }
    f.ink.fill(48, 56, hex(0xff4fa8), hex(0x3a0a5a), true);
    f.ink.stroke(hex(0x120418), 1);
    cairo_move_to(cr, kMidX - 14, 48.5);
    cairo_line_to(cr, kMidX + 14, 48.5);
    f.ink.stroke(hex(0x120418), 1.4);
}

// The beard is a crescent: its outer edge falls to y 86, while its upper edge dips to 67.5 under
// the mouth. It comes after the face, and the moustache halves and strands go on top of it.
void draw_beard(Bust& f) {
    cairo_t* cr = f.cr();
    const Rgba grey = hex(0x8d8a84);
    cairo_move_to(cr, 45, 54);
    cairo_curve_to(cr, 45, 70, 50, 82, kMidX, 86);
    cairo_curve_to(cr, 68, 82, 73, 70, 73, 54);
    cairo_curve_to(cr, 70, 62, 66, 67, kMidX, 67.5);
    cairo_curve_to(cr, 52, 67, 48, 62, 45, 54);
    cairo_close_path(cr);
    f.ink.fill(54, 86, f.p.hair, mix(f.p.hair, grey, 0.5), true);
    f.ink.stroke(grey, 0.8);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX, 61.5);
        cairo_curve_to(cr, kMidX + side * 3, 60, kMidX + side * 8, 61, kMidX + side * 10, 65);
        cairo_curve_to(cr, kMidX + side * 6, 63.5, kMidX + side * 3, 63.5, kMidX, 63);
        cairo_close_path(cr);
        f.ink.fill(mix(f.p.hair, grey, 0.3));
    }
    for (double x : {52.0, kMidX, 66.0}) {
        cairo_move_to(cr, x, 70);
        // The strands spread outwards in proportion to their distance from the centre: the one at
        // 52 ends at 50.95, the one at 66 at 67.05, and the middle one stays vertical.
        cairo_line_to(cr, x + (x - kMidX) * 0.15, 80);
    }
    f.ink.stroke(hex(0xaaa69e), 0.7);
}

// A drooping moustache for the cowboy king, in place of the full beard.
void draw_moustache(Bust& f) {
    cairo_t* cr = f.cr();
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX, 60.5);
        cairo_curve_to(cr, kMidX + side * 4, 59, kMidX + side * 10, 60, kMidX + side * 11, 68);
        cairo_curve_to(cr, kMidX + side * 7, 64, kMidX + side * 3, 63, kMidX, 63);
        cairo_close_path(cr);
    }
    f.ink.fill(59, 68, f.p.hair, mix(f.p.hair, kInk, 0.3));
}

// Hair on top of the head: a fringe for the queen, short locks for the jack, white sides for the king.
void draw_top_hair(Bust& f) {
    cairo_t* cr = f.cr();
    if (f.court == Court::king) {
        for (int side : {-1, 1}) ellipse_path(cr, kMidX + side * 13, 50, 5, 10);
    } else {
        cairo_move_to(cr, 45, 50);
        cairo_curve_to(cr, 44, 36, 52, 33, kMidX, 33);
        cairo_curve_to(cr, 66, 33, 74, 36, 73, 50);
        cairo_curve_to(cr, 68, 42, 62, 40, kMidX, 42);
        cairo_curve_to(cr, 54, 40, 49, 42, 45, 50);
        cairo_close_path(cr);
    }
    f.ink.fill(33, 60, mix(f.p.hair, kWhite, 0.2), mix(f.p.hair, kInk, 0.15));
}

// ---- Headwear -------------------------------------------------------------------------------------

void draw_crown(Bust& f, double dy = 0) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, 42, 36 + dy);
    cairo_line_to(cr, 43, 16 + dy);
    cairo_line_to(cr, 51, 27 + dy);
    cairo_line_to(cr, kMidX, 11 + dy);
    cairo_line_to(cr, 67, 27 + dy);
    cairo_line_to(cr, 75, 16 + dy);
    cairo_line_to(cr, 76, 36 + dy);
    cairo_close_path(cr);
    gold_fill(f, 11 + dy, 36 + dy);
    cairo_rectangle(cr, 41, 31 + dy, 36, 7);
    gold_fill(f, 31 + dy, 38 + dy);
    for (double x : {48.0, kMidX, 70.0}) dot(f, x, 34.5 + dy, 2.2, x == kMidX ? f.p.accent : hex(0xc62a32));
    // The pearls sit on the three points of the outline above: y 11 in the middle and 16 at the
    // sides. Move them together.
    for (double x : {43.0, kMidX, 75.0}) dot(f, x, (x == kMidX ? 11 : 16) + dy, 2.3, kWhite);
}

// A single symmetrical outline rises to its peak at y 16, where the pearl sits. dy shifts it as in
// draw_crown.
void draw_tiara(Bust& f, double dy = 0) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, 45, 38 + dy);
    cairo_curve_to(cr, 46, 28 + dy, 52, 30 + dy, 53, 24 + dy);
    cairo_curve_to(cr, 55, 27 + dy, 56, 20 + dy, kMidX, 16 + dy);
    cairo_curve_to(cr, 62, 20 + dy, 63, 27 + dy, 65, 24 + dy);
    cairo_curve_to(cr, 66, 30 + dy, 72, 28 + dy, 73, 38 + dy);
    cairo_close_path(cr);
    gold_fill(f, 16 + dy, 38 + dy);
    dot(f, kMidX, 29 + dy, 3, f.p.accent);
    dot(f, kMidX, 16 + dy, 2.3, kWhite);
    for (double x : {51.0, 67.0}) dot(f, x, 33 + dy, 1.6, f.p.accent);
}

void draw_cap(Bust& f, double dy = 0) {
    cairo_t* cr = f.cr();
    // A feather sweeping up from the cap's band.
    cairo_move_to(cr, 66, 33 + dy);
    cairo_curve_to(cr, 76, 20 + dy, 84, 12 + dy, 92, 6 + dy);
    cairo_curve_to(cr, 88, 16 + dy, 80, 28 + dy, 70, 37 + dy);
    cairo_close_path(cr);
    f.ink.fill(6 + dy, 37 + dy, kWhite, hex(0xd4d8de), true);
    f.ink.stroke(hex(0x8a919b), 0.8);
    // The cap and band come after the feather so that they cover its root and it seems tucked in.
    ellipse_path(cr, kMidX - 1, 34 + dy, 20, 7);
    f.ink.fill(27 + dy, 41 + dy, mix(f.p.accent, kWhite, 0.2), mix(f.p.accent, kInk, 0.3), true);
    f.ink.stroke(mix(f.p.accent, kInk, 0.5), 0.9);
    cairo_rectangle(cr, 42, 36 + dy, 34, 4);
    gold_fill(f, 36 + dy, 40 + dy);
}

// Picks the headwear by rank. A positive dy lowers it and a negative one raises it: cats pass 2
// and anime figures -7 to fit their different heads and hair.
void draw_headwear(Bust& f, double dy = 0) {
    switch (f.court) {
    case Court::king: draw_crown(f, dy); break;
    case Court::queen: draw_tiara(f, dy); break;
    case Court::jack: draw_cap(f, dy); break;
    }
}

// A wide-brimmed hat: the king's tall with a star on its band, the queen's with a flower, the jack's
// low and battered.
void draw_stetson(Bust& f) {
    cairo_t* cr = f.cr();
    const Rgba felt = f.court == Court::queen ? mix(f.p.accent, kWhite, 0.1)
                                              : f.court == Court::king ? hex(0x3a2414) : hex(0x8a5a32);
    // A smaller y is higher, so the king's hat rises 7 units above the others. The dent on top is
    // set relative to this value, but the base stays at y 36, so only the height of the hat
    // changes.
    const double crown_top = f.court == Court::king ? 12 : 19;
    cairo_move_to(cr, 44, 36);
    cairo_curve_to(cr, 43, 24, 46, crown_top, 52, crown_top + 2);
    cairo_curve_to(cr, 55, crown_top + 5, 63, crown_top + 5, 66, crown_top + 2);
    cairo_curve_to(cr, 72, crown_top, 75, 24, 74, 36);
    cairo_close_path(cr);
    f.ink.fill(crown_top, 36, mix(felt, kWhite, 0.18), mix(felt, kInk, 0.2), true);
    f.ink.stroke(mix(felt, kInk, 0.6), 0.9);
    // The brim curls up at both ends.
    cairo_move_to(cr, 22, 32);
    cairo_curve_to(cr, 30, 42, 88, 42, 96, 32);
    cairo_curve_to(cr, 92, 40, 80, 44, kMidX, 44);
    cairo_curve_to(cr, 38, 44, 26, 40, 22, 32);
    cairo_close_path(cr);
    f.ink.fill(32, 44, mix(felt, kWhite, 0.1), mix(felt, kInk, 0.3), true);
    f.ink.stroke(mix(felt, kInk, 0.6), 0.9);
    // The band goes on after the crown and brim, and the star or flower after the band, so the
    // ornament always lies on top.
    cairo_rectangle(cr, 44.5, 33, 29, 4);
    f.ink.fill(mix(f.p.robe, kInk, 0.2));
    if (f.court == Court::king) {
        draw_star(cr, kMidX, 35, 5, 2.2, 5);
        gold_fill(f, 30, 40);
    } else if (f.court == Court::queen) {
        dot(f, 68, 34, 3.2, hex(0xe84a6a));
        dot(f, 68, 34, 1.3, hex(0xffe08a));
    }
}

// ---- Cat ------------------------------------------------------------------------------------------

Rgba cat_fur(Bust& f) {
    switch (f.court) {
    case Court::king: return is_red(f.suit) ? hex(0xf0a050) : hex(0x8a8f99);
    case Court::queen: return is_red(f.suit) ? hex(0xfaf4ea) : hex(0x3a3a44);
    case Court::jack: return is_red(f.suit) ? hex(0xd9b08c) : hex(0x5c5f6a);
    }
    // Reached only by a Court value outside the three cases; it gives the function a result on
    // every path.
    return hex(0xf0a050);
}

// Ears come first so the round head covers their bases, and the features are then layered on top.
// Ear and head outlines share one colour mixed from the fur, so they suit pale and dark coats.
void draw_cat_head(Bust& f) {
    cairo_t* cr = f.cr();
    const Rgba fur = cat_fur(f);
    const Rgba line = mix(fur, kInk, 0.6);
    draw_neck(f, fur);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kMidX + side * 9, 40);
        cairo_line_to(cr, kMidX + side * 19, 26);
        cairo_line_to(cr, kMidX + side * 22, 48);
        cairo_close_path(cr);
        f.ink.fill(26, 48, mix(fur, kWhite, 0.15), fur, true);
        f.ink.stroke(line, 0.9);
        cairo_move_to(cr, kMidX + side * 12, 41);
        cairo_line_to(cr, kMidX + side * 18.5, 31);
        cairo_line_to(cr, kMidX + side * 19.5, 45);
        cairo_close_path(cr);
        f.ink.fill(hex(0xf5a6b8));
    }
    ellipse_path(cr, kMidX, 54, 20, 16);
    f.ink.fill(38, 70, mix(fur, kWhite, 0.2), fur, true);
    f.ink.stroke(line, 0.9);
    if (f.plain_details() && (f.court == Court::king)) {
        // Tabby stripes on the forehead.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, kMidX + i * 5, 39);
            cairo_line_to(cr, kMidX + i * 4, 45);
        }
        // The stripes are painted with cairo directly, so colour and width are set here and
        // nothing is taken from the ink.
        set_colour(cr, mix(fur, hex(0x8a4a10), 0.5));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // Muzzle, nose and mouth.
    ellipse_path(cr, kMidX - 4, 61, 5, 4);
    ellipse_path(cr, kMidX + 4, 61, 5, 4);
    f.ink.fill(mix(fur, kWhite, 0.65));
    cairo_move_to(cr, kMidX - 2.6, 57);
    cairo_line_to(cr, kMidX + 2.6, 57);
    cairo_line_to(cr, kMidX, 59.6);
    cairo_close_path(cr);
    f.ink.fill(hex(0xe8708a));
    cairo_move_to(cr, kMidX, 59.6);
    cairo_line_to(cr, kMidX, 62);
    cairo_move_to(cr, kMidX - 3.5, 63.5);
    cairo_curve_to(cr, kMidX - 2, 64.5, kMidX - 0.5, 63.5, kMidX, 62);
    cairo_curve_to(cr, kMidX + 0.5, 63.5, kMidX + 2, 64.5, kMidX + 3.5, 63.5);
    f.ink.stroke(line, 0.9);
    // Eyes: green almonds with slit pupils.
    for (int side : {-1, 1}) {
        const double ex = kMidX + side * 7.5;
        cairo_move_to(cr, ex - 4, 51);
        cairo_curve_to(cr, ex - 2, 47.5, ex + 2, 47.5, ex + 4, 51);
        cairo_curve_to(cr, ex + 2, 54.5, ex - 2, 54.5, ex - 4, 51);
        cairo_close_path(cr);
        f.ink.fill(47.5, 54.5, hex(0xc8f07a), hex(0x5aa82a), true);
        f.ink.stroke(kInk, 0.8);
        // A narrow ellipse, 0.9 by 2.8, makes the slit pupil. It needs the iris beneath it, and
        // the highlight goes on last.
        ellipse_path(cr, ex, 51, 0.9, 2.8);
        f.ink.fill(kInk);
        shine_dot(f, ex + 1.2, 49.8, 0.7);
    }
    cheeks(f, 12, 60, 4, 0.35);
    // Whiskers.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, kMidX + side * 8, 61 + i * 1.5);
            // The whiskers fan out: they start 1.5 apart at the muzzle but end 4 apart, at y 57,
            // 61 and 65. All six are drawn by the one stroke after the loops.
            cairo_line_to(cr, kMidX + side * 26, 57 + i * 4);
        }
    }
    f.ink.stroke(f.plain_details() ? hex(0x5a5050, 0.8) : line, 0.6);
}

// ---- Anime ----------------------------------------------------------------------------------------

void draw_anime_hair_back(Bust& f) {
    cairo_t* cr = f.cr();
    // The queen's hair runs to y 96, behind the robe that is drawn next. For the others it ends at
    // 66, above the robe; the side curves keep their control point at 80, so they dip just past 70
    // and turn up at the tips.
    const double length = f.court == Court::queen ? 96 : 66;
    cairo_move_to(cr, 40, 44);
    cairo_curve_to(cr, 34, 30, 46, 24, kMidX, 24);
    cairo_curve_to(cr, 72, 24, 84, 30, 78, 44);
    cairo_curve_to(cr, 82, 60, 84, 80, 86, length);
    cairo_line_to(cr, 32, length);
    cairo_curve_to(cr, 34, 80, 36, 60, 40, 44);
    cairo_close_path(cr);
    f.ink.fill(24, length, mix(f.p.hair, kWhite, 0.2), mix(f.p.hair, kInk, 0.3));
}

void draw_anime_head(Bust& f) {
    cairo_t* cr = f.cr();
    draw_neck(f, f.p.skin);
    // A soft face narrowing to a small chin.
    cairo_move_to(cr, 44, 44);
    cairo_curve_to(cr, 44, 30, 74, 30, 74, 44);
    cairo_curve_to(cr, 74, 56, 66, 67, kMidX, 70);
    cairo_curve_to(cr, 52, 67, 44, 56, 44, 44);
    cairo_close_path(cr);
    f.ink.fill(32, 70, mix(f.p.skin, kWhite, 0.25), f.p.skin, true);
    f.ink.stroke(f.p.skin_line, 0.8);
    // Large eyes with coloured irises and two highlights.
    for (int side : {-1, 1}) {
        const double ex = kMidX + side * 7;
        // Each eye is stacked from white to iris to pupil to highlights, so the order matters. The
        // lash line comes last to cover the top edge.
        ellipse_path(cr, ex, 52, 4.2, 5.6);
        f.ink.fill(kWhite, true);
        f.ink.stroke(kInk, 0.6);
        ellipse_path(cr, ex, 53, 3.4, 4.6);
        f.ink.fill(48, 57.6, mix(f.p.accent, kWhite, 0.1), mix(f.p.accent, kInk, 0.45));
        ellipse_path(cr, ex, 53.6, 1.5, 2);
        f.ink.fill(kInk);
        // These offsets are not multiplied by side: both eyes catch the light from the same
        // direction, while the lashes are mirrored.
        shine_dot(f, ex - 1.3, 50.6, 1.1);
        shine_dot(f, ex + 1.4, 55.2, 0.55);
        cairo_move_to(cr, ex - side * 4.6, 47.6);
        cairo_curve_to(cr, ex - side * 1.5, 45.6, ex + side * 2.5, 45.8, ex + side * 5.2, 48.2);
        f.ink.stroke(kInk, 1.4);
    }
    cheeks(f, 10, 60, 3.6, 0.55);
    cairo_move_to(cr, kMidX - 0.4, 58.5);
    cairo_line_to(cr, kMidX + 0.6, 59.5);
    f.ink.stroke(f.p.skin_line, 0.7);
    cairo_move_to(cr, kMidX - 2.2, 63.4);
    cairo_curve_to(cr, kMidX - 1, 64.6, kMidX + 1, 64.6, kMidX + 2.2, 63.4);
    f.ink.stroke(hex(0xc2404c), 1);
}

// A spiky fringe over the forehead.
void draw_anime_fringe(Bust& f) {
    cairo_t* cr = f.cr();
    cairo_move_to(cr, 40, 47);
    cairo_curve_to(cr, 36, 32, 46, 22, kMidX, 22);
    cairo_curve_to(cr, 72, 22, 82, 32, 78, 47);
    // The zigzag runs from right to left, continuing from the end of the hair's upper edge at (78,
    // 47) back to its start at (40, 47). Low points near 46 are the spikes and those near 38 the
    // gaps. Keep the x values falling, or the outline will cross itself.
    const double tips[][2] = {{74, 40}, {71, 47}, {66, 38}, {62, 46}, {58, 37}, {53, 45}, {49, 37}, {46, 46}, {43, 40}};
    for (const auto& t : tips) cairo_line_to(cr, t[0], t[1]);
    cairo_close_path(cr);
    f.ink.fill(22, 47, mix(f.p.hair, kWhite, 0.3), f.p.hair, true);
    f.ink.stroke(mix(f.p.hair, kInk, 0.5), 0.8);
    if (!f.plain_details()) return;
    cairo_move_to(cr, 48, 28);
    cairo_curve_to(cr, 54, 25, 62, 25, 68, 28);
    set_colour(cr, hex(0xffffff, 0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// ---- The whole figure -----------------------------------------------------------------------------

void draw_person(Bust& f) {
    if (f.court == Court::queen) draw_long_hair(f);
    draw_robe(f);
    draw_head(f);
    if (f.court != Court::king) draw_ruff(f);
    draw_top_hair(f);
    draw_face(f);
    if (f.style.court.shades) draw_shades(f);
    if (f.court == Court::king) draw_beard(f);
    draw_headwear(f);
}

// Follows draw_person's order, but all ranks wear the neckerchief instead of a ruff and the
// stetson instead of rank headwear. The hat still shows the rank by its height, colour and
// ornament.
void draw_cowboy(Bust& f) {
    if (f.court == Court::queen) draw_long_hair(f);
    draw_robe(f);
    draw_head(f);
    draw_bandana(f);
    if (f.court != Court::king) draw_top_hair(f);
    draw_face(f);
    if (f.court == Court::king) draw_moustache(f);
    draw_stetson(f);
}

void draw_cat(Bust& f) {
    draw_robe(f);
    draw_cat_head(f);
    if (f.court != Court::king) draw_ruff(f);
    // A cat's head starts at y 38, 3 lower than a person's, so the headwear is lowered by 2 to sit
    // on it.
    draw_headwear(f, 2);
}

// Hair is split into two layers: the back goes behind robe and face, the fringe over the forehead
// after the face. The fringe rises to y 22, so the headwear is lifted by 7 to stand on the hair.
void draw_anime(Bust& f) {
    draw_anime_hair_back(f);
    draw_robe(f);
    draw_anime_head(f);
    if (f.court != Court::king) draw_ruff(f);
    draw_anime_fringe(f);
    draw_headwear(f, -7);
}

} // namespace

void draw_court_figure(cairo_t* cr, Ink& ink, const ThemeStyle& style, int number, Suit suit, double x, double y,
                       double width, double height) {
    // number must be 11, 12 or 13. The cast does not check it, and palette_for and draw_held_item
    // use it less 11 as an array index.
    const Court court = static_cast<Court>(number);
    Bust f{ink, style, court, suit, palette_for(style.court, court, suit)};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Width and height scale separately, so a frame that is not in the ratio 118 : 133 stretches
    // the figure. A frame of 59 x 66.5 halves both directions.
    cairo_scale(cr, width / kDesignW, height / kDesignH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw_backdrop(f);
    // From here on, y values land 9 units lower in the frame: the crown's peak at 11 appears at
    // 20. The backdrop has already been drawn and does not move.
    cairo_translate(cr, 0, kFigureDrop);
    draw_held_item(f);
    switch (style.court.figure) {
    case Figure::human: draw_person(f); break;
    case Figure::cowboy: draw_cowboy(f); break;
    case Figure::cat: draw_cat(f); break;
    case Figure::anime: draw_anime(f); break;
    }
    draw_emblem(f);
    // The optional hook runs last, before the restore, so it draws over the emblem in the figure's
    // shifted design space. The scenery hook, by contrast, works in the unshifted one.
    if (style.court.adorn) style.court.adorn(cr, ink, style, number, suit);
    // Undoes the offset, scale and line settings, so the caller's context is back as it was for
    // the next drawing.
    cairo_restore(cr);
}

// Gives callers the design size, so they can choose a court frame with matching proportions and
// keep the figure undistorted.
double court_design_width() { return kDesignW; }
double court_design_height() { return kDesignH; }

} // namespace kl::art
