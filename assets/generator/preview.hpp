#pragma once
// A picture of a dealt table at the size the cards are drawn, for checking the art by eye.
#include <string>

#include "assets/generator/theme_style.hpp"

namespace kl::art {

bool write_preview(const std::string& path, const ThemeStyle& style);
// Aces, courts and number cards of every suit, at their drawn size.
bool write_closeups(const std::string& path, const ThemeStyle& style);

} // namespace kl::art
