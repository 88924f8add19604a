#pragma once
// Art of the table around the cards: the background, the Vegas stock markers, the burst symbols and the
// engine helpers.
#include <cairo.h>

#include "assets/generator/asset_writer.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

// Every theme's background has this size: it covers the desktop's portrait room at 1:1 and the others
// scaled up a little.
constexpr int kBackgroundWidth = 1536;
constexpr int kBackgroundHeight = 1920;

// A theme's background, kBackgroundWidth x kBackgroundHeight, without alpha.
SpriteSheet make_background(const ThemeStyle& style);
// The four suit symbols of a theme's foundation burst, one frame per suit.
SpriteSheet make_card_symbols(const ThemeStyle& style);

void add_vegas_markers(AssetWriter& out);
void add_engine_helpers(AssetWriter& out);

} // namespace kl::art
