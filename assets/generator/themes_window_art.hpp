#pragma once
// Art of the themes window and the shop: tile plates, borders and glow, the header's shape, the card glow
// and shine, the pointing hands, the shop button, the unlock button with its grey coin and padlock, and
// the shop tile's plate, sticker, button, spinner and icons.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_themes_window_art(AssetWriter& out);

} // namespace kl::art
