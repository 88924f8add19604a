#pragma once
// Art of the game screen's overlay: bars per background, bar buttons, info icons, hint bulb, auto-complete.
#include "assets/generator/asset_writer.hpp"
#include "assets/generator/theme_style.hpp"

namespace kl::art {

// The bar buttons, info icons, hint bulb and auto-complete art, shared by every theme.
void add_screen_art(AssetWriter& out);
// A theme's top and bottom bars ("topbar_" and "bottombar_" followed by its id).
void add_bars(AssetWriter& out, const ThemeStyle& style);

} // namespace kl::art
