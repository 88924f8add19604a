// Art of the rewarded videos: the free-coins icon (a coin stack with a play badge), the loading spinner,
// and the parts of the desktop's stand-in video: a night-sky scene with soft lights, turning rays, a big
// coin and the close cross.
#include "assets/generator/services_art.hpp"

#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/ui_art.hpp"

namespace kl::art {

namespace {

using namespace asset_names;

// Paints six single-frame pictures with cairo, from gradients and simple shapes. The entry
// function at the end pairs an asset name and a canvas size with a callback, and the callback runs
// one of the painters above it. The gradient helpers only choose the source and the star helper
// only lays a path, so their callers must still fill or paint. The state the painters share is the
// cairo context: its path and source carry over between calls, and later shapes cover earlier
// ones.
constexpr Rgba kWhite = hex(0xffffff);

// The end points are in the user space current at the call, so under a scale the gradient is
// scaled too. Cairo keeps its own reference to the pattern, which lets the local one go on return.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<std::pair<double, Rgba>> stops) {
    PatternPtr g(cairo_pattern_create_linear(x0, y0, x1, y1));
    for (const auto& [t, c] : stops) add_stop(g.get(), t, c);
    cairo_set_source(cr, g.get());
}

// Past radius r the last stop's colour continues, so an outer stop with alpha 0 lets a caller
// paint the whole canvas and leave only a round glow.
void radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, Rgba>> stops) {
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    for (const auto& [t, c] : stops) add_stop(g.get(), t, c);
    cairo_set_source(cr, g.get());
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up, as y grows downwards: even points lie on the outer
        // radius, odd ones on the inner, giving five tips.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

// A coin seen from the front, radius r, with its rim, inner disc and stamped star.
void coin_face(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    linear(cr, 0, cy - r, 0, cy + r, {{0, kCoinGoldLight}, {0.45, kCoinGold}, {1, kCoinGoldDark}});
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    // The gradient runs dark to light, the reverse of the rim's, so the ring looks sunken.
    linear(cr, 0, cy - r, 0, cy + r, {{0, kCoinGoldDark}, {1, kCoinGoldLight}});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.64, 0, 2 * M_PI);
    linear(cr, 0, cy - r, 0, cy + r, {{0, kCoinGold}, {1, hex(0xe9a91c)}});
    cairo_fill(cr);
    star_path(cr, cx, cy, r * 0.42, r * 0.18);
    set_colour(cr, hex(0xfff6c8, 0.95));
    cairo_fill(cr);
}

// A coin lying flat, seen from above at a slant: an ellipse with its edge below.
void coin_flat(cairo_t* cr, double cx, double cy, double rx, double ry, double edge) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    // The scale also shrinks this offset, so it is enlarged first. With rx 52, ry 20 and edge 10
    // it is 26 here and 10 on the canvas.
    cairo_arc(cr, 0, edge * rx / ry, rx, 0, 2 * M_PI);
    set_colour(cr, kCoinGoldEdge);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    linear(cr, -rx, 0, rx, 0, {{0, kCoinGoldDark}, {0.4, kCoinGoldLight}, {1, kCoinGold}});
    cairo_fill_preserve(cr);
    set_colour(cr, kCoinGoldEdge);
    cairo_set_line_width(cr, rx * 0.06);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, rx * 0.68, 0, 2 * M_PI);
    set_colour(cr, with_alpha(kCoinGoldDark, 0.35));
    cairo_set_line_width(cr, rx * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The free-coins icon: a stack of coins, a standing coin, and a play badge in front.
void draw_free_coins_icon(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // Soft glow behind.
    radial(cr, cx, h * 0.5, w * 0.5, {{0, hex(0xfff3b0, 0.55)}, {1, hex(0xffe066, 0)}});
    cairo_paint(cr);
    // Drawn from the bottom up so that a higher coin covers the one below; at height 170 the
    // centres are at 136, 120.7, 105.4 and 90.1.
    for (int i = 0; i < 4; ++i) coin_flat(cr, cx - w * 0.12, h * (0.8 - i * 0.09), w * 0.26, w * 0.1, w * 0.05);
    coin_face(cr, cx + w * 0.14, h * 0.42, w * 0.24);
    // The play badge.
    const double bx = cx - w * 0.2, by = h * 0.36, br = w * 0.17;
    cairo_arc(cr, bx, by + br * 0.08, br, 0, 2 * M_PI);
    set_colour(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    linear(cr, 0, by - br, 0, by + br, {{0, hex(0xff6b6b)}, {1, hex(0xc81e3a)}});
    cairo_fill_preserve(cr);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, br * 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, bx - br * 0.32, by - br * 0.45);
    cairo_line_to(cr, bx + br * 0.5, by);
    cairo_line_to(cr, bx - br * 0.32, by + br * 0.45);
    cairo_close_path(cr);
    set_colour(cr, kWhite);
    cairo_fill(cr);
}

// Twelve dots on a ring, fading round it, so that turning it reads as loading.
void draw_spinner(cairo_t* cr, double side) {
    const double c = side / 2, ring = side * 0.36, dot = side * 0.085;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Dividing by 11, the last index, takes the dots from 0.55 of full size to exactly full
        // size; the alpha below climbs likewise from 0.15 to 1.
        cairo_arc(cr, c + std::cos(a) * ring, c + std::sin(a) * ring, dot * (0.55 + 0.45 * i / 11.0), 0, 2 * M_PI);
        set_colour(cr, with_alpha(kWhite, 0.15 + 0.85 * i / 11.0));
        cairo_fill(cr);
    }
}

void draw_scene(cairo_t* cr, double w, double h) {
    linear(cr, 0, 0, 0, h, {{0, hex(0x1b0f4a)}, {0.55, hex(0x4b1a7a)}, {1, hex(0xc2386f)}});
    cairo_paint(cr);
    // Soft lights drifting in the sky.
    struct Light {
        // Centre as fractions of width and height, radius as a fraction of the width alone so the
        // light stays round, and alpha at the centre.
        double x, y, r, a;
    };
    const Light lights[] = {{0.15, 0.2, 0.12, 0.25}, {0.82, 0.14, 0.09, 0.3}, {0.7, 0.62, 0.16, 0.18},
                            {0.25, 0.75, 0.1, 0.22}, {0.5, 0.35, 0.22, 0.12}, {0.9, 0.85, 0.12, 0.2}};
    for (const Light& l : lights) {
        radial(cr, l.x * w, l.y * h, l.r * w, {{0, hex(0xffd1f0, l.a)}, {1, hex(0xffd1f0, 0)}});
        cairo_paint(cr);
    }
    // Small stars.
    for (int i = 0; i < 60; ++i) {
        // The remainders scatter the stars without a random source, so the picture is the same on
        // every run. On 1024 by 1280, star 1 lands near (294, 122); y stays in the upper 70
        // percent.
        const double x = std::fmod(i * 0.618034 * w * 3.7, w), y = std::fmod(i * 0.414214 * h * 5.3, h * 0.7);
        cairo_arc(cr, x, y, 1.5 + (i % 3), 0, 2 * M_PI);
        set_colour(cr, with_alpha(kWhite, 0.35 + 0.15 * (i % 4)));
        cairo_fill(cr);
    }
    // Hills at the bottom.
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.45, h * 0.86, w * 0.6, h * 0.83);
    // The control points on either side of the join give nearly the same slope, so the two curves
    // read as one ridge.
    cairo_curve_to(cr, w * 0.78, h * 0.8, w * 0.9, h * 0.86, w, h * 0.82);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    linear(cr, 0, h * 0.8, 0, h, {{0, hex(0x2a0f45)}, {1, hex(0x12061f)}});
    cairo_fill(cr);
}

void draw_rays(cairo_t* cr, double side) {
    const double c = side / 2;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, c, c);
        // The wedge fills half of its 22.5-degree step, leaving an equal gap. The wedges gather in
        // one path, so a single fill colours them all.
        cairo_arc(cr, c, c, c, a, a + M_PI / 16);
        cairo_close_path(cr);
    }
    // Alpha reaches 0 at the wedges' outer radius, so the rays fade out with no visible rim.
    radial(cr, c, c, c, {{0, hex(0xfff6c8, 0.9)}, {0.5, hex(0xffe38a, 0.45)}, {1, hex(0xffe38a, 0)}});
    cairo_fill(cr);
}

void draw_close(cairo_t* cr, double side) {
    const double c = side / 2;
    // The inset leaves room for the outline: at side 110 the radius is 51 and the 4-pixel stroke
    // reaches 53 of the 55 available.
    cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
    set_colour(cr, hex(0x000000, 0.55));
    cairo_fill_preserve(cr);
    set_colour(cr, with_alpha(kWhite, 0.85));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, side * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = side * 0.18;
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
    set_colour(cr, kWhite);
    cairo_stroke(cr);
}

} // namespace

// The sizes given to the painters repeat the canvas sizes, so change both together. The video coin
// has radius 150 and a 12-pixel rim stroke, reaching 156 of the 160 from centre to edge.
void add_services_art(AssetWriter& out) {
    add_single_frame(out, kFreeCoinsIcon, 200, 170, [](cairo_t* cr) { draw_free_coins_icon(cr, 200, 170); });
    add_single_frame(out, kVideoSpinner, 96, 96, [](cairo_t* cr) { draw_spinner(cr, 96); });
    add_single_frame(out, kVideoScene, 1024, 1280, [](cairo_t* cr) { draw_scene(cr, 1024, 1280); });
    add_single_frame(out, kVideoRays, 512, 512, [](cairo_t* cr) { draw_rays(cr, 512); });
    add_single_frame(out, kVideoCoin, 320, 320, [](cairo_t* cr) { coin_face(cr, 160, 160, 150); });
    add_single_frame(out, kVideoClose, 110, 110, [](cairo_t* cr) { draw_close(cr, 110); });
}

} // namespace kl::art
