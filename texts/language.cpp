#include "texts/language.hpp"

#include <array>
#include <cmath>

#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/controls_overlay.hpp"

namespace kl {

namespace {

struct LanguageFonts {
    int body;
    int title;
};

// Body and title font of each language, in index order.
constexpr std::array<LanguageFonts, kLanguageCount> kLanguageFonts = {{
    {4, 8},   // 0  English
    {15, 5},  // 1  French
    {15, 5},  // 2  Turkish
    {15, 5},  // 3  German
    {15, 5},  // 4  Spanish
    {15, 5},  // 5  Portuguese
    {15, 5},  // 6  Italian
    {15, 5},  // 7  Polish
    {15, 5},  // 8  Russian
    {3, 1},   // 9  Chinese, simplified
    {3, 1},   // 10 Chinese, traditional
    {3, 1},   // 11 Japanese
    {9, 11},  // 12 Korean
    {15, 5},  // 13 Greek
    {15, 5},  // 14 Catalan
    {15, 5},  // 15 Ukrainian
    {10, 0},  // 16 Hindi
    {6, 12},  // 17 Thai
    {15, 5},  // 18 Vietnamese
    {15, 5},  // 19 Dutch
    {15, 5},  // 20 Danish
    {15, 5},  // 21 Finnish
    {15, 5},  // 22 Swedish
    {15, 5},  // 23 Norwegian
    {15, 5},  // 24 Hungarian
    {15, 5},  // 25 Czech
    {15, 5},  // 26 Croatian
    {15, 5},  // 27 Romanian
    {15, 5},  // 28 Slovak
    {15, 5},  // 29 Indonesian
    {15, 5},  // 30 Malay
    {7, 13},  // 31 Arabic
    {2, 16},  // 32 Hebrew
}};

// Vertical text offset of fonts 0 to 16, measured on the fonts the game ships: a text drawn centred at
// y + offset has its script's letters (baseline to capital height for Latin, Cyrillic and Greek; a full
// letter elsewhere) centred on y. The test of text placement holds every font to it.
constexpr std::array<double, 17> kFontOffsetY = {3, -5, -4, -3, -2, -2, -1, -3, -2, -2, 3, -3, -2, -3, -2, -2, -4};

constexpr int kLanguageChineseSimplified = 9;
constexpr int kLanguageChineseTraditional = 10;
constexpr int kLanguageJapanese = 11;

// The stored value as a language index. Whatever was written to the file by hand (a fraction, a huge
// number, a word) reads as no language instead of being cast blindly.
int language_of(const SettingValue& value) {
    double number = 0;
    if (value.is_text()) {
        const auto parsed = ini_parse_real(value.as_string());
        if (!parsed) return kNoLanguage;
        number = *parsed;
    } else {
        number = value.as_real();
    }
    if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number >= kLanguageCount)
        return kNoLanguage;
    return static_cast<int>(number);
}

} // namespace

bool is_language(int language) { return language >= 0 && language < kLanguageCount; }

int get_language(Runtime& rt) { return language_of(get_setting_value(rt, SettingKey::SETTING_GLOBAL_LANGUAGE)); }

void set_language(Runtime& rt, int language) {
    set_setting_value(rt, SettingKey::SETTING_GLOBAL_LANGUAGE, language);
    if (!rt.has_engine()) return;
    apply_language_faces(rt);
    if (rt.engine().any<Controls_Overlay>()) Controls_Overlay_prepare_title(rt, get_language(rt));
    button_main_hint_prepare_title(rt, language);
}

int get_language_font(int language) { return is_language(language) ? kLanguageFonts[language].body : kGeneralBodyFont; }
int get_language_font(Runtime& rt) { return get_language_font(get_language(rt)); }

// Outside the table the title font is the body font of that index.
int get_language_title_font(int language) {
    return is_language(language) ? kLanguageFonts[language].title : get_language_font(language);
}
int get_language_title_font(Runtime& rt) { return get_language_title_font(get_language(rt)); }

bool lan_is_right_to_left(int language) { return language == kLanguageArabic || language == kLanguageHebrew; }
bool lan_is_right_to_left(Runtime& rt) { return lan_is_right_to_left(get_language(rt)); }

bool lan_is_char_based(int language) {
    return language >= kLanguageChineseSimplified && language <= kLanguageJapanese;
}

bool lan_has_no_spaces(int language) { return lan_is_char_based(language) || language == kLanguageThai; }

double get_font_offset_y(int font) {
    return font >= 0 && font < static_cast<int>(kFontOffsetY.size()) ? kFontOffsetY[font] : 0;
}
double get_font_offset_x(int) { return 0; }
double get_font_offset_y(Runtime& rt) { return get_font_offset_y(get_language_font(rt)); }
double get_font_offset_x(Runtime& rt) { return get_font_offset_x(get_language_font(rt)); }
int get_number_font() { return kNumberFont; }

HanFace lan_han_face(int language) {
    if (language == kLanguageJapanese) return HanFace::japanese;
    if (language == kLanguageChineseTraditional) return HanFace::traditional;
    return HanFace::simplified;
}

int lan_own_face_font(int font, int language) { return han_face_font(font, lan_han_face(language)); }

void apply_language_faces(Runtime& rt) {
    if (rt.has_engine()) rt.engine().text().set_han_face(lan_han_face(get_language(rt)));
}

} // namespace kl
