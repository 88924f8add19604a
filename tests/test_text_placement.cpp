#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/text.hpp"
#include "texts/language.hpp"

namespace kl {
namespace {

// With the fonts the game ships.
class TextPlacement : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(text.init(log)); }
    DebugLog log;
    TextSystem text;
};

// A text drawn centred at y + its font's offset has the letters of its script centred on y: the band from
// the baseline to the top of a capital (a digit for the number font, a full-height letter elsewhere).
TEST_F(TextPlacement, FontOffsetsCentreTheLettersOfEachScript) {
    struct Case {
        const char* name;
        int font;
        const char* letters;
    };
    const Case cases[] = {
        {"Hindi title", 0, "\u0915"},      {"Chinese and Japanese title", 1, "\u56FD"},
        {"Hebrew body", 2, "\u05E9"},      {"Chinese and Japanese body", 3, "\u56FD"},
        {"English body", 4, "H"},          {"Latin, Cyrillic and Greek title", 5, "H"},
        {"Thai body", 6, "\u0E01"},        {"Arabic body", 7, "\uFE8D"},
        {"English title", 8, "H"},         {"Korean body", 9, "\uD55C"},
        {"Hindi body", 10, "\u0915"},      {"Korean title", 11, "\uD55C"},
        {"Thai title", 12, "\u0E01"},      {"Arabic title", 13, "\uFE8D"},
        {"numbers", 14, "0"},              {"Latin, Cyrillic and Greek body", 15, "H"},
        {"Hebrew title", 16, "\u05E9"},
    };
    for (const auto& c : cases) {
        const auto band = text.ink_band(c.font, c.letters);
        ASSERT_TRUE(band) << c.name;
        // Drawn centred, the line box's middle stands at the anchor.
        const double centre = (band->top + band->bottom) / 2 - text.line_height(c.font) / 2;
        EXPECT_LE(std::abs(centre + get_font_offset_y(c.font)), 1.0)
            << c.name << ": font " << c.font << " wants an offset of " << -centre;
    }
}

// Arabic lines stand as far apart as the Latin lines of the same size (about 1.36 font sizes), not by the
// Arabic face's own box, which reserves room for vowel marks the texts never carry.
TEST_F(TextPlacement, ArabicLinesAreSpacedLikeTheOtherScripts) {
    struct Case {
        const char* name;
        int arabic;
        int latin;
    };
    const Case cases[] = {{"body", 7, 15}, {"title", 13, 5}};
    const std::string two_lines = "\uFEE1\uFEFC\uFEB3\n\uFEE1\uFEFC\uFEB3";
    for (const auto& c : cases) {
        EXPECT_EQ(text.line_height(c.arabic), text.line_height(c.latin)) << c.name;
        EXPECT_EQ(text.measure(c.arabic, two_lines).height, 2 * text.line_height(c.latin)) << c.name;
        // The letters stay inside their line's share of the paragraph.
        const auto band = text.ink_band(c.arabic, "\uFEE1\uFEFC\uFEB3");
        ASSERT_TRUE(band) << c.name;
        EXPECT_GE(band->top, 0) << c.name;
        EXPECT_LE(band->bottom, text.line_height(c.arabic) * 1.2) << c.name;
    }
}

} // namespace
} // namespace kl
