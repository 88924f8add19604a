#include "assets/generator/table_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/noise.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr int kSymbolSide = 50;
constexpr int kMarkerSide = 96;

// Smooth value noise over a lattice of the given cell size, values in [-1, 1].
class ValueNoise {
public:
    ValueNoise(int width, int height, int cell, uint64_t seed)
        : m_cell(cell), m_columns(width / cell + 2), m_rows(height / cell + 2) {
        Noise noise(seed);
        m_values.resize(static_cast<size_t>(m_columns) * m_rows);
        for (double& v : m_values) v = noise.signed_unit();
    }

    double at(int x, int y) const {
        const double fx = static_cast<double>(x) / m_cell;
        const double fy = static_cast<double>(y) / m_cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = smooth(fx - ix), ty = smooth(fy - iy);
        const double top = lerp(value(ix, iy), value(ix + 1, iy), tx);
        const double bottom = lerp(value(ix, iy + 1), value(ix + 1, iy + 1), tx);
        return lerp(top, bottom, ty);
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double value(int x, int y) const { return m_values[static_cast<size_t>(y) * m_columns + x]; }

    int m_cell, m_columns, m_rows;
    std::vector<double> m_values;
};

// Mottling at two scales plus a fine grain, applied to the painted gradient.
void add_felt_texture(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const ValueNoise coarse(width, height, 180, 11);
    const ValueNoise fine(width, height, 14, 23);
    Noise grain(37);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const double shade = 1.0 + 0.035 * coarse.at(x, y) + 0.018 * fine.at(x, y) + 0.012 * grain.signed_unit();
            uint32_t out = row[x] & 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const double v = ((row[x] >> (8 * c)) & 0xff) * shade;
                out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0l, 255l)) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

void draw_marker_x(cairo_t* cr) {
    const double c = kMarkerSide / 2.0, r = 27;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    set_colour(cr, hex(0xffffff));
    cairo_move_to(cr, c - r, c - r);
    cairo_line_to(cr, c + r, c + r);
    cairo_move_to(cr, c + r, c - r);
    cairo_line_to(cr, c - r, c + r);
    cairo_stroke(cr);
}

void draw_marker_o(cairo_t* cr) {
    const double c = kMarkerSide / 2.0;
    cairo_set_line_width(cr, 11);
    set_colour(cr, hex(0xffffff));
    cairo_arc(cr, c, c, 31, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void draw_symbol(cairo_t* cr, int suit_index) {
    const Suit suit = static_cast<Suit>(suit_index);
    const double c = kSymbolSide / 2.0;
    // A white rim keeps the dark suits visible on the felt.
    cairo_new_path(cr);
    suit_path(cr, suit, c, c, kSymbolSide - 10);
    set_colour(cr, hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    fill_suit_shaded(cr, suit, c, c, kSymbolSide - 10);
}

void draw_glow(cairo_t* cr, double side) {
    const double c = side / 2;
    PatternPtr g(cairo_pattern_create_radial(c, c, 0, c, c, c));
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        add_stop(g.get(), t, hex(0xffffff, std::exp(-4.5 * t * t) * (1 - t)));
    }
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

} // namespace

void paint_felt(cairo_surface_t* surface) {
    ContextPtr cr = make_context(surface);
    const double cx = kBackgroundWidth / 2.0, cy = kBackgroundHeight * 0.42;
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 40, cx, cy, kBackgroundHeight * 0.78));
    add_stop(g.get(), 0, hex(0x2f9250));
    add_stop(g.get(), 0.55, hex(0x1f723c));
    add_stop(g.get(), 1, hex(0x0c4322));
    cairo_set_source(cr.get(), g.get());
    cairo_paint(cr.get());
    cr.reset();
    add_felt_texture(surface);
}

void add_background(AssetWriter& out) {
    SpriteSheet sheet(1, 1, kBackgroundWidth, kBackgroundHeight, CAIRO_FORMAT_RGB24);
    paint_felt(sheet.surface());
    out.add_sprite(asset_names::kBackgroundMain, sheet);
}

void add_vegas_markers(AssetWriter& out) {
    add_single_frame(out, asset_names::kVegasMarkerX, kMarkerSide, kMarkerSide, draw_marker_x);
    add_single_frame(out, asset_names::kVegasMarkerO, kMarkerSide, kMarkerSide, draw_marker_o);
}

void add_card_symbols(AssetWriter& out) {
    SpriteSheet sheet(4, 4, kSymbolSide, kSymbolSide);
    sheet.draw_frames([](cairo_t* cr, int n) { draw_symbol(cr, n); });
    out.add_sprite(asset_names::kCardSymbolMain, sheet);
}

void add_engine_helpers(AssetWriter& out) {
    add_single_frame(out, asset_names::kPixel, 4, 4, [](cairo_t* cr) {
        set_colour(cr, hex(0xffffff));
        cairo_paint(cr);
    });
    add_single_frame(out, asset_names::kGlow, 128, 128, [](cairo_t* cr) { draw_glow(cr, 128); });
}

} // namespace kl::art
