#pragma once
// English words for the game-mode and draw labels, until the localisation with its label tables
// replaces this file.
#include <string>

namespace kl {

// "Normal", "Vegas" or "Vegas +" for modes 0, 1 and 2; "" for any other mode or language.
std::string lan_game_mode(int language, int mode);
// "Draw 1" or "Draw 3"; "" for any other amount or language.
std::string lan_draw_amount(int language, int draw_amount);

} // namespace kl
