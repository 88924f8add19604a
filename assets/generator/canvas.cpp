/*
 * Cairo helpers for drawing generated art and storing it: colours, gradients, paths, text, sprite
 * sheets, blur and PNG output. A SpriteSheet owns one image surface; draw_frames hands a callback
 * one clipped cell at a time, after which blur_surface may rework the pixels and write_png can
 * store them. Both of these read cairo's 32-bit pixels directly, so drawing must be flushed before
 * they read and marked dirty after a change. Surfaces, contexts and patterns are held by owning
 * pointers that release them at the end of their scope. Text helpers share one mutex, because
 * themes are drawn on several threads.
 */
#include "assets/generator/canvas.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kl::art {

// Blends alpha along with the colour and does not limit t: 0 gives a, 1 gives b, and values
// outside that range extrapolate.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba with_alpha(const Rgba& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

void set_colour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void add_stop(cairo_pattern_t* pattern, double offset, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

void fill_linear(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgba>> stops) {
    PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y1));
    for (const auto& [t, c] : stops) add_stop(g.get(), t, c);
    // The context takes its own reference to the pattern, so the gradient stays usable as the
    // source after g releases its own.
    cairo_set_source(cr, g.get());
}

void fill_radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, Rgba>> stops) {
    PatternPtr g(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    for (const auto& [t, c] : stops) add_stop(g.get(), t, c);
    cairo_set_source(cr, g.get());
}

SurfacePtr make_surface(int width, int height, cairo_format_t format) {
    return SurfacePtr(cairo_image_surface_create(format, width, height));
}

ContextPtr make_context(cairo_surface_t* surface) { return ContextPtr(cairo_create(surface)); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap, so a 20 x 10 box
    // asked for radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would join an existing current point to the first arc with a
    // line. Earlier sub-paths are kept, so shapes can be combined.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners lie 36 degrees apart, alternating outer and inner. Since y grows downwards,
        // starting at -90 degrees puts the first point at the top.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

std::mutex& font_lock() {
    // The mutex is created once, on first use, even when threads race for it. It is not recursive:
    // a caller already holding it must not call the text helpers below, which lock it themselves.
    static std::mutex lock;
    return lock;
}

namespace {

void select_font(cairo_t* cr, const char* family, Weight weight, double size) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

} // namespace

void text_ink_size(cairo_t* cr, const std::string& text, const char* family, Weight weight, double size,
                   double& width, double& height) {
    const std::lock_guard<std::mutex> hold(font_lock());
    select_font(cr, family, weight, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    width = ext.width;
    height = ext.height;
}

double draw_text_centred(cairo_t* cr, const std::string& text, const char* family, Weight weight, double size,
                         double cx, double top, const Rgba& colour) {
    const std::lock_guard<std::mutex> hold(font_lock());
    select_font(cr, family, weight, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The bearings lead from the text origin to the ink's top-left corner, so subtracting them
    // places the ink itself. With cx 72, ink width 40 and x bearing 3, the origin is 49 and the
    // ink runs from 52 to 92.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, top - ext.y_bearing);
    set_colour(cr, colour);
    cairo_show_text(cr, text.c_str());
    // cairo_show_text leaves a current point after the last glyph; clearing it keeps the next path
    // from starting there.
    cairo_new_path(cr);
    return ext.width;
}

SpriteSheet::SpriteSheet(int frames, int columns, int cell_width, int cell_height, cairo_format_t format)
    : m_frames(frames), m_columns(columns), m_cell_width(cell_width), m_cell_height(cell_height) {
    // Rounds up so a partly filled last row gets space: 52 frames in 13 columns need 4 rows, 53
    // need 5. Columns must not be zero.
    const int rows = (frames + columns - 1) / columns;
    m_surface = make_surface(columns * cell_width, rows * cell_height, format);
}

void SpriteSheet::draw_frames(const std::function<void(cairo_t*, int)>& draw) {
    ContextPtr cr = make_context(m_surface.get());
    for (int n = 0; n < m_frames; ++n) {
        // Each frame starts from the saved state; otherwise offsets would add up and clips would
        // intersect down to nothing.
        cairo_save(cr.get());
        cairo_translate(cr.get(), (n % m_columns) * m_cell_width, (n / m_columns) * m_cell_height);
        cairo_rectangle(cr.get(), 0, 0, m_cell_width, m_cell_height);
        cairo_clip(cr.get());
        draw(cr.get(), n);
        cairo_restore(cr.get());
    }
    cairo_surface_flush(m_surface.get());
}

namespace {

// One box pass of the given half width along rows (horizontal) or columns, on premultiplied ARGB.
void box_pass(std::vector<double>& px, int width, int height, int half, bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Results go to a separate line because the sliding window still has to subtract original
    // values behind the current pixel.
    std::vector<double> line(static_cast<size_t>(length) * 4);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> size_t {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return (static_cast<size_t>(y) * width + x) * 4;
        };
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int i = -half; i <= half; ++i) {
                if (i >= 0 && i < length) sum += px[at(i) + c];
            }
            for (int i = 0; i < length; ++i) {
                // The divisor stays the full window width at the edges, so pixels outside the
                // image count as transparent. With half 2, the first pixel averages three real
                // pixels and two empty ones.
                line[static_cast<size_t>(i) * 4 + c] = sum / (2 * half + 1);
                // Moving on by one pixel drops the oldest value and adds the next, so the cost per
                // pixel does not grow with the blur width.
                const int out = i - half;
                const int in = i + half + 1;
                if (out >= 0) sum -= px[at(out) + c];
                if (in < length) sum += px[at(in) + c];
            }
        }
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) px[at(i) + c] = line[static_cast<size_t>(i) * 4 + c];
        }
    }
}

} // namespace

void blur_surface(cairo_surface_t* surface, double radius) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Working in doubles avoids rounding after each of the six passes. Colours stay premultiplied,
    // so transparent pixels add no colour of their own.
    std::vector<double> px(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) px[(static_cast<size_t>(y) * width + x) * 4 + c] = (row[x] >> (8 * c)) & 0xff;
        }
    }
    // Three box passes of this half width approximate a gaussian of the given radius (sigma).
    const int half = std::max(1, static_cast<int>(std::lround(radius * 0.85)));
    // Radius 4.5 gives a half width of 4, a 9-pixel window; three such passes have a sigma of
    // about 4.47. The minimum half width of 1 means even radius 0 blurs a little.
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(px, width, height, half, true);
        box_pass(px, width, height, half, false);
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t value = 0;
            for (int c = 0; c < 4; ++c) {
                // The running sums can drift slightly below 0 or above 255, and an out-of-range
                // value would spill into the neighbouring channel's bits.
                const double v = std::clamp(px[(static_cast<size_t>(y) * width + x) * 4 + c], 0.0, 255.0);
                value |= static_cast<uint32_t>(std::lround(v)) << (8 * c);
            }
            row[x] = value;
        }
    }
    // Tells cairo that the pixels changed behind its back, so later drawing does not use stale
    // contents.
    cairo_surface_mark_dirty(surface);
}

// Written with libpng at zlib's fastest level: the large noisy sheets (the backgrounds) take most of the
// generator's time to compress, and a file a little larger decodes as fast.
bool write_png(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Other formats are written without alpha, but are still read as 32-bit pixels with red, green
    // and blue in the low 24 bits.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
    bool ok = png && info;
    // libpng reports errors by jumping back to this point, where the result becomes false and
    // control falls through to the cleanup.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // Cairo keeps colour premultiplied by alpha; the file holds it straight.
                const uint32_t a = alpha ? px[x] >> 24 : 255;
                unsigned char* out = &row[static_cast<std::size_t>(x) * channels];
                for (int c = 0; c < 3; ++c) {
                    const uint32_t v = (px[x] >> (16 - 8 * c)) & 0xff;
                    // Dividing by alpha undoes the premultiplication, with a / 2 added for
                    // rounding: v 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0 is
                    // handled apart to avoid dividing by zero.
                    out[c] = static_cast<unsigned char>(a == 0 ? 0 : a == 255 ? v : std::min<uint32_t>(255, (v * 255 + a / 2) / a));
                }
                if (alpha) out[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose comes first so the file is closed even after a libpng error, and a failure to flush
    // the last bytes also counts.
    return std::fclose(file) == 0 && ok;
}

} // namespace kl::art
