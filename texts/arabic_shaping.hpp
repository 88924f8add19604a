#pragma once
// Arabic text turned into what a left-to-right drawing of code points shows correctly: lam-alef
// ligatures, each letter's contextual presentation form, and the runs put in visual order.
#include <string>

namespace kl {

// Fields of a letter's table entry, numbered as get_unicode numbers them.
enum class ArabicField {
    isolated_form = 1, // the isolated presentation form; final +1, initial +2, medial +3
    joins_preceding = 2,
    joins_following = 3,
    has_medial = 4,
};

// Display form of a text given in reading order; a text of at most one character comes back unchanged.
std::string adjust_arabic_text(const std::string& text);

// The field of the character's entry, or -1 when the table has none.
int get_unicode(char32_t character, ArabicField field);

bool is_arabic_character(char32_t character);

// The runs of Arabic and of other characters in reverse order, each Arabic run reversed, each other run
// kept in its order with its spaces tidied.
std::u32string adjust_substrings(const std::u32string& text);

// A run of non-Arabic characters: spaces only become one space; otherwise inner runs of spaces become one
// and a space at either end moves to the other end.
std::u32string adjust_foreign_text(const std::u32string& run);

} // namespace kl
