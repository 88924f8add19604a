/*
 * Checks how a language index turns into fonts, text direction, names and regional glyph faces,
 * and how that index survives in the save file. The table tests call free functions with no engine
 * behind them. The face tests run a headless engine, because set_language also changes state held
 * by the engine's text object. The stored-language tests write a save file first, then launch and
 * load it, so the value passes through the same parsing as one left by an earlier run.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/runtime.hpp"
#include "engine/text.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// ---- The language table -------------------------------------------------------------------------

struct LanguageRow {
    int index;
    int body, title;
    // The last two flags differ for 17 alone: Thai is written without spaces yet is not
    // char-based, so neither flag can stand in for the other.
    bool right_to_left, char_based, no_spaces;
};

// Besides languages, the rows hold -1, 33 and 40, which name none. Those three get font 15 for
// titles too, whereas a plain language such as 1 gets 15 for body text and 5 for titles.
const LanguageRow kLanguageRows[] = {
    {-1, 15, 15, false, false, false}, {0, 4, 8, false, false, false},    {1, 15, 5, false, false, false},
    {8, 15, 5, false, false, false},   {9, 3, 1, false, true, true},      {10, 3, 1, false, true, true},
    {11, 3, 1, false, true, true},     {12, 9, 11, false, false, false},  {13, 15, 5, false, false, false},
    {16, 10, 0, false, false, false},  {17, 6, 12, false, false, true},   {18, 15, 5, false, false, false},
    {30, 15, 5, false, false, false},  {31, 7, 13, true, false, false},   {32, 2, 16, true, false, false},
    {33, 15, 15, false, false, false}, {40, 15, 15, false, false, false},
};

TEST(LanguageTable, FontsAndClassesPerIndex) {
    for (const auto& r : kLanguageRows) {
        EXPECT_EQ(get_language_font(r.index), r.body) << r.index;
        EXPECT_EQ(get_language_title_font(r.index), r.title) << r.index;
        EXPECT_EQ(lan_is_right_to_left(r.index), r.right_to_left) << r.index;
        EXPECT_EQ(lan_is_char_based(r.index), r.char_based) << r.index;
        EXPECT_EQ(lan_has_no_spaces(r.index), r.no_spaces) << r.index;
    }
    // These 19 indexes share the plain pair 15 and 5. With the 14 valid rows above they cover 0 to
    // 32, so a language that gets fonts of its own has to move from this list into the rows.
    for (int i : {2, 3, 4, 5, 6, 7, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
        EXPECT_EQ(get_language_font(i), 15) << i;
        EXPECT_EQ(get_language_title_font(i), 5) << i;
    }
}

TEST(LanguageTable, FontOffsets) {
    // Entry n belongs to font n, so the order is fixed. A font number on either side of 0 to 16
    // gets 0.
    const double offsets[] = {3, -5, -4, -3, -2, -2, -1, -3, -2, -2, 3, -3, -2, -3, -2, -2, -4};
    for (int font = 0; font < 17; ++font) EXPECT_EQ(get_font_offset_y(font), offsets[font]) << font;
    EXPECT_EQ(get_font_offset_y(17), 0);
    EXPECT_EQ(get_font_offset_y(-1), 0);
    EXPECT_EQ(get_font_offset_x(7), 0);
    EXPECT_EQ(get_number_font(), 14);
}

// The own names and the word for "language". Russian and Ukrainian are spelt in Cyrillic throughout: a
// Latin look-alike letter would read the same but break search and screen readers.
TEST(LanguageTable, OwnNamesAndTheWordLanguage) {
    // The position in the list is the language index that save files hold, so entries cannot be
    // reordered. The last two, Arabic and Hebrew, are in display order with the final letter
    // first: the Hebrew one runs from U+05EA back to U+05E2.
    const char* names[kLanguageCount] = {
        "English", "Français", "Türkçe", "Deutsch", "Español", "Português", "Italiano", "Polski", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439",
        "简体中文", "繁體中文", "日本語", "한국어", "Ελληνικά", "Català", "Українська", "हिंदी", "ภาษาไทย",
        "Tiếng Việt", "Nederlands", "Dansk", "Suomi", "Svenska", "Norsk B.", "Magyar", "Čeština", "Hrvatski",
        "Română", "Slovenčina", "B. Indonesia", "B. Melayu", "\uFEF0\uFE91\uFEAE\uFECB",
        "\u05EA\u05D9\u05E8\u05D1\u05E2"};
    const char* words[kLanguageCount] = {
        "Language", "Langue", "Dil", "Sprache", "Idioma", "Língua", "Linguaggio", "Język", "Язык", "语言", "語言",
        "言語", "언어", "Γλωσσα", "Llenguatge", "\u041C\u043E\u0432\u0430", "भाषा", "ภาษา", "Ngôn Ngữ", "Taal",
        "Sprog", "Kieli", "Språk", "Språk", "Nyelv", "Jazyk", "Jezik", "Limba", "Jazyk", "Bahasa", "Bahasa",
        "\uFE94\uFED0\uFEDF", "\u05D4\u05E4\u05E9"};
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(lan_language_desc(i), names[i]) << i;
        EXPECT_EQ(lan_language_title(i), words[i]) << i;
        EXPECT_EQ(lan_settings_language_title(i), words[i]) << i;
    }
    // Index 8 is Russian and 15 Ukrainian. A Latin letter typed into both the table and the
    // expectation would pass the comparisons above, so the code points are checked against the
    // block U+0400 to U+04FF: Latin a, U+0061, fails where Cyrillic U+0430 passes.
    for (int i : {8, 15}) {
        for (const std::string& text : {lan_language_desc(i), lan_language_title(i)})
            for (char32_t c : utf8_to_code_points(text))
                EXPECT_TRUE(c >= 0x0400 && c <= 0x04FF) << i << " " << text << " U+" << std::hex << static_cast<unsigned>(c);
    }
}

// ---- Regional faces of Chinese and Japanese -----------------------------------------------------

class LanguageFaces : public test::RuntimeTest {
protected:
    LanguageFaces() : RuntimeTest(Start::headless) {}
    HanFace face() { return engine().text().han_face(); }
};

TEST_F(LanguageFaces, TheCurrentLanguageChoosesTheFaceOfFontsThreeAndOne) {
    struct Case {
        const char* name;
        int language;
        HanFace face;
    };
    // The order of the rows matters. Korean follows a simplified row, so it would pass even if the
    // face were left alone; the second Japanese row makes English prove that the face is reset.
    const Case cases[] = {
        {"Japanese", 11, HanFace::japanese},        {"traditional Chinese", 10, HanFace::traditional},
        {"simplified Chinese", 9, HanFace::simplified}, {"any other language", 12, HanFace::simplified},
        {"Japanese again", 11, HanFace::japanese},  {"English", kLanguageEnglish, HanFace::simplified},
    };
    for (const auto& c : cases) {
        set_language(rt(), c.language);
        EXPECT_EQ(face(), c.face) << c.name;
        EXPECT_EQ(get_language_font(c.language), lan_is_char_based(c.language) ? 3 : get_language_font(c.language));
    }
    // The current language is English by now, so these results follow from the arguments and not
    // from the engine's face.
    EXPECT_EQ(lan_own_face_font(3, 11), kJapaneseBodyFont);
    EXPECT_EQ(lan_own_face_font(1, 11), kJapaneseTitleFont);
    EXPECT_EQ(lan_own_face_font(3, 10), kTraditionalBodyFont);
    EXPECT_EQ(lan_own_face_font(1, 10), kTraditionalTitleFont);
    EXPECT_EQ(lan_own_face_font(3, 9), 3);
    EXPECT_EQ(lan_own_face_font(15, 11), 15);
}

TEST_F(LanguageFaces, ALaunchInJapaneseDrawsWithTheJapaneseFace) {
    write_save("[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE=11\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n");
    launch_headless();
    // Starting the runtime leaves the face at simplified although the save says 11. prepare_launch
    // is the step that applies the stored language.
    EXPECT_EQ(face(), HanFace::simplified);
    prepare_launch(rt());
    EXPECT_EQ(face(), HanFace::japanese);
}

// ---- The stored language ------------------------------------------------------------------------

class StoredLanguage : public test::RuntimeTest {
protected:
    StoredLanguage() : RuntimeTest(Start::bare) {}
    // A launch whose save file holds this text as the language.
    Runtime& launch_with(const std::string& stored) {
        // The text goes in as it stands, so malformed values reach the parser. The file has to be
        // written before the launch and the load.
        write_save("[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE=" + stored + "\n");
        Runtime& r = launch_bare();
        load_settings(r);
        return r;
    }
};

TEST_F(StoredLanguage, AnyStoredValueReadsAsALanguageOrAsNone) {
    struct Case {
        const char* stored;
        int language;
    };
    // A fraction is rejected, not rounded: 3.5 names no language, while 5.0 equals 5. Converting a
    // value such as 1e300 to int is undefined in C++, so the range has to be checked before the
    // conversion.
    const Case cases[] = {
        {"0", 0},           {"5", 5},           {"32", 32},         {"5.0", 5},
        {"-1", kNoLanguage}, {"33", kNoLanguage}, {"3.5", kNoLanguage}, {"1e300", kNoLanguage},
        {"-1e300", kNoLanguage}, {"99999999999", kNoLanguage},
        // What the registry cannot read as a number reads as the key's default.
        {"nan", 0}, {"inf", 0}, {"French", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        Runtime& r = launch_with(c.stored);
        const int language = get_language(r);
        EXPECT_EQ(language, c.language) << c.stored;
        if (language == kNoLanguage) {
            EXPECT_EQ(lan_settings_title(language), "") << c.stored;
            EXPECT_EQ(get_language_font(r), 15) << c.stored;
            EXPECT_FALSE(lan_is_right_to_left(r)) << c.stored;
        }
    }
}

TEST_F(StoredLanguage, SetLanguageWritesTheKeyAtOnce) {
    Runtime& r = launch_with("0");
    set_language(r, 31);
    EXPECT_EQ(get_language(r), 31);
    EXPECT_EQ(get_language_font(r), 7);
    EXPECT_EQ(get_language_title_font(r), 13);
    EXPECT_TRUE(lan_is_right_to_left(r));
    // The save is read straight after set_language, with no shutdown in between. The next launch
    // does not write the file again, so its 31 comes from that one call.
    EXPECT_NE(save_text().find("SETTING_GLOBAL_LANGUAGE=31"), std::string::npos) << save_text();
    Runtime& next = launch_bare();
    load_settings(next);
    EXPECT_EQ(get_language(next), 31);
}

} // namespace
} // namespace kl
