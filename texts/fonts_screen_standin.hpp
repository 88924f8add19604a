#pragma once
// The English fonts of the game screen and the fonts' text offsets, until the language table provides
// them for every language. Delete this file when it does.
#include <array>

namespace kl {

class Runtime;

inline int get_language_font(Runtime&) { return 4; }
inline int get_language_title_font(Runtime&) { return 8; }
inline bool lan_is_right_to_left(Runtime&) { return false; }
inline int get_number_font() { return 14; }
inline double get_font_offset_x(int) { return 0; }
inline double get_font_offset_y(int font) {
    constexpr std::array<double, 17> kOffsets = {10, 3, 5, 4, 4, 4, 8, 9, 9, 1, 4, 5, 3, 6, 4, 8, 4};
    return font >= 0 && font < static_cast<int>(kOffsets.size()) ? kOffsets[static_cast<std::size_t>(font)] : 0;
}

} // namespace kl
