#pragma once
// Cairo helpers for the art generator: owned surfaces, sprite sheets, colours and common shapes.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <mutex>
#include <string>

namespace kl::art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// #rrggbb with an optional alpha.
constexpr Rgba hex(unsigned rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba with_alpha(const Rgba& c, double alpha);

void set_colour(cairo_t* cr, const Rgba& c);
void add_stop(cairo_pattern_t* pattern, double offset, const Rgba& c);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

SurfacePtr make_surface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
ContextPtr make_context(cairo_surface_t* surface);

// A vertical linear gradient from y0 to y1, or a radial one round (cx, cy), as the source.
void fill_linear(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgba>> stops);
void fill_radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, Rgba>> stops);

// Path of a rectangle with rounded corners.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// Path of a five-pointed star pointing up, its points at `outer` and its notches at `inner` from the centre.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner);

enum class Weight { regular, bold };

// Held around every use of a font: the themes are drawn on several threads at once, and cairo's font
// and glyph caches (1.16) are not safe to use from two threads together.
std::mutex& font_lock();

// Draws text with its ink box centred horizontally on cx and its top edge at top (cairo's toy font API).
// Returns the ink width.
double draw_text_centred(cairo_t* cr, const std::string& text, const char* family, Weight weight, double size,
                         double cx, double top, const Rgba& colour);
// Ink width and height of a text.
void text_ink_size(cairo_t* cr, const std::string& text, const char* family, Weight weight, double size,
                   double& width, double& height);

// A grid of equally sized frames: frame n sits at column n % columns, row n / columns.
class SpriteSheet {
public:
    SpriteSheet(int frames, int columns, int cell_width, int cell_height,
                cairo_format_t format = CAIRO_FORMAT_ARGB32);

    // Runs draw(cr, n) for every frame with the origin at the cell's top-left corner and drawing clipped to it.
    void draw_frames(const std::function<void(cairo_t*, int)>& draw);

    int frames() const { return m_frames; }
    int columns() const { return m_columns; }
    int cell_width() const { return m_cell_width; }
    int cell_height() const { return m_cell_height; }
    cairo_surface_t* surface() const { return m_surface.get(); }

private:
    int m_frames;
    int m_columns;
    int m_cell_width;
    int m_cell_height;
    SurfacePtr m_surface;
};

// Gaussian-like blur of an ARGB surface in place (three box passes each way).
void blur_surface(cairo_surface_t* surface, double radius);

// Writes a PNG; false on failure.
bool write_png(cairo_surface_t* surface, const std::string& path);

} // namespace kl::art
