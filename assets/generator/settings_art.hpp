#pragma once
// Art of the settings, statistics and how-to-play windows: the settings rows' icons, their side buttons
// (the arrow and the switch's two pictures) and the swipe legend's arrow; the statistics icons, the win
// and loss bar and the page arrow.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_settings_art(AssetWriter& out);

} // namespace kl::art
