#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/text.hpp"

namespace kl {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Real font chains, as the game runs with them.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(text.init(log)) << joined(log.lines()); }
    DebugLog log;
    TextSystem text;
};

// Fonts open for the characters drawn: Latin digits and letters need one file, another script its own
// file on top, and nothing opens before the first text.
TEST_F(Fonts, OpenOnlyForTheScriptsInUse) {
    EXPECT_EQ(text.open_faces(), 0);
    text.line_width(4, "Score 1015  3:54");
    EXPECT_EQ(text.open_faces(), 1);
    text.line_width(15, "Nouvelle partie 12");
    EXPECT_EQ(text.open_faces(), 1); // the same file at the same size
    text.line_width(6, "\u0E40\u0E01\u0E21\u0E43\u0E2B\u0E21\u0E48 12");
    EXPECT_EQ(text.open_faces(), 2); // Thai, with its digits found in it or in the Latin face already open
}

// One character takes other shapes in Chinese and in Japanese: fonts 3 and 1 are drawn with the regional
// face that is set, and fonts 17 to 20 with theirs whatever is set.
TEST_F(Fonts, ChineseAndJapaneseDrawWithTheirRegionalFaces) {
    struct Case {
        const char* name;
        HanFace face;
        int font;
        const char* family;
    };
    const Case cases[] = {
        {"simplified body until set otherwise", HanFace::simplified, 3, "Noto Sans CJK SC"},
        {"simplified title", HanFace::simplified, 1, "Noto Sans CJK SC"},
        {"Japanese body", HanFace::japanese, 3, "Noto Sans CJK JP"},
        {"Japanese title", HanFace::japanese, 1, "Noto Sans CJK JP"},
        {"traditional body", HanFace::traditional, 3, "Noto Sans CJK TC"},
        {"traditional title", HanFace::traditional, 1, "Noto Sans CJK TC"},
        {"Korean keeps its own face", HanFace::japanese, 9, "Noto Sans CJK KR"},
        {"the Japanese font whatever is set", HanFace::simplified, kJapaneseBodyFont, "Noto Sans CJK JP"},
        {"the Japanese title font whatever is set", HanFace::traditional, kJapaneseTitleFont, "Noto Sans CJK JP"},
        {"the traditional font whatever is set", HanFace::japanese, kTraditionalBodyFont, "Noto Sans CJK TC"},
        {"the traditional title font whatever is set", HanFace::simplified, kTraditionalTitleFont, "Noto Sans CJK TC"},
    };
    EXPECT_EQ(text.han_face(), HanFace::simplified);
    for (const auto& c : cases) {
        text.set_han_face(c.face);
        for (char32_t c32 : {U'\u76F4', U'\u4ECA', U'\u3001'}) EXPECT_EQ(text.face_family(c.font, c32), c.family) << c.name;
    }
}

// ---- Wrapping ----------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
    bool any_metrics; // the expectation holds whatever the glyph widths are
};

// Without fonts every code point is 20 px wide, so widths here are exact.
const WrapCase kWrapCases[] = {
    {"breaks at the last space that fits", "alpha beta gamma", 200, {"alpha beta", "gamma"}, false},
    {"a line exactly as wide as the width fits", "ab cd", 100, {"ab cd"}, false},
    {"a long word stays whole on its own line",
     "a supercalifragilistic b",
     100,
     {"a", "supercalifragilistic", "b"},
     false},
    {"a tiny width breaks at every space", "a b c", 1, {"a", "b", "c"}, true},
    {"width zero breaks at every space", "a b", 0, {"a", "b"}, true},
    {"hyphens are no break", "well-known-long-word", 1, {"well-known-long-word"}, true},
    {"a no-break space is no break", "alpha\u00A0beta", 1, {"alpha\u00A0beta"}, true},
    {"a tab is no break", "a\tb", 1, {"a\tb"}, true},
    {"text without spaces stays whole", "日本語日本語日本語", 1, {"日本語日本語日本語"}, true},
    {"line feeds break without a width", "one\ntwo three", -1, {"one", "two three"}, true},
    {"line feeds break inside a width", "one two\nthree", 1, {"one", "two", "three"}, true},
    {"a trailing line feed ends in an empty line", "a\n", -1, {"a", ""}, true},
    {"empty text is one empty line", "", 100, {""}, true},
};

TEST(TextWrap, FixedMetricsTable) {
    TextSystem fixed; // no fonts loaded
    for (const auto& c : kWrapCases) EXPECT_EQ(fixed.wrap(4, c.text, c.width), c.lines) << c.name;
}

TEST_F(Fonts, WrapBreaksOnlyAtSpacesAndLineFeeds) {
    for (const auto& c : kWrapCases) {
        if (!c.any_metrics) continue;
        for (int font : {3, 6, 7, 15})
            EXPECT_EQ(text.wrap(font, c.text, c.width), c.lines) << c.name << ", font " << font;
    }
}

TEST_F(Fonts, WrapFillsLinesUpToTheWidth) {
    const std::string words = "the quick brown fox jumps over the lazy dog";
    const double width = text.line_width(15, "the quick brown");
    const auto lines = text.wrap(15, words, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "the quick brown");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(text.line_width(15, lines[i]), width) << lines[i];
        // The next line's first word would not have fitted.
        if (i + 1 < lines.size()) {
            const std::string next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(text.line_width(15, lines[i] + " " + next_word), width) << lines[i];
        }
    }
}

// ---- Measuring ---------------------------------------------------------------------------------

TEST(TextMeasure, FixedMetricsLinesAndSeparation) {
    TextSystem fixed;
    EXPECT_EQ(fixed.line_width(4, "abc"), 60);
    EXPECT_EQ(fixed.line_width(4, "日本"), 40); // code points, not bytes
    const TextMetrics m = fixed.measure(4, "ab\ncde");
    EXPECT_EQ(m.width, 60);
    EXPECT_EQ(m.height, 80);
    EXPECT_EQ(fixed.measure(4, "ab\ncde", 50).height, 100);
    const TextMetrics empty = fixed.measure(4, "");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 40);
}

// A line's width is the sum of its runs: text from two faces measures as the two parts together.
TEST_F(Fonts, WidthsOfRunsFromDifferentFacesAddUp) {
    struct Case {
        int font;
        std::string left, right;
    };
    const Case cases[] = {
        {15, "Score: ", "简体中文"},          // Latin, then CJK
        {6, "ภาษาไทย", "123"},                // the Thai face has no digits
        {7, "\uFEF0\uFE91\uFEAE\uFECB", "+"}, // the Arabic face has no plus sign
        {2, "תירבע", "50"},                   // the Hebrew face has no digits
        {10, "हिंदी", "ABC"},                  // the Devanagari face has no Latin letters
    };
    for (const auto& c : cases) {
        const double left = text.line_width(c.font, c.left);
        const double right = text.line_width(c.font, c.right);
        EXPECT_GT(left, 0) << c.left;
        EXPECT_GT(right, 0) << c.right;
        EXPECT_DOUBLE_EQ(text.line_width(c.font, c.left + c.right), left + right) << c.left << c.right;
    }
}

TEST_F(Fonts, MeasureTakesTheWidestLineAndCountsLines) {
    const std::string a = "short", b = "a much longer line";
    const TextMetrics m = text.measure(15, a + "\n" + b + "\n" + a);
    EXPECT_DOUBLE_EQ(m.width, text.line_width(15, b));
    EXPECT_DOUBLE_EQ(m.height, 3 * text.line_height(15));
    EXPECT_DOUBLE_EQ(text.measure(15, a + "\n" + b, 70).height, 140);
    EXPECT_GT(text.line_height(15), 20);
    EXPECT_EQ(text.measure(15, "").width, 0);
}

TEST_F(Fonts, BadInputStillMeasures) {
    // Malformed UTF-8 reads as replacement characters; an unknown font is the general body font.
    EXPECT_GT(text.line_width(15, "\xff\xfe"
                                  "abc"),
              text.line_width(15, "abc"));
    EXPECT_GT(text.line_width(15, "ab\xe2\x82"), text.line_width(15, "ab"));
    EXPECT_DOUBLE_EQ(text.line_width(99, "abc"), text.line_width(15, "abc"));
    EXPECT_DOUBLE_EQ(text.line_width(-1, "abc"), text.line_width(15, "abc"));
}

// ---- Glyph coverage ----------------------------------------------------------------------------

std::u32string code_point_range(char32_t first, char32_t last) {
    std::u32string s;
    for (char32_t c = first; c <= last; ++c) s += c;
    return s;
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

struct CoverageCase {
    const char* name;
    std::u32string text;
    std::vector<int> fonts;
};

std::vector<CoverageCase> coverage_cases() {
    std::vector<int> all;
    for (int f = 0; f < kFontCount; ++f) all.push_back(f);
    const std::u32string arabic = code_point_range(0xFE80, 0xFEFC) + code_point_range(0x0621, 0x063A) +
                                  code_point_range(0x0641, 0x064A) + U"\u060C\u061F\u064B\u064D";
    return {
        {"digits and signs", U"0123456789 +-:/%.,!?", all},
        {"ASCII letters", code_point_range('A', 'Z') + code_point_range('a', 'z'), all},
        {"Latin with diacritics",
         U"Français Türkçe Español Português Polski Català Čeština Română Slovenčina Magyar Dansk Svenska "
         U"ĄąĆćĘęŁłŃńŚśŹźŻż ĎďĚěŇňŘřŠšŤťŮůŽž ĞğİıŞş ĂăÂâÎîȘșȚțŢţ ŐőŰű ÆæØøÅåßÿ "
         U"Tiếng Việt ƠơƯưĐđ ẠạẢảẤấẦầẨẩẪẫẬậẮắẰằẲẳẴẵẶặẸẹẺẻẼẽẾếỀềỂểỄễỆệỈỉỊịỌọỎỏỐốỒồỔổỖỗỘộ"
         U"ỚớỜờỞởỠỡỢợỤụỦủỨứỪừỬửỮữỰựỲỳỴỵỶỷỸỹ",
         {5, 15}},
        {"Cyrillic", U"Русский Українська ҐґЄєІіЇї " + code_point_range(0x0410, 0x044F) + U"Ёё", {5, 15}},
        {"Greek",
         U"Ελληνικά άέήίόύώΆΈΉΊΌΎΏϊϋΐΰς" + code_point_range(0x0391, 0x03A1) + code_point_range(0x03A3, 0x03A9) +
             code_point_range(0x03B1, 0x03C9),
         {5, 15}},
        {"Chinese, simplified", U"简体中文 新游戏 设置 统计 语言 重玩 撤销", {1, 3}},
        {"Chinese, traditional", U"繁體中文 新遊戲 設定 統計 語言 重玩 復原", {1, 3}},
        {"Japanese kana and kanji", U"日本語 ひらがな カタカナ ゲーム 設定 ー、。「」％", {1, 3}},
        {"Korean", U"한국어 새 게임 설정 통계 언어", {9, 11}},
        {"Thai", U"ภาษาไทย เกมใหม่ การตั้งค่า สถิติ ่้๊๋ ัิีึืุู", {6, 12}},
        {"Devanagari", U"हिंदी नया खेल सेटिंग्स आंकड़े भाषा", {0, 10}},
        {"Arabic letters and presentation forms", arabic, {7, 13}},
        {"Hebrew", U"עברית שפה " + code_point_range(0x05D0, 0x05EA), {2, 16}},
    };
}

TEST_F(Fonts, EveryFontCoversWhatItsLanguagesDraw) {
    for (const auto& c : coverage_cases()) {
        for (int font : c.fonts) {
            std::string missing;
            for (char32_t cp : c.text)
                if (!text.covers(font, cp)) missing.append(" ").append(hex(cp));
            EXPECT_TRUE(missing.empty()) << c.name << ", font " << font << " lacks" << missing;
        }
    }
}

TEST(TextCoverage, NothingIsCoveredWithoutFonts) {
    TextSystem none;
    EXPECT_FALSE(none.covers(15, U'A'));
}

} // namespace
} // namespace kl
