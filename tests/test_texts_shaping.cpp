/*
 * Checks the steps that turn text in reading order into lines that can be drawn from left to
 * right. Arabic letters are joined and put in display order, and Hebrew is reversed code point by
 * code point. Paragraph preparation then adds break spaces for languages written without them, or
 * builds right-to-left lines from the end of the string, so it expects text already in display
 * order. The shaping tests call plain functions; the paragraph tests need an engine to measure
 * widths, first with a flat width per code point and later with real fonts for Thai.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/text.hpp"
#include "texts/arabic_shaping.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/paragraph.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// The tables are in UTF-32 so that one element is one code point and its order can be read off,
// while adjust_arabic_text and fix_rl_string work on UTF-8.
std::string u8(const std::u32string& s) { return code_points_to_utf8(s); }

// ---- Arabic shaping ------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    std::u32string input;  // reading order
    std::u32string output; // display order
};

// Beh has the forms isolated, final, initial and medial at U+FE8F to U+FE92. In the own name, ain
// joins the reh after it and becomes initial U+FECB. Reh joins backwards only, so it is final
// U+FEAE, and beh starts afresh as initial U+FE91. The last letter is final U+FEF0, and reversing
// the four gives the output. Lam and alef merge into one ligature: U+FEFB alone, U+FEFC when
// joined to the letter before.
const ShapeCase kShapeCases[] = {
    {"one letter stays in its base code point", U"\u0628", U"\u0628"},
    {"empty text", U"", U""},
    {"lam alef is one ligature", U"\u0644\u0627", U"\uFEFB"},
    {"lam before lam-alef takes its initial form, the ligature its final", U"\u0644\u0644\u0627", U"\uFEFC\uFEDF"},
    {"two behs: initial then final, reversed", U"\u0628\u0628", U"\uFE90\uFE91"},
    {"digits keep their order between Arabic words", U"\u0628\u0628 12 \u0628\u0628",
     U"\uFE90\uFE91 12 \uFE90\uFE91"},
    {"three spaces become one", U"\u0628\u0628   \u0633\u0633", U"\uFEB2\uFEB3 \uFE90\uFE91"},
    {"a trailing space leads", U"\u0628\u0628 ", U" \uFE90\uFE91"},
    {"a leading space trails", U" \u0628\u0628", U"\uFE90\uFE91 "},
    {"the question mark is Arabic and comes first", U"\u0628\u0628\u061F", U"\u061F\uFE90\uFE91"},
    {"the Arabic comma is foreign", U"\u0628\u0628\u060C \u0633\u0633", U"\uFEB2\uFEB3 \u060C\uFE90\uFE91"},
    {"a combining mark ends the joining", U"\u0628\u064B\u0627", U"\uFE8D\u064B\uFE8F"},
    {"Latin text is unchanged", U"ab", U"ab"},
    {"two lines come back second line first", U"\u0628\u0628\n\u0633\u0633", U"\uFEB2\uFEB3\n\uFE90\uFE91"},
    {"own name", U"\u0639\u0631\u0628\u0649", U"\uFEF0\uFE91\uFEAE\uFECB"},
    {"the word for language", U"\u0644\u063A\u0629", U"\uFE94\uFED0\uFEDF"},
    {"beh lam alef", U"\u0628\u0644\u0627", U"\uFEFC\uFE91"},
    {"salam", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
    {"lam alef madda", U"\u0644\u0622", U"\uFEF5"},
    {"lam alef hamza above before beh", U"\u0644\u0623\u0628", U"\uFE8F\uFEF7"},
    {"hamza joins nothing", U"\u0628\u0621\u0628", U"\uFE8F\uFE80\uFE8F"},
    {"tatweel ends the joining", U"\u0628\u0640\u0628", U"\uFE8F\u0640\uFE8F"},
    {"a number with its sign keeps its order", U"\u0628\u0628 50+", U"50+ \uFE90\uFE91"},
    {"a lam at the end is copied", U"\u0628\u0644", U"\uFEDE\uFE91"},
    {"alef maksura has a final form only", U"\u0628\u0649\u0628", U"\uFE8F\uFEF0\uFE91"},
    {"a medial letter between two", U"\u0628\u0628\u0628", U"\uFE90\uFE92\uFE91"},
};

// A text of one letter keeps its base code point U+0628, but an unjoined letter in longer text
// takes its isolated form U+FE8F. A foreign run moves as a block: " 50+" after an Arabic word
// becomes "50+ " in front of it.
TEST(ArabicShaping, TableOfCases) {
    for (const auto& c : kShapeCases) EXPECT_EQ(adjust_arabic_text(u8(c.input)), u8(c.output)) << c.name;
}

TEST(ArabicShaping, LetterTableAndClass) {
    struct Case {
        char32_t c;
        // For the two joining fields, 1 means that the letter connects on that side and 0 that it
        // does not. A character outside the letter table gives -1 in each field.
        int isolated, joins_preceding, joins_following;
    };
    const Case cases[] = {
        {0x0621, 0xFE80, 0, 0}, {0x0627, 0xFE8D, 1, 0}, {0x0628, 0xFE8F, 1, 1}, {0x063A, 0xFECD, 1, 1},
        {0x0641, 0xFED1, 1, 1}, {0x0649, 0xFEEF, 1, 0}, {0x064A, 0xFEF1, 1, 1}, {0xFEFB, 0xFEFB, 1, 0},
        {0x0640, -1, -1, -1},   {U'a', -1, -1, -1},     {0, -1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_unicode(c.c, ArabicField::isolated_form), c.isolated) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(get_unicode(c.c, ArabicField::joins_preceding), c.joins_preceding) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(get_unicode(c.c, ArabicField::joins_following), c.joins_following) << std::hex << static_cast<unsigned>(c.c);
        // A medial form needs joins on both sides. The letters listed here that join the following
        // one also join the preceding one, so the two fields have to agree.
        EXPECT_EQ(get_unicode(c.c, ArabicField::has_medial), c.joins_following) << std::hex << static_cast<unsigned>(c.c);
    }
    // These reach the edges of the ranges U+061F to U+063D, U+0641 to U+064A and U+FE80 to U+FEFC;
    // the next loop takes the neighbours just outside. The comma U+060C and tatweel U+0640
    // therefore count as foreign and are copied without shaping.
    for (char32_t c : {U'\u061F', U'\u0620', U'\u063D', U'\u0641', U'\u064A', U'\uFE80', U'\uFEFC'})
        EXPECT_TRUE(is_arabic_character(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : {U'\u060C', U'\u061E', U'\u063E', U'\u0640', U'\u064B', U'\uFE7F', U'\uFEFD', U'1', U' '})
        EXPECT_FALSE(is_arabic_character(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(ArabicShaping, ForeignRunsAreTidied) {
    // Spaces at the two ends of a run change places, because the word read before it will stand on
    // its right. In "1  2 " the trailing space goes to the front and the double space shrinks to
    // one, giving " 1 2".
    EXPECT_EQ(adjust_foreign_text(U"   "), U" ");
    EXPECT_EQ(adjust_foreign_text(U" 1  2 "), U" 1 2 ");
    EXPECT_EQ(adjust_foreign_text(U"1  2 "), U" 1 2");
    EXPECT_EQ(adjust_foreign_text(U"  1"), U"1 ");
    EXPECT_EQ(adjust_foreign_text(U""), U"");
}

// ---- Hebrew reversal ----------------------------------------------------------------------------

TEST(HebrewReversal, ReversesEveryCodePoint) {
    EXPECT_EQ(fix_rl_string("abc"), "cba");
    // Hebrew letters take two bytes each in UTF-8, so reversing bytes instead of code points would
    // destroy them.
    EXPECT_EQ(fix_rl_string("שפה"), u8(U"\u05D4\u05E4\u05E9"));
    EXPECT_EQ(fix_rl_string("עברית"), u8(U"\u05EA\u05D9\u05E8\u05D1\u05E2"));
    // The line feed is reversed with the rest, so the last line comes first. The right-to-left
    // line builder starts from the end and restores the reading order.
    EXPECT_EQ(fix_rl_string("ab\ncd"), "dc\nba");
    // Digits are no exception here, whereas the Arabic shaping keeps a number in order.
    EXPECT_EQ(fix_rl_string("50"), "05");
    EXPECT_EQ(fix_rl_string(""), "");
}

// ---- Paragraph preparation ----------------------------------------------------------------------

// A headless engine without fonts: every code point, the space included, is 20 px wide.
class Paragraph : public test::RuntimeTest {
protected:
    Paragraph() : RuntimeTest(Start::headless) {}
    Graphics& g() { return engine().gfx(); }
    static constexpr double kUnit = 20; // the advance of every code point without fonts
};

constexpr int kJapanese = 11;

TEST_F(Paragraph, BreakSpacesForLanguagesWithoutSpaces) {
    struct Case {
        const char* name;
        int language;
        const char* text;
        // Line width in characters of 20 px: 4 means 80 px, and 0.5 is narrower than any
        // character.
        double units;
        const char* expected;
    };
    // In the second case the line feed restarts the count, and the next chunk of three is 2, 3 and
    // the text's own space. The break space comes after it, hence two spaces before 456. The first
    // Thai sample is three words of three code points each, so width 4 holds one word, 6 holds
    // exactly two and 9 holds the whole text.
    const Case cases[] = {
        {"a space after every fourth character", kJapanese, "0123456789", 4, "0123 4567 89"},
        {"a line break starts afresh, a space does not", kJapanese, "01\n23 45678", 3, "01\n23  456 78"},
        {"a character wider than the width starts a chunk without a space", kJapanese, "0\n1", 0.5, "0\n1"},
        {"characters wider than the width stand one to a chunk", kJapanese, "0123", 0.5, "0 1 2 3"},
        {"Chinese gets break spaces", 9, "012345", 3, "012 345"},
        // Thai breaks between words (by the Thai word breaker's dictionary), never inside one: a leading
        // vowel never ends a line and a tone mark never starts one.
        {"Thai: a word a line, the leading vowel kept with its word", kLanguageThai, "บอกเราว่า", 4, "บอก เรา ว่า"},
        {"Thai words fill a line as far as they fit", kLanguageThai, "บอกเราว่า", 6, "บอกเรา ว่า"},
        {"the whole Thai text fits", kLanguageThai, "บอกเราว่า", 9, "บอกเราว่า"},
        {"a Thai line that ends at a space needs no break space", kLanguageThai, "อะไร ไม่ชอบ", 5, "อะไร ไม่ ชอบ"},
        {"a trailing space does not push its word off the line", kLanguageThai, "บอกเรา ว่า", 6, "บอกเรา ว่า"},
        {"a Thai word wider than the width stays whole", kLanguageThai, "เพิ่มเติม", 4, "เพิ่มเติม"},
        {"a line feed starts Thai afresh", kLanguageThai, "บอก\nเราว่า", 3, "บอก\nเรา ว่า"},
        {"Thai digits are one word", kLanguageThai, "0123456789", 4, "0123456789"},
        {"Korean keeps its text", 12, "0123456789", 4, "0123456789"},
        {"Arabic keeps its text", kLanguageArabic, "0123456789", 4, "0123456789"},
        {"English keeps its text", kLanguageEnglish, "0123456789", 4, "0123456789"},
        {"empty text", kJapanese, "", 4, ""},
    };
    // The language argument decides, not the characters: the same ten digits are cut for Japanese
    // and left alone for Korean, Arabic and English.
    for (const auto& c : cases)
        EXPECT_EQ(lan_spacify(g(), c.text, c.units * kUnit, c.language), c.expected) << c.name;
}

TEST_F(Paragraph, RightToLeftLinesFromTheEndOfTheString) {
    struct Case {
        const char* name;
        const char* text;
        double units;
        const char* expected;
    };
    // What is read first stands at the end of the string, so lines are filled from there: at width
    // 7, CCC DDD fits exactly and comes first. In "AA  BB   CC" at width 5, BB does not fit beside
    // CC, so the line closes with one of its three leading spaces dropped. The next line loses one
    // of its two in the same way.
    const Case cases[] = {
        {"two words a line, the last pair first", "AAA BBB CCC DDD", 7, "CCC DDD\nAAA BBB"},
        {"one long word alone", "LONGLONGWORD", 7, "LONGLONGWORD"},
        {"a long last word read first, no empty line", "A LONGLONGWORD", 7, "LONGLONGWORD\nA"},
        {"a long first word", "LONGLONGWORD A", 7, "A\nLONGLONGWORD"},
        {"a long word after a line break", "AA\nLONGLONGWORD", 7, "LONGLONGWORD\nAA"},
        {"lines come back in reading order", "PP\nQQ", 7, "QQ\nPP"},
        {"a leading space stays on the last line", " AA BB", 7, " AA BB"},
        {"one leading space dropped per line closed for width", "AA  BB   CC", 5, "  CC\n BB\nAA"},
        {"empty text", "", 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lan_format_text_right_to_left(g(), c.text, kLanguageHebrew, c.units * kUnit), c.expected) << c.name;
}

TEST_F(Paragraph, PreparationRunsBothStepsAndLeavesTheBodyFontCurrent) {
    // Another font is made current first, so the check after the call proves that the call itself
    // switched to the body font.
    g().set_font(kNumberFont);
    EXPECT_EQ(lan_prepare_paragraph(g(), "one two three", 5 * kUnit, kLanguageEnglish), "one two three");
    EXPECT_EQ(g().font(), get_language_font(kLanguageEnglish));
    // The letters within each word keep their order: preparation arranges lines only, so shaping
    // or reversal has to come before it.
    EXPECT_EQ(lan_prepare_paragraph(g(), "AAA BBB CCC DDD", 7 * kUnit, kLanguageArabic), "CCC DDD\nAAA BBB");
    EXPECT_EQ(g().font(), get_language_font(kLanguageArabic));
    EXPECT_EQ(lan_prepare_paragraph(g(), "0123456789", 4 * kUnit, kJapanese), "0123 4567 89");
    EXPECT_EQ(g().font(), get_language_font(kJapanese));
    // Runs from one below the first language to one past the last. Empty text still has to select
    // the font, so a caller can rely on it whatever the text was.
    for (int language = -1; language <= kLanguageCount; ++language) {
        EXPECT_EQ(lan_prepare_paragraph(g(), "", 100, language), "") << language;
        EXPECT_EQ(g().font(), get_language_font(language)) << language;
    }
}

// With the game's fonts: the Thai rate text wrapped at any width of its window keeps every syllable whole.
class ThaiParagraphWithFonts : public Paragraph {
protected:
    void SetUp() override {
        Paragraph::SetUp();
        // From here on widths come from real glyphs, no longer from the flat 20 px that a mark
        // above a consonant also counted for.
        ASSERT_TRUE(engine().text().init(rt().log()));
    }
};

// These vowels are written before the consonant they belong to, so a line that ended in one would
// split a syllable.
bool is_thai_leading_vowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
// Vowels and marks written after, above or below their consonant.
bool is_thai_following(char32_t c) {
    // The leading vowels U+0E40 to U+0E44 fall in the gap between the ranges, since they may start
    // a line.
    return c == 0x0E30 || c == 0x0E31 || (c >= 0x0E32 && c <= 0x0E3A) || (c >= 0x0E45 && c <= 0x0E4E);
}

TEST_F(ThaiParagraphWithFonts, RateTextLinesEndBetweenWords) {
    const std::string text = lan_rate_description(kLanguageThai);
    const std::u32string original = utf8_to_code_points(text);
    // Word starts are positions in code points, like those in letter_at, so the two can be
    // compared directly.
    const std::vector<std::size_t> starts = engine().text().thai_word_starts(original);
    // Where each letter (spaces left out) stands in the text.
    std::vector<std::size_t> letter_at;
    // Preparation adds spaces and wrapping may drop some, so letters are the fixed reference. For
    // "ab c" the list is 0, 1, 3: letter number 2 stands at position 3.
    for (std::size_t p = 0; p < original.size(); ++p)
        if (original[p] != U' ') letter_at.push_back(p);
    const int font = get_language_font(kLanguageThai);
    for (double width : {690.0, 600.0, 500.0, 400.0, 300.0, 200.0}) {
        const std::string prepared = lan_prepare_paragraph(g(), text, width, kLanguageThai);
        const auto lines = engine().text().wrap(font, prepared, width);
        // With a single line there would be no break to check, so the text has to wrap even at 690
        // px.
        ASSERT_GT(lines.size(), 1u) << width;
        std::size_t letters = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u32string line = utf8_to_code_points(lines[i]);
            ASSERT_FALSE(line.empty()) << width << " line " << i;
            EXPECT_FALSE(is_thai_leading_vowel(line.back())) << width << ": " << lines[i];
            EXPECT_FALSE(is_thai_following(line.front())) << width << ": " << lines[i];
            // Holds while no single word is wider than the narrowest width, 200 px, because a Thai
            // word that is too wide stays whole.
            EXPECT_LE(engine().text().line_width(font, lines[i]), width) << lines[i];
            if (i > 0) {
                // Each line starts where a word starts or after a space of the text itself.
                ASSERT_LT(letters, letter_at.size()) << width;
                // letters counts what the earlier lines used up, so this is the place in the
                // original text where the current line picks up.
                const std::size_t at = letter_at[letters];
                const bool word_start = std::find(starts.begin(), starts.end(), at) != starts.end();
                EXPECT_TRUE(word_start || original[at - 1] == U' ') << width << ": " << lines[i];
            }
            for (char32_t c : line) {
                if (c == U' ') continue;
                ASSERT_LT(letters, letter_at.size()) << width;
                EXPECT_EQ(c, original[letter_at[letters]]) << width;
                ++letters;
            }
        }
        // Catches text lost at the end, which the letter-by-letter comparison cannot notice.
        EXPECT_EQ(letters, letter_at.size()) << width;
    }
}

TEST(TextHelpers, SpaceAndPercentByLanguageClass) {
    // The space goes where the next word will join in display order: after the text in English,
    // before it in Arabic. Japanese gets none.
    EXPECT_EQ(lan_add_space(kLanguageEnglish, "a"), "a ");
    EXPECT_EQ(lan_add_space(kLanguageArabic, "a"), " a");
    EXPECT_EQ(lan_add_space(kJapanese, "a"), "a");
    // Japanese takes the full-width sign and Thai the plain one, although both are written without
    // spaces, so that property is not what decides.
    EXPECT_EQ(lan_add_percentage(kJapanese), "\uFF05");
    EXPECT_EQ(lan_add_percentage(kLanguageThai), "%");
}

} // namespace
} // namespace kl
