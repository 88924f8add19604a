#pragma once
// Art of the rewarded videos: the video buttons' free-coins icon and spinner, and the desktop's stand-in
// video.
#include "assets/generator/asset_writer.hpp"

namespace kl::art {

void add_services_art(AssetWriter& out);

} // namespace kl::art
