/*
 * Supplies the drawing helpers that card art is composed from: noise texture, outlines, finished
 * flowers, scattering and card panels. The functions ending in _path only add to the current cairo
 * path and leave filling or stroking to the caller, while the paint functions put down finished
 * colour. Shapes are built around the origin under a saved transform, which is undone before
 * returning; the path survives this because cairo does not keep it in the saved state. Randomness
 * comes from seeds passed in, so a picture depends only on its arguments.
 */
#include "assets/generator/art_kit.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/card_art.hpp"

namespace kl::art {

// The two extra grid points guarantee a right and lower neighbour for any pixel. A width of 100
// with cells of 32 gives 100 / 32 + 2 = 5 columns; pixel 99 lies between columns 3 and 4. The cell
// size must not be zero.
ValueNoise::ValueNoise(int width, int height, int cell, uint64_t seed)
    : m_cell(cell), m_columns(width / cell + 2), m_rows(height / cell + 2) {
    Noise noise(seed);
    m_values.resize(static_cast<size_t>(m_columns) * m_rows);
    for (double& v : m_values) v = noise.signed_unit();
}

double ValueNoise::at(double x, double y) const {
    // This curve is flat at 0 and 1, so the blend has no visible crease where one cell meets the
    // next; 0.25 becomes about 0.156.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // Stopping just short of the last column keeps ix + 1 inside the grid: with 5 columns fx is at
    // most 3.999, so ix is at most 3.
    const double fx = std::clamp(x / m_cell, 0.0, m_columns - 1.001);
    const double fy = std::clamp(y / m_cell, 0.0, m_rows - 1.001);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(fx - ix), ty = smooth(fy - iy);
    const double top = lerp(value(ix, iy), value(ix + 1, iy), tx);
    const double bottom = lerp(value(ix, iy + 1), value(ix + 1, iy + 1), tx);
    return lerp(top, bottom, ty);
}

double ValueNoise::value(int x, int y) const {
    x = std::clamp(x, 0, m_columns - 1);
    y = std::clamp(y, 0, m_rows - 1);
    return m_values[static_cast<size_t>(y) * m_columns + x];
}

void add_texture(cairo_surface_t* surface, const Texture& t) {
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
    // without them pending drawing or cached copies could disagree with the memory changed here.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Three layers of noise, each with a seed derived from the one given, so they do not repeat
    // each other's pattern.
    const ValueNoise coarse(width, height, t.coarse_cell, t.seed);
    const ValueNoise fine(width, height, t.fine_cell, t.seed * 2 + 1);
    Noise grain(t.seed * 3 + 4);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride in bytes, which cairo may make longer than the pixels of
        // a row need.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // One factor around 1 serves all three colour channels, so the texture changes
            // brightness and hardly touches the hue. The grain is drawn once per pixel in row
            // order; another order would give another picture.
            const double shade = 1.0 + t.coarse * coarse.at(x, y) + t.fine * fine.at(x, y) + t.grain * grain.signed_unit();
            const uint32_t alpha = row[x] >> 24;
            uint32_t out = row[x] & 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                // ARGB32 stores colours already multiplied by alpha, so no channel may exceed it:
                // with alpha 128, a channel of 120 brightened by 1.1 gives 132 and is cut to 128.
                // Other formats use the full 255.
                const long limit = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 ? alpha : 255;
                const double v = ((row[x] >> (8 * c)) & 0xff) * shade;
                out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0l, limit)) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void vignette(cairo_t* cr, double w, double h, double strength) {
    // Darkening starts at 0.3 of the shorter side and reaches full strength at half the diagonal,
    // exactly in the corners. For 300 by 400 that is from radius 90 to 250.
    PatternPtr g(cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::hypot(w, h) / 2));
    add_stop(g.get(), 0, hex(0x000000, 0));
    add_stop(g.get(), 1, hex(0x000000, strength));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

// A unit circle drawn under a scale. The scale is undone before the caller strokes, so the line
// keeps an even width. Neither radius may be zero, as cairo refuses such a matrix and puts the
// context into an error state.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts straight up and alternates between the two radii; five points make ten corners,
        // 36 degrees apart.
        const double a = -M_PI / 2 + turn + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void blossom_path(cairo_t* cr, double cx, double cy, double r, double turn) {
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2 * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -r * 0.55, -r * 0.35, -r * 0.5, -r * 0.95, -r * 0.12, -r);
        // The petal's tip dips from r back to 0.86 r in the middle, which makes the notch.
        cairo_line_to(cr, 0, -r * 0.86);
        cairo_line_to(cr, r * 0.12, -r);
        cairo_curve_to(cr, r * 0.5, -r * 0.95, r * 0.55, -r * 0.35, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
}

void paw_path(cairo_t* cr, double cx, double cy, double size, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0.02);
    cairo_curve_to(cr, 0.28, 0.02, 0.4, 0.3, 0.3, 0.42);
    cairo_curve_to(cr, 0.2, 0.52, 0.08, 0.44, 0, 0.44);
    cairo_curve_to(cr, -0.08, 0.44, -0.2, 0.52, -0.3, 0.42);
    cairo_curve_to(cr, -0.4, 0.3, -0.28, 0.02, 0, 0.02);
    cairo_close_path(cr);
    const double toes[4][2] = {{-0.36, -0.08}, {-0.13, -0.3}, {0.13, -0.3}, {0.36, -0.08}};
    for (const auto& t : toes) ellipse_path(cr, t[0], t[1], 0.12, 0.15);
    cairo_restore(cr);
}

void maple_leaf_path(cairo_t* cr, double cx, double cy, double size, double turn) {
    struct Lobe {
        double angle, length, half_width;
    };
    // Angles from straight up, clockwise; the top lobe longest, the lowest pair short.
    static constexpr Lobe kLobes[] = {{0, 0.56, 0.8}, {1.0, 0.5, 0.75}, {-1.0, 0.5, 0.75},
                                      {2.1, 0.3, 0.6}, {-2.1, 0.3, 0.6}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size, size);
    // Moves the leaf's centre down so that leaf and stalk together balance around cx, cy: the tip
    // lies 0.44 above it and the stalk's end 0.48 below, in units of size.
    cairo_translate(cr, 0, 0.12);
    cairo_new_sub_path(cr);
    constexpr int kSteps = 240;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = -M_PI + 2 * M_PI * i / kSteps;
        double r = 0.16;
        for (const Lobe& l : kLobes) {
            // remainder gives the shorter way round the circle, so a lobe also counts across the
            // seam at plus or minus pi. For a = -3.0 and a lobe at 2.1 the distance is 1.18, not
            // 5.1.
            const double d = std::abs(std::remainder(a - l.angle, 2 * M_PI));
            // A lobe falls in a straight line from its length to the base radius 0.16; where lobes
            // overlap the longer reach wins. Halfway down the top lobe, at d = 0.4, the radius is
            // 0.36.
            if (d < l.half_width) r = std::max(r, l.length * (1 - d / l.half_width) + 0.16 * (d / l.half_width));
        }
        r *= 1 + 0.06 * std::abs(std::sin(a * 16)); // the teeth
        const double x = r * std::sin(a), y = -r * std::cos(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The stalk.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.015, 0);
    cairo_line_to(cr, 0.015, 0);
    cairo_line_to(cr, 0.02, 0.36);
    cairo_line_to(cr, -0.02, 0.36);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void paint_rose(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    constexpr int kLayers = 5;
    for (int layer = 0; layer < kLayers; ++layer) {
        // Layers are painted from the outside in, each over the last, at 1, 0.82, 0.64, 0.46 and
        // 0.28 of the radius, while the tone moves from 15 to 85 percent of the way to dark.
        const double rr = r * (1 - layer * 0.18);
        const int petals = layer == kLayers - 1 ? 3 : 5;
        const Rgba tone = mix(light, dark, 0.15 + 0.7 * layer / (kLayers - 1.0));
        for (int p = 0; p < petals; ++p) {
            // The turn of 0.63 between layers is about half the spacing of five petals, so each
            // petal covers a gap in the layer beneath.
            const double a = layer * 0.63 + p * 2 * M_PI / petals;
            cairo_save(cr);
            cairo_rotate(cr, a);
            cairo_new_path(cr);
            cairo_move_to(cr, -rr * 0.62, -rr * 0.1);
            cairo_curve_to(cr, -rr * 0.66, -rr * 0.86, rr * 0.66, -rr * 0.86, rr * 0.62, -rr * 0.1);
            cairo_curve_to(cr, rr * 0.3, rr * 0.12, -rr * 0.3, rr * 0.12, -rr * 0.62, -rr * 0.1);
            cairo_close_path(cr);
            PatternPtr g(cairo_pattern_create_linear(0, -rr * 0.8, 0, 0));
            add_stop(g.get(), 0, mix(tone, hex(0xffffff), 0.18));
            add_stop(g.get(), 1, mix(tone, dark, 0.35));
            cairo_set_source(cr, g.get());
            cairo_fill_preserve(cr);
            set_colour(cr, with_alpha(mix(dark, hex(0x000000), 0.3), 0.5));
            cairo_set_line_width(cr, std::max(0.6, r * 0.025));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // The tight bud in the middle.
    cairo_new_path(cr);
    // Two full turns of a spiral that starts at 0.2 r and narrows to almost nothing.
    for (double t = 0; t < 4 * M_PI; t += 0.15) {
        const double rr = r * 0.2 * (1 - t / (4 * M_PI));
        const double x = rr * std::cos(t), y = rr * std::sin(t);
        if (t == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    set_colour(cr, with_alpha(mix(dark, hex(0x000000), 0.35), 0.8));
    cairo_set_line_width(cr, std::max(0.6, r * 0.04));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paint_sunflower(cairo_t* cr, double cx, double cy, double r, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int ring = 0; ring < 2; ++ring) {
        constexpr int kPetals = 16;
        for (int i = 0; i < kPetals; ++i) {
            // The second ring is turned by half a petal, 11.25 degrees, to fill the gaps of the
            // first. Only the petals take the turn; the disc's off-centre highlight stays at the
            // upper left.
            const double a = turn + (i + ring * 0.5) * 2 * M_PI / kPetals;
            cairo_save(cr);
            cairo_rotate(cr, a);
            cairo_new_path(cr);
            cairo_move_to(cr, r * 0.35, 0);
            cairo_curve_to(cr, r * 0.55, -r * 0.17, r * 0.9, -r * 0.12, r * (ring ? 0.95 : 1.0), 0);
            cairo_curve_to(cr, r * 0.9, r * 0.12, r * 0.55, r * 0.17, r * 0.35, 0);
            cairo_close_path(cr);
            PatternPtr g(cairo_pattern_create_linear(r * 0.35, 0, r, 0));
            add_stop(g.get(), 0, ring ? hex(0xf0a000) : hex(0xf7b500));
            add_stop(g.get(), 1, ring ? hex(0xffd23a) : hex(0xffe066));
            cairo_set_source(cr, g.get());
            cairo_fill_preserve(cr);
            set_colour(cr, hex(0xb06a00, 0.5));
            cairo_set_line_width(cr, std::max(0.5, r * 0.015));
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.42, 0, 2 * M_PI);
    PatternPtr disc(cairo_pattern_create_radial(-r * 0.1, -r * 0.1, 0, 0, 0, r * 0.42));
    add_stop(disc.get(), 0, hex(0x8a5a24));
    add_stop(disc.get(), 1, hex(0x3a200c));
    cairo_set_source(cr, disc.get());
    cairo_fill(cr);
    // Seeds on the golden angle's spiral.
    const double golden = M_PI * (3 - std::sqrt(5.0));
    for (int i = 1; i < 90; ++i) {
        // The square root spaces the seeds evenly over the area instead of crowding them in the
        // middle, and the last one stays within 0.4 r, inside the disc.
        const double rr = r * 0.4 * std::sqrt(i / 90.0);
        const double a = i * golden;
        cairo_arc(cr, rr * std::cos(a), rr * std::sin(a), std::max(0.4, r * 0.018), 0, 2 * M_PI);
        cairo_close_path(cr);
    }
    set_colour(cr, hex(0xc89a50, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

void scatter(double w, double h, int count, uint64_t seed,
             const std::function<void(double x, double y, double scale, double turn, int n)>& place) {
    Noise noise(seed);
    // Chooses the grid so that cells come out nearly square: 12 items on 400 by 300 give sqrt(16)
    // = 4 columns and 3 rows. The row count is rounded up, so every item has a cell.
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(count * w / h))));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const double cw = w / columns, ch = h / rows;
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns && n < count; ++c, ++n) {
            const double shift = (r % 2) * cw / 2;
            // The calls to noise run in a fixed order, x, y, scale, turn. Adding or moving one
            // changes every later placement for the same seed.
            const double x = c * cw + shift + cw * (0.5 + 0.35 * noise.signed_unit());
            const double y = r * ch + ch * (0.5 + 0.35 * noise.signed_unit());
            const double scale = 0.75 + 0.5 * noise.unit();
            const double turn = noise.signed_unit() * M_PI;
            // Odd rows are shifted by half a cell and may pass the right edge; such items come
            // back in at the left. Adding w first keeps the argument of fmod positive.
            place(std::fmod(x + w, w), y, scale, turn, n);
        }
    }
}

void neon_stroke(cairo_t* cr, const Rgba& colour, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Width and alpha of each pass: wide and faint first, narrow and strong last, which builds the
    // glow. The strokes preserve the path, and the thin whitish core at the end uses it up. Round
    // caps and joins stay set afterwards.
    const double passes[][2] = {{7, 0.05}, {4.5, 0.08}, {3, 0.14}, {1.9, 0.3}, {1, 0.95}};
    for (const auto& p : passes) {
        set_colour(cr, with_alpha(colour, p[1] * colour.a));
        cairo_set_line_width(cr, width * p[0]);
        cairo_stroke_preserve(cr);
    }
    set_colour(cr, with_alpha(mix(colour, hex(0xffffff), 0.65), colour.a));
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke(cr);
}

void with_opacity(cairo_t* cr, double alpha, const std::function<void()>& draw) {
    // Drawing goes into a group that is faded as a whole, so overlapping shapes inside it do not
    // show through each other. draw must leave its saves and restores balanced.
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void card_edge(cairo_t* cr, const Rgba& fill, const Rgba& line) {
    draw_card_outline_path(cr, 0.5);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, line);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void back_panel_path(cairo_t* cr, double inset, double radius) {
    rounded_rect(cr, inset, inset, CardSize::width - 2 * inset, CardSize::height - 2 * inset, radius);
}

void back_panel(cairo_t* cr, double inset, double radius, const Rgba& centre, const Rgba& edge) {
    const double cx = CardSize::width / 2.0, cy = CardSize::height / 2.0;
    back_panel_path(cr, inset, radius);
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 6, cx, cy, CardSize::height * 0.62));
    add_stop(g.get(), 0, centre);
    add_stop(g.get(), 1, edge);
    cairo_set_source(cr, g.get());
    // The path is kept on purpose, so the caller can stroke the panel's border or clip to it.
    cairo_fill_preserve(cr);
}

void fill_outlined(cairo_t* cr, const Rgba& fill, const Rgba& line, double width) {
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, const Rgba& fill, const Rgba& line, double width) {
    // Drops any leftover path; otherwise the arc would be joined to its last point by a line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill_outlined(cr, fill, line, width);
}

} // namespace kl::art
