#pragma once
// Card art: the 52 faces, the back, the empty-pile mark, the two card shadows and the stock shine.
#include <cairo.h>

#include "assets/generator/asset_writer.hpp"

namespace kl::art {

// Seven lanes must fit side by side with a small gap in the narrowest portrait room (1075.2 px wide),
// so a card is 144 x 200 px, drawn at scale 1.
struct CardSize {
    static constexpr int width = 144;
    static constexpr int height = 200;
    static constexpr double corner_radius = 11;
};

// Drawing into a cell of CardSize with its top-left corner at the origin.
void draw_card_face(cairo_t* cr, int card_id);
void draw_card_back(cairo_t* cr);
void draw_card_outline_path(cairo_t* cr, double inset);
void draw_card_placeholder(cairo_t* cr);

// The 90 x 90 card shadow and the back shadow (origin at its bottom centre).
SpriteSheet make_card_shadow();
SpriteSheet make_card_back_shadow();

// Parts of a face shared with the court figures.
void draw_court_figure(cairo_t* cr, int number, int suit, double x, double y, double width, double height);

void add_deck(AssetWriter& out);
void add_card_back(AssetWriter& out);
void add_card_placeholder(AssetWriter& out);
void add_card_shadows(AssetWriter& out);
void add_hint_shine(AssetWriter& out);

} // namespace kl::art
