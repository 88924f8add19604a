#pragma once
// The 33 languages: the current one (kept by the settings registry), each language's body and title font,
// and the classes that paragraph preparation and mirrored layouts ask about.
#include "engine/text.hpp"

namespace kl {

class Runtime;

inline constexpr int kLanguageCount = 33;
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageThai = 17;
inline constexpr int kLanguageArabic = 31;
inline constexpr int kLanguageHebrew = 32;
// What get_language answers for a stored value that names no language (not a whole number in 0..32).
inline constexpr int kNoLanguage = -1;

// Fonts that stand apart from the language table.
inline constexpr int kGeneralBodyFont = 15; // also the body and title font of an index outside 0..32
inline constexpr int kNumberFont = 14;

bool is_language(int language);

// The stored language index; kNoLanguage when the stored value is no whole number in 0..32.
int get_language(Runtime& rt);
// Stores the index and rebuilds the game screen's title and hint label in it; nothing else is refreshed.
void set_language(Runtime& rt, int language);

int get_language_font(int language);
int get_language_font(Runtime& rt);
int get_language_title_font(int language);
int get_language_title_font(Runtime& rt);

bool lan_is_right_to_left(int language);
bool lan_is_right_to_left(Runtime& rt);
bool lan_is_char_based(int language);
bool lan_has_no_spaces(int language);

// The vertical and horizontal text offsets of a font (0 for a number outside 0..16), added times the
// text's scale where text is drawn; without a font, those of the current language's body font.
double get_font_offset_y(int font);
double get_font_offset_x(int font);
double get_font_offset_y(Runtime& rt);
double get_font_offset_x(Runtime& rt);
// The font of numbers in every language.
int get_number_font();

// Chinese and Japanese share their fonts; the regional face they are drawn with follows the language.
// lan_han_face: Japanese for 11, traditional for 10, simplified for every other index.
HanFace lan_han_face(int language);
// The font to draw a text of that language in when it stands among texts of other languages (the language
// window): fonts 3 and 1 in that language's own face.
int lan_own_face_font(int font, int language);
// Makes the text system draw fonts 3 and 1 in the face of the current language.
void apply_language_faces(Runtime& rt);

} // namespace kl
