#pragma once
// Art of the game screen's overlay: bars per background, bar buttons, info icons, hint bulb, auto-complete.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_screen_art(AssetWriter& out);

} // namespace kl::art
