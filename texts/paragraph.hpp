#pragma once
// Texts made ready for wrapped drawing, which breaks lines only at spaces and line breaks and fills them
// from the start of the string: break spaces for languages written without spaces, explicit lines for
// right-to-left texts (held in visual order), and the Hebrew reversal.
#include <string>

namespace kl {

class Graphics;

// Break spaces, then (right-to-left languages) explicit lines. Width: pixels of the language's body font at
// scale 1. Leaves that body font as the current drawing font, for the caller's measuring and drawing.
std::string lan_prepare_paragraph(Graphics& g, const std::string& text, double width, int language);

// Inserts a space wherever a chunk would grow wider than the width (languages without spaces only).
std::string lan_spacify(Graphics& g, const std::string& text, double width, int language);

// Breaks a visual-order text into lines taken from its end, each at most the width unless a single word is
// wider, joined by line breaks in reading order.
std::string lan_format_text_right_to_left(Graphics& g, const std::string& text, int language, double width);

// The code points in reverse order.
std::string fix_rl_string(const std::string& text);

// A space before the text (right-to-left), after it (other languages with spaces), none (character-based).
std::string lan_add_space(int language, const std::string& text);
// The fullwidth percent sign for character-based languages, "%" for the others.
std::string lan_add_percentage(int language);

} // namespace kl
