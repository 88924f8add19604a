#pragma once
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

// The language window's icons (one frame per language index) and the settings row's language icon.
void add_language_art(AssetWriter& out);

} // namespace kl::art
