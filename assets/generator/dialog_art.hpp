#pragma once
// Art of the game dialogs and the keyed sequences of their celebrations (sequences.json).
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_dialog_art(AssetWriter& out);

} // namespace kl::art
