#pragma once
// Small painting helpers shared by the themes' backs, backgrounds and decorations.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/generator/canvas.hpp"
#include "assets/generator/noise.hpp"

namespace kl::art {

// Smooth value noise over a lattice of the given cell size, values in [-1, 1].
class ValueNoise {
public:
    ValueNoise(int width, int height, int cell, uint64_t seed);
    double at(double x, double y) const;

private:
    double value(int x, int y) const;
    int m_cell, m_columns, m_rows;
    std::vector<double> m_values;
};

// Mottling at two scales plus a fine grain, multiplied into the painted surface (amounts are the largest
// change of brightness, 0.035 is a felt's).
struct Texture {
    double coarse = 0.035, fine = 0.018, grain = 0.012;
    int coarse_cell = 180, fine_cell = 14;
    uint64_t seed = 11;
};
void add_texture(cairo_surface_t* surface, const Texture& texture);

// Darkens the edges of a w x h area.
void vignette(cairo_t* cr, double w, double h, double strength);

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// A five-petalled blossom (cherry, wild rose).
void blossom_path(cairo_t* cr, double cx, double cy, double r, double turn);
// A paw print: a pad and four toes.
void paw_path(cairo_t* cr, double cx, double cy, double size, double turn);
// A maple leaf of the given size (its height), pointing up before the turn: five toothed lobes and a stalk.
void maple_leaf_path(cairo_t* cr, double cx, double cy, double size, double turn);

// A layered rose seen from above, filled with light and dark tones of one colour.
void paint_rose(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark, double turn);
// A sunflower: petals around a seeded centre.
void paint_sunflower(cairo_t* cr, double cx, double cy, double r, double turn);

// Calls place(x, y, scale, turn, n) for count points spread over w x h with some order (a jittered grid),
// the same for the same seed.
void scatter(double w, double h, int count, uint64_t seed,
             const std::function<void(double x, double y, double scale, double turn, int n)>& place);

// Strokes the current path as a glowing tube: wide faint passes under a bright core; clears the path.
void neon_stroke(cairo_t* cr, const Rgba& colour, double width);

// Paints whatever draw() paints at the given opacity, as one layer.
void with_opacity(cairo_t* cr, double alpha, const std::function<void()>& draw);

// Fills a card-sized cell's outline with a colour and strokes its edge; many backs start so.
void card_edge(cairo_t* cr, const Rgba& fill, const Rgba& line);
// The rounded panel of a back, inset from the card's edge.
void back_panel_path(cairo_t* cr, double inset, double radius);
// That panel filled from its centre colour out to its edge colour; its path stays for a clip.
void back_panel(cairo_t* cr, double inset, double radius, const Rgba& centre, const Rgba& edge);
// Fills the current path and outlines it, then clears it.
void fill_outlined(cairo_t* cr, const Rgba& fill, const Rgba& line, double width);
// A filled and outlined disc.
void disc(cairo_t* cr, double cx, double cy, double r, const Rgba& fill, const Rgba& line, double width);

} // namespace kl::art
