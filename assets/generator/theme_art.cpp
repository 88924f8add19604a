/*
 * Renders one theme's full set of sprites and passes them to the AssetWriter, named by a kind's
 * prefix and the theme's id. The deck and the background are kept in locals after being written,
 * because the small tile sheets are copied out of them at the end rather than drawn anew.
 */
#include "assets/generator/theme_art.hpp"

#include <string>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/screen_art.hpp"
#include "assets/generator/table_art.hpp"

namespace kl::art {

namespace {

// No separator is put between the two parts, so the prefix has to bring its own.
std::string named(std::string_view prefix, std::string_view id) { return std::string(prefix) + std::string(id); }

// The tile's faces, copied from the deck.
SpriteSheet tile_deck(const SpriteSheet& deck) {
    const auto& cards = asset_names::kTileDeckCards;
    SpriteSheet sheet(static_cast<int>(cards.size()), static_cast<int>(cards.size()), deck.cell_width(),
                      deck.cell_height());
    sheet.draw_frames([&](cairo_t* cr, int n) {
        const int id = cards[static_cast<size_t>(n)];
        // Moves the deck left and up so that the wanted card's cell lands on the frame's origin.
        // In a deck of 13 columns, card 27 is in column 1 of row 2, so the shift is one cell width
        // and two cell heights.
        cairo_set_source_surface(cr, deck.surface(), -(id % deck.columns()) * deck.cell_width(),
                                 -(id / deck.columns()) * deck.cell_height());
        cairo_paint(cr);
    });
    return sheet;
}

// The middle of the background, which is what a tile shows of it.
SpriteSheet tile_background(const SpriteSheet& background) {
    const int w = asset_names::kTileBackgroundWidth, h = asset_names::kTileBackgroundHeight;
    SpriteSheet sheet(1, 1, w, h, CAIRO_FORMAT_RGB24);
    sheet.draw_frames([&](cairo_t* cr, int) {
        // Half of the surplus width and height is cut from either side, which keeps the crop
        // centred whatever the two sizes are.
        cairo_set_source_surface(cr, background.surface(), -(background.cell_width() - w) / 2.0,
                                 -(background.cell_height() - h) / 2.0);
        cairo_paint(cr);
    });
    return sheet;
}

} // namespace

void add_theme_art(AssetWriter& out, const ThemeStyle& s) {
    namespace names = asset_names;
    const SpriteSheet deck = make_deck(s);
    out.add_sprite(named(names::kDeckPrefix, s.id), deck);
    out.add_sprite(named(names::kCardbackPrefix, s.id), make_card_back(s));
    const SpriteSheet background = make_background(s);
    out.add_sprite(named(names::kBackgroundPrefix, s.id), background);
    out.add_sprite(named(names::kCardPlaceholderPrefix, s.id), make_card_placeholder(s));
    out.add_sprite(named(names::kHintShinePrefix, s.id), make_hint_shine(s));
    add_bars(out, s);
    out.add_sprite(named(names::kCardSymbolPrefix, s.id), make_card_symbols(s));
    out.add_sprite(named(names::kTileDeckPrefix, s.id), tile_deck(deck));
    out.add_sprite(named(names::kTileBackgroundPrefix, s.id), tile_background(background));
}

} // namespace kl::art
