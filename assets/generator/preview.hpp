#pragma once
// A picture of a dealt table at the size the cards are drawn, for checking the art by eye.
#include <string>

namespace kl::art {

bool write_preview(const std::string& path);

} // namespace kl::art
