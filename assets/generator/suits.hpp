#pragma once
// The four suit shapes as cairo paths, and the suit colours.
#include <cairo.h>

#include "assets/generator/canvas.hpp"

namespace kl::art {

class Ink;
struct ThemeStyle;

enum class Suit { diamonds = 0, clubs = 1, hearts = 2, spades = 3 };

constexpr Rgba kSuitRed = hex(0xd0162b);
constexpr Rgba kSuitBlack = hex(0x1b1d24);

Suit suit_of_card(int card_id);
int number_of_card(int card_id);
bool is_red(Suit suit);
const Rgba& suit_colour(Suit suit);
// The suit's colour in a theme's deck.
const Rgba& suit_colour(const ThemeStyle& style, Suit suit);

// Appends the suit's outline as a path centred on (cx, cy), fitting a square of the given size.
// Every sub-path turns the same way, so the default winding rule fills the union.
void suit_path(cairo_t* cr, Suit suit, double cx, double cy, double size);

// Fills the suit; when upside_down, turned by 180 degrees about its centre (lower-half pips).
void fill_suit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Rgba& colour,
               bool upside_down = false);

// A suit with a soft highlight on top, for the large ace and the court emblems.
void fill_suit_shaded(cairo_t* cr, Suit suit, double cx, double cy, double size);

// The suit through a theme's ink in the theme's suit colour: flat, or shaded from light to dark with a
// gloss where the ink prints.
void ink_suit(Ink& ink, Suit suit, double cx, double cy, double size, bool upside_down = false, bool shaded = false);

} // namespace kl::art
