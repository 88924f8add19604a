#pragma once
// Interface art: windows, buttons and the widgets drawn on them.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_ui_art(AssetWriter& out);

} // namespace kl::art
