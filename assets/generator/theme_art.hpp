#pragma once
// Every kind of a theme's art, written under the kind's prefix followed by the theme id.
#include "assets/generator/asset_writer.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

// Deck, back, background, empty-pile mark, stock shine, bars, burst symbols and the tile sheets.
void add_theme_art(AssetWriter& out, const ThemeStyle& style);

} // namespace kl::art
