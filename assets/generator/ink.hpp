#pragma once
// The ink of a theme: every shape of a face (index, pips, aces, court figures) and the burst symbols is
// filled and outlined through it, so one drawing gives printed colour, neon tubes, ballpoint hatching or
// wobbling cartoon outlines depending on the theme.
#include <cairo.h>

#include <string>

#include "assets/generator/canvas.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

class Ink {
public:
    Ink(cairo_t* cr, const ThemeStyle& style);

    cairo_t* cr() const { return m_cr; }
    InkMode mode() const { return m_mode; }
    const ThemeStyle& style() const { return m_style; }
    // The pen of the sketch ink (the suit's colour); other inks use the colours they are given.
    void set_pen(const Rgba& pen) { m_pen = pen; }

    // Fill the current path with a vertical gradient from top (at y0) to bottom (at y1), or one colour.
    // With preserve the path stays for a stroke; otherwise it is cleared.
    void fill(double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve = false);
    void fill(const Rgba& colour, bool preserve = false);
    // Outline the current path and clear it.
    void stroke(const Rgba& colour, double width);

private:
    void shape_path();
    void finish(bool preserve);
    void hatch(const Rgba& colour);

    cairo_t* m_cr;
    const ThemeStyle& m_style;
    InkMode m_mode;
    Rgba m_pen;
    bool m_shaped = false; // the current path already wobbles
};

// Replaces the current path by a flattened copy whose points are moved by a smooth wave of the given
// amplitude and wavelength (device pixels); neighbouring shapes that share an edge move alike.
void wobble_path(cairo_t* cr, double amplitude, double wavelength, double phase);

// The path of a text whose ink box is centred on cx with its top edge at top.
void text_path_centred(cairo_t* cr, const std::string& text, const char* family, Weight weight, bool italic,
                       double size, double cx, double top);
// The font size that gives the text's capitals (of "K") the given ink height in this family.
double font_size_for_cap_height(cairo_t* cr, const char* family, Weight weight, bool italic, double cap_height);

} // namespace kl::art
