#pragma once
// A theme's style: everything the shared painters need to draw its deck (paper, ink, suits, index, court
// figures, aces), its card back, its table background, the empty-pile mark, the stock shine, the bars and
// the foundation-burst symbols. Each theme fills one in (theme_<id>.cpp); the painters read nothing else.
#include <cairo.h>

#include <array>
#include <string_view>
#include <vector>

#include "assets/generator/canvas.hpp"

namespace kl::art {

enum class Suit;
struct ThemeStyle;
class Ink;

// How shapes go onto a face: printed colour, glowing tubes on a dark card, big square pixels, ballpoint
// lines on paper, or bold wobbling cartoon outlines.
enum class InkMode { print, neon, pixel, sketch, cartoon };

// Who the court cards show, and what they wear on their heads.
enum class Figure { human, cat, anime, cowboy };

// What a court figure holds.
enum class Held { sceptre, rose, halberd, sunflower, leaf, lasso, lantern, star_wand, fan, fish, pencil, bouquet };

struct FaceStyle {
    InkMode ink = InkMode::print;
    Rgba paper_top, paper_bottom, border;
    double border_width = 1.2;
    Rgba red, black;                 // the two suit colours
    // When their alpha is above 0, shaded suits run from the suit colour at the top to these below.
    Rgba red_end{0, 0, 0, 0}, black_end{0, 0, 0, 0};
    const char* index_font = "DejaVu Sans Condensed";
    Weight index_weight = Weight::bold;
    bool index_italic = false;
    double index_size = 32;           // the capitals' height
    Rgba index_outline{0, 0, 0, 0}; // drawn around the rank when its alpha is above 0
    // Extra paper art under the ink (lines, frames, corner motifs), drawn for every face.
    void (*decorate)(cairo_t* cr, const ThemeStyle& s, int card_id) = nullptr;
    // The ace's large mark; nullptr draws the shaded suit in a thin ring.
    void (*ace)(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) = nullptr;
};

struct CourtStyle {
    Figure figure = Figure::human;
    std::array<Held, 3> held = {Held::halberd, Held::rose, Held::sceptre}; // jack, queen, king
    std::array<unsigned, 4> robe = {0xc62a32, 0x254a94, 0xa81b3c, 0x2c303d}; // by suit
    std::array<unsigned, 4> accent = {0x2d56a8, 0xc62a32, 0x2d56a8, 0xc62a32};
    std::array<unsigned, 3> hair_red = {0x6a3d1e, 0xb8742e, 0xece7dd};   // jack, queen, king of red suits
    std::array<unsigned, 3> hair_black = {0xd4a048, 0x5a3620, 0xece7dd};
    unsigned skin = 0xf5d5b5;
    unsigned gold_light = 0xf6d77a, gold_dark = 0xa87a1c;
    Rgba panel_top, panel_bottom;    // the panel behind the figure
    Rgba frame, frame_inner;         // its two frame lines
    Rgba backdrop;                   // the pattern behind the figure
    bool double_ended = false;       // the figure mirrored about the panel's middle, as on printed decks
    bool shades = false;             // sunglasses
    // Scenery behind the figure in place of the striped backdrop (in the figure's design space).
    void (*scenery)(cairo_t* cr, const ThemeStyle& s, Suit suit) = nullptr;
    // Extra art over the finished figure (in the figure's design space, 118 x 133).
    void (*adorn)(cairo_t* cr, Ink& ink, const ThemeStyle& s, int number, Suit suit) = nullptr;
};

struct TableStyle {
    void (*back)(cairo_t* cr, const ThemeStyle& s) = nullptr;             // into a card-sized cell
    void (*background)(cairo_surface_t* surface, const ThemeStyle& s) = nullptr;
    void (*placeholder)(cairo_t* cr, const ThemeStyle& s) = nullptr;      // nullptr: the plain outline
    Rgba placeholder_line{1, 1, 1, 0.42};
    Rgba placeholder_fill{1, 1, 1, 0.10};
    Rgba shine{1, 1, 1, 1};
    unsigned bar_dark = 0x06200f, bar_accent = 0xf2c14e;
    // Optional texture over both bars (in bar pixels; the bottom bar's first column is stretched).
    void (*bar_texture)(cairo_t* cr, const ThemeStyle& s, double width, double height, bool top) = nullptr;
    int symbol_side = 50;            // the burst symbols' sprite size
    Rgba symbol_rim{1, 1, 1, 1};
    // Draws one suit's symbol into its square cell; nullptr: the deck's shaded suit in a rim.
    void (*symbol)(cairo_t* cr, const ThemeStyle& s, int suit, double side) = nullptr;
};

struct ThemeStyle {
    std::string_view id;
    FaceStyle face;
    CourtStyle court;
    TableStyle table;
};

// Every theme of the catalogue, in catalogue order.
const std::vector<const ThemeStyle*>& theme_styles();
const ThemeStyle& main_theme();

// One per theme, defined in its own file.
const ThemeStyle& roses_theme();
const ThemeStyle& sunflower_theme();
const ThemeStyle& western_theme();
const ThemeStyle& pixel_theme();
const ThemeStyle& cat_theme();
const ThemeStyle& classic_theme();
const ThemeStyle& neon_theme();
const ThemeStyle& autumn_theme();
const ThemeStyle& wiggly_theme();
const ThemeStyle& notebook_theme();
const ThemeStyle& anime_theme();
const ThemeStyle& blue_theme();
const ThemeStyle& retrowave_theme();

} // namespace kl::art
