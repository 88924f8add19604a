#pragma once
// Card art: the faces, the back, the empty-pile mark, the two card shadows and the stock shine, each
// drawn in a theme's style.
#include <cairo.h>

#include "assets/generator/asset_writer.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

// Seven lanes must fit side by side with a small gap in the narrowest portrait room (1075.2 px wide),
// so a card is 144 x 200 px, drawn at scale 1. Every theme's cards have this size.
struct CardSize {
    static constexpr int width = 144;
    static constexpr int height = 200;
    static constexpr double corner_radius = 11;
};

// Drawing into a cell of CardSize with its top-left corner at the origin.
void draw_card_face(cairo_t* cr, const ThemeStyle& style, int card_id);
void draw_card_back(cairo_t* cr, const ThemeStyle& style);
void draw_card_outline_path(cairo_t* cr, double inset);
void draw_card_placeholder(cairo_t* cr, const ThemeStyle& style);
// The plain empty-pile mark's tinted card shape and outline, under a theme's own motif.
void draw_placeholder_outline(cairo_t* cr, const ThemeStyle& style);

// The 90 x 90 card shadow and the back shadow (origin at its bottom centre), shared by every theme.
SpriteSheet make_card_shadow();
SpriteSheet make_card_back_shadow();

// The court figure in its 118 x 133 design space, scaled onto the given box.
void draw_court_figure(cairo_t* cr, Ink& ink, const ThemeStyle& style, int number, Suit suit, double x, double y,
                       double width, double height);
double court_design_width();
double court_design_height();

// A theme's card sheets: 52 faces in card-id order, its back, its empty-pile mark and its stock shine.
SpriteSheet make_deck(const ThemeStyle& style);
SpriteSheet make_card_back(const ThemeStyle& style);
SpriteSheet make_card_placeholder(const ThemeStyle& style);
SpriteSheet make_hint_shine(const ThemeStyle& style);

void add_card_shadows(AssetWriter& out);

} // namespace kl::art
