#pragma once
// Interface art: windows, buttons and the widgets drawn on them.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_ui_art(AssetWriter& out);

// The gold of coins and coin boxes in every window's art, from its light to its darkest edge.
inline constexpr Rgba kCoinGoldLight = hex(0xfff2a8);
inline constexpr Rgba kCoinGold = hex(0xf7c531);
inline constexpr Rgba kCoinGoldDark = hex(0xc27c0e);
inline constexpr Rgba kCoinGoldEdge = hex(0x8a4f06);

// A raised pill as the buttons are drawn: its face (top to bottom colour) over a darker lip, gloss on its
// upper half, in a w x h cell.
void draw_raised_pill(cairo_t* cr, double w, double h, double r, const Rgba& top, const Rgba& bottom, const Rgba& lip);

} // namespace kl::art
