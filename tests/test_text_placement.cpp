#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "core/startup.hpp"
#include "dialogs/window_new_game.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/language_window.hpp"
#include "test_support.hpp"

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

// ---- Titles that do not scale, measured against their places -----------------------------------

// Room pixels a title keeps clear of each end of its place.
constexpr double kTitlePadding = 10;

// The ribbon titles are drawn at a fixed scale in the language's title font, centred on the ribbon:
// in every language they stand inside the band's face, clear of its tails.
TEST_F(TextPlacement, RibbonTitlesFitTheirRibbonsInEveryLanguage) {
    struct Place {
        const char* name;
        std::string (*title)(int language);
        double scale;       // the title's full scale
        double ribbon_width; // the ribbon's art at its resting scale of 1
    };
    const Place places[] = {
        {"end-game ribbon", &lan_endgame_youwin, 2, asset_names::kRibbonRedWidth},
        {"challenge-completed ribbon", &lan_dailychallengecompleted_title, 1.5, asset_names::kRibbonGoldWidth},
    };
    for (const auto& p : places) {
        const double face = p.ribbon_width - 2 * asset_names::kRibbonFaceInset;
        for (int i = 0; i < kLanguageCount; ++i) {
            const double w = p.scale * text.line_width(get_language_title_font(i), p.title(i));
            EXPECT_LE(w, face - 2 * kTitlePadding) << p.name << ", language " << i << ": " << p.title(i) << " is " << w
                                                   << " px on a face of " << face;
        }
    }
}

// Window titles are drawn at the window's title scale in the language's body font, centred in the title
// bar: they stay clear of the close button on either side.
class WindowTitles : public test::RuntimeTest {
protected:
    WindowTitles() : RuntimeTest(Start::generated) {}
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    // The half width a centred title may take beside a close button at rel_x from the window's centre.
    double room_beside(double close_rel_x) {
        Graphics& g = engine().gfx();
        const double close_half = g.sprite_width(g.sprite_index(std::string(asset_names::kButtonClose))) / 2;
        return std::abs(close_rel_x) - close_half - kTitlePadding;
    }
};

TEST_F(WindowTitles, NewGameAndLanguageTitlesStayClearOfTheCloseButton) {
    window_language_set_prompt_status(rt(), false);
    launch_game(rt());
    steps(40);
    for (int i = 0; i < kLanguageCount; ++i) {
        set_language(rt(), i);
        create_new_game_window(rt());
        steps(25);
        auto* w = engine().first<window_new_game>();
        ASSERT_NE(w, nullptr) << i;
        const double half = w->title_scale * engine().text().line_width(w->font, w->title) / 2;
        EXPECT_LE(half, room_beside(w->close_button_rel_x)) << "new game, language " << i << ": " << w->title;
        close_new_game_window(rt());
        steps(30);
    }
    create_languages_window_from_control_panel(rt());
    steps(25);
    auto* lw = engine().first<window_languages>();
    ASSERT_NE(lw, nullptr);
    for (int i = 0; i < kLanguageCount; ++i) {
        const double half = lw->title_scale *
                            engine().text().line_width(lan_own_face_font(get_language_font(i), i), lan_language_title(i)) / 2;
        EXPECT_LE(half, room_beside(lw->close_button_rel_x)) << "language window, language " << i;
    }
}

} // namespace
} // namespace kl
