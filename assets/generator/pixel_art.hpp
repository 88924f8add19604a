#pragma once
// Pixel art: shapes drawn on a coarse grid of square cells and shown with hard edges, for the pixel
// theme's faces, back, burst symbols and empty-pile mark.
#include <cairo.h>

#include <functional>
#include <string_view>
#include <vector>

#include "assets/generator/canvas.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

enum class Suit;

// A grid of cells drawn with cairo at one pixel a cell (no smoothing), then shown enlarged.
class PixelGrid {
public:
    PixelGrid(int columns, int rows);
    cairo_t* cr() const { return m_cr.get(); }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    void cell(int x, int y, const Rgba& colour);
    void rect(int x, int y, int w, int h, const Rgba& colour);
    // Rows of '#' (and '+' for the second colour); turned upside down when flipped.
    void bitmap(int x, int y, const std::vector<std::string_view>& rows, const Rgba& colour, bool flipped = false,
                const Rgba& second = Rgba{});
    // The suit's own drawing at a size of n cells (5 and 7 hand-drawn, others traced from the suit shape).
    void suit(Suit suit, int x, int y, int n, const Rgba& colour, bool flipped = false);
    // A text in the blocky rank font, 5 x 7 cells a character (its "1" narrower), each stroke doubled to
    // the right when bold; returns its width in cells.
    int text(int x, int y, std::string_view text, const Rgba& colour, bool bold);
    static int text_width(std::string_view text, bool bold);
    // A one-cell frame with stepped corners.
    void frame(int x, int y, int w, int h, const Rgba& colour);

    // Paints the grid onto cr with its top-left corner at (x, y), each cell a square of the given side.
    void show(cairo_t* cr, double x, double y, double side) const;

private:
    int m_columns, m_rows;
    SurfacePtr m_surface;
    ContextPtr m_cr;
};

// The 52 faces of a pixel deck.
void draw_pixel_face(cairo_t* cr, const ThemeStyle& style, int card_id);

} // namespace kl::art
