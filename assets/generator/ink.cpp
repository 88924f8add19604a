/*
 * Paints the path a caller has built on a cairo context in the drawing style taken from the theme
 * when an Ink is constructed. Both fill() and stroke() first send the path through shape_path(),
 * which bends it with wobble_path() for the cartoon and sketch modes, and then choose colours and
 * line widths by mode. The path lives in the cairo context while m_shaped remembers whether it is
 * already bent, so the two have to change together. The text helpers build and measure glyphs
 * while holding the font lock.
 */
#include "assets/generator/ink.hpp"

#include <algorithm>
#include <cmath>

namespace kl::art {

namespace {

constexpr Rgba kCartoonLine = hex(0x2b1d3a);

// The weights add up to 1, so white gives 1 and black 0; hatch() uses 1 minus this as darkness.
double luminance(const Rgba& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// A width in device pixels as a user-space width at the current transform.
double device_width(cairo_t* cr, double pixels) {
    double dx = pixels, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    // A rotated transform spreads the vector over both axes, so its length is taken; at a plain
    // scale of 2, 3 pixels become 1.5 units.
    return std::hypot(dx, dy);
}

struct Wave {
    double amplitude, k, phase;
    void move(double& x, double& y) const {
        // Both offsets are computed before either coordinate changes, because each reads x and y.
        // A point moves by at most the amplitude along each axis.
        const double ox = amplitude * std::sin(x * k + 1.7 * std::sin(y * k * 0.7) + phase);
        const double oy = amplitude * std::cos(y * k * 1.1 + 1.3 * std::sin(x * k * 0.6) + phase * 1.3);
        x += ox;
        y += oy;
    }
};

} // namespace

void wobble_path(cairo_t* cr, double amplitude, double wavelength, double phase) {
    const double old_tolerance = cairo_get_tolerance(cr);
    cairo_set_tolerance(cr, 0.2);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_set_tolerance(cr, old_tolerance);
    cairo_new_path(cr);
    const Wave wave{amplitude, 2 * M_PI / wavelength, phase};
    // These keep positions from before the wave, so the next run is cut along the original
    // straight line.
    double last_x = 0, last_y = 0, start_x = 0, start_y = 0; // device space
    auto emit = [&](double x, double y, bool move) {
        double px = x, py = y;
        wave.move(px, py);
        cairo_device_to_user(cr, &px, &py);
        if (move) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    };
    // Straight runs are cut into short steps so the wave bends them too.
    auto line_to = [&](double x, double y) {
        // A run of 10 pixels gets 3 steps of 3.33; a very short one still gets one step, so its
        // end point is kept.
        const int steps = std::max(1, static_cast<int>(std::hypot(x - last_x, y - last_y) / 3));
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            emit(last_x + (x - last_x) * t, last_y + (y - last_y) * t, false);
        }
        last_x = x;
        last_y = y;
    };
    // Each element is a header followed by its points, hence the stride of header.length and the
    // point at i + 1. A failed copy has num_data 0, which leaves the path empty.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        double x = 0, y = 0;
        if (d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) {
            x = path->data[i + 1].point.x;
            y = path->data[i + 1].point.y;
            cairo_user_to_device(cr, &x, &y);
        }
        switch (d.header.type) {
        case CAIRO_PATH_MOVE_TO:
            emit(x, y, true);
            last_x = start_x = x;
            last_y = start_y = y;
            break;
        case CAIRO_PATH_LINE_TO: line_to(x, y); break;
        case CAIRO_PATH_CLOSE_PATH:
            // The closing edge is drawn as a normal run first, so it bends like the others.
            line_to(start_x, start_y);
            cairo_close_path(cr);
            break;
        case CAIRO_PATH_CURVE_TO: break; // a flat path has none
        }
    }
    cairo_path_destroy(path);
}

namespace {

void select_face(cairo_t* cr, const char* family, Weight weight, bool italic, double size) {
    cairo_select_font_face(cr, family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

} // namespace

void text_path_centred(cairo_t* cr, const std::string& text, const char* family, Weight weight, bool italic,
                       double size, double cx, double top) {
    const std::lock_guard<std::mutex> hold(font_lock());
    select_face(cr, family, weight, italic, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The bearings lead from the text origin to the ink box. With a y_bearing of -30 and top at
    // 10, the baseline lands at 40.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, top - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
}

double font_size_for_cap_height(cairo_t* cr, const char* family, Weight weight, bool italic, double cap_height) {
    constexpr double kProbe = 100;
    const std::lock_guard<std::mutex> hold(font_lock());
    select_face(cr, family, weight, italic, kProbe);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "K", &ext);
    // Scales from the probe size: if K is 72 high at 100, a cap height of 36 gives 50. A face
    // without ink for K falls back to 100. The context is left at the probe size.
    return ext.height > 0 ? kProbe * cap_height / ext.height : kProbe;
}

// The style is kept by reference, so it must outlive this object.
Ink::Ink(cairo_t* cr, const ThemeStyle& style)
    : m_cr(cr), m_style(style), m_mode(style.face.ink), m_pen(style.face.black) {}

void Ink::shape_path() {
    // Without this check a path kept by a preserving fill would be bent a second time by the
    // following stroke.
    if (m_shaped) return;
    if (m_mode == InkMode::cartoon) wobble_path(m_cr, 1.4, 44, 0.6);
    else if (m_mode == InkMode::sketch) wobble_path(m_cr, 0.55, 23, 2.1);
    m_shaped = true;
}

void Ink::finish(bool preserve) {
    if (!preserve) {
        cairo_new_path(m_cr);
        m_shaped = false;
    }
}

// Pen strokes across the shape, closer together for darker colours, then its outline.
void Ink::hatch(const Rgba& colour) {
    const double dark = 1 - luminance(colour);
    if (dark > 0.12) {
        cairo_save(m_cr);
        cairo_clip_preserve(m_cr);
        double x0, y0, x1, y1;
        cairo_clip_extents(m_cr, &x0, &y0, &x1, &y1);
        const double step = device_width(m_cr, dark > 0.6 ? 1.7 : dark > 0.35 ? 2.8 : 4.2);
        cairo_new_path(m_cr);
        const double span = (x1 - x0) + (y1 - y0);
        for (double d = -span; d < span; d += step) {
            cairo_move_to(m_cr, x0 + d, y1);
            cairo_line_to(m_cr, x0 + d + (y1 - y0), y0);
        }
        set_colour(m_cr, with_alpha(m_pen, 0.3 + 0.6 * dark));
        cairo_set_line_width(m_cr, device_width(m_cr, 1.0));
        cairo_stroke(m_cr);
        cairo_restore(m_cr);
    }
    set_colour(m_cr, with_alpha(m_pen, 0.92));
    cairo_set_line_width(m_cr, device_width(m_cr, 1.15));
    cairo_stroke_preserve(m_cr);
}

void Ink::fill(double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve) {
    shape_path();
    switch (m_mode) {
    case InkMode::print:
    case InkMode::pixel: {
        PatternPtr g(cairo_pattern_create_linear(0, y0, 0, y1));
        add_stop(g.get(), 0, top);
        add_stop(g.get(), 1, bottom);
        cairo_set_source(m_cr, g.get());
        cairo_fill_preserve(m_cr);
        break;
    }
    case InkMode::neon: {
        const Rgba c = mix(top, bottom, 0.35);
        set_colour(m_cr, with_alpha(c, 0.3 * c.a));
        cairo_fill_preserve(m_cr);
        set_colour(m_cr, mix(c, hex(0xffffff), 0.25));
        cairo_set_line_width(m_cr, device_width(m_cr, 2.0));
        cairo_stroke_preserve(m_cr);
        break;
    }
    case InkMode::sketch: hatch(mix(top, bottom, 0.5)); break;
    case InkMode::cartoon: {
        set_colour(m_cr, mix(top, bottom, 0.4));
        cairo_fill_preserve(m_cr);
        // The line fades with the fill but stays a little stronger: a top alpha of 0.5 gives 0.6,
        // and 0.9 is capped at 1.
        set_colour(m_cr, with_alpha(kCartoonLine, std::min(1.0, top.a * 1.2)));
        cairo_set_line_width(m_cr, device_width(m_cr, 2.2));
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(m_cr);
        break;
    }
    }
    finish(preserve);
}

// Both stops have the same colour, so the gradient range of 0 to 1 has no effect on the result.
void Ink::fill(const Rgba& colour, bool preserve) { fill(0, 1, colour, colour, preserve); }

void Ink::stroke(const Rgba& colour, double width) {
    shape_path();
    switch (m_mode) {
    case InkMode::print:
    case InkMode::pixel:
        set_colour(m_cr, colour);
        cairo_set_line_width(m_cr, width);
        break;
    case InkMode::neon:
        set_colour(m_cr, mix(colour, hex(0xffffff), 0.2));
        // The minimum in device pixels keeps thin tubes visible when the drawing is scaled down.
        cairo_set_line_width(m_cr, std::max(width, device_width(m_cr, 1.8)));
        break;
    case InkMode::sketch:
        set_colour(m_cr, with_alpha(m_pen, 0.9));
        cairo_set_line_width(m_cr, std::max(width * 0.7, device_width(m_cr, 1.0)));
        break;
    case InkMode::cartoon:
        set_colour(m_cr, mix(colour, kCartoonLine, 0.45));
        cairo_set_line_width(m_cr, width * 1.5);
        break;
    }
    cairo_stroke(m_cr);
    // cairo_stroke() has cleared the path, so the next one must be shaped afresh.
    m_shaped = false;
}

} // namespace kl::art
