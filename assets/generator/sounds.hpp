#pragma once
// The eight sound effects, synthesised and listed in the order of their sound numbers.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_sounds(AssetWriter& out);

} // namespace kl::art
