// The end-game window's art, drawn on SDL's software renderer and read back: the ribbon holds its title
// with room above and below in every script, the king stays clear of the top bar's title in landscape,
// and no rising HIGHSCORE badge lands on the trophy of the row above.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/sequence.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/orientation_checker.hpp"
#include "texts/language.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Draws one thing alone over black, above everything else, for a mask of where it lands.
class MaskProbe : public Instance {
public:
    void on_draw() override {
        Graphics& gfx = engine().gfx();
        gfx.draw_rectangle(0, 0, engine().room_width(), engine().room_height(), c_black, 1);
        if (draw) draw(gfx);
    }
    std::function<void(Graphics&)> draw;
};

class EndWindowArt : public test::RuntimeTest {
protected:
    EndWindowArt() : RuntimeTest(Start::bare) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!attach_sdl_engine(rt(), test::hidden_window())) GTEST_SKIP() << "no SDL window on this machine";
        static_cast<SdlBackend&>(engine().backend()).set_script({}); // a clock of 60 steps a second
        if (engine().gfx().sprite_index(std::string(asset_names::kDialogTrophy)) < 0)
            GTEST_SKIP() << "the generated art is missing";
        skip_language_prompt();
        launch_game(rt());
        for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) engine().run_frame(false);
    }
    // The developer sample with all three records, in a language and orientation, run to t seconds.
    window_end_game& open(int language, ScreenOrientation orientation, double seconds) {
        engine().destroy_all<window_end_game>();
        set_language(rt(), language);
        if (get_screen_orientation(rt()) != orientation) {
            set_screen_orientation(rt(), orientation);
            rebuild_room_for_orientation(rt());
            engine().run_frame(false);
        }
        set_temp_value_points(rt(), 1015);
        set_temp_value_time(rt(), 234650000);
        set_temp_value_moves(rt(), 139);
        set_temp_value_coin_earnings(rt(), 192);
        set_temp_best_score_achieved(rt(), true);
        set_temp_best_time_achieved(rt(), true);
        set_temp_best_moves_achieved(rt(), true);
        create_end_game_window(rt());
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) engine().run_frame(false);
        return test::must(engine().first<window_end_game>());
    }
    Picture picture() {
        engine().run_frame(true);
        Picture p;
        EXPECT_TRUE(static_cast<SdlBackend&>(engine().backend()).read_pixels(p.rgba, p.width, p.height));
        return p;
    }
    // The pixels the drawing covers, alone over black.
    std::vector<bool> mask(const std::function<void(Graphics&)>& draw) {
        auto* probe = engine().get(engine().create<MaskProbe>(0, 0, -1000000));
        probe->draw = draw;
        const Picture p = picture();
        engine().destroy(probe->id());
        std::vector<bool> out(static_cast<std::size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t* c = p.at(x, y);
                out[static_cast<std::size_t>(y) * p.width + x] = std::max({c[0], c[1], c[2]}) > 40;
            }
        return out;
    }
};

bool is_white_text(const std::uint8_t* c) { return std::min({c[0], c[1], c[2]}) >= 230; }
// The window's blue body or the green felt around the ribbon; the ribbon, its title's soft edges and the
// king behind it are all red before anything else.
bool is_off_the_ribbon(const std::uint8_t* c) { return c[2] > c[0] || c[1] > c[0]; }

// Every white pixel of the settled title has ribbon 8 px above and below it: the letters, their tops and
// tails, sit inside the band in every script.
TEST_F(EndWindowArt, TheRibbonHoldsItsTitleInEveryScript) {
    const int languages[] = {kLanguageEnglish, 3 /* German */, 11 /* Japanese */, 16 /* Hindi */, 17 /* Thai */,
                             kLanguageArabic, kLanguageHebrew};
    for (const int language : languages) {
        SCOPED_TRACE(language);
        window_end_game& w = open(language, ScreenOrientation::portrait, 2.0);
        const Picture p = picture();
        const int line = static_cast<int>(w.y + w.ribbon_y + 82);
        int text = 0;
        for (int y = line - 60; y <= line + 60; ++y)
            for (int x = static_cast<int>(w.x) - 340; x <= static_cast<int>(w.x) + 340; ++x) {
                if (!is_white_text(p.at(x, y))) continue;
                ++text;
                for (const int dy : {-8, 8}) {
                    const std::uint8_t* c = p.at(x, y + dy);
                    ASSERT_FALSE(is_off_the_ribbon(c)) << "the title leaves the ribbon at " << x << "," << y + dy;
                }
            }
        EXPECT_GT(text, 500) << "the title is drawn";
    }
}

// In landscape the king and his rays rest below the top bar: its title looks the same with him or without.
TEST_F(EndWindowArt, TheKingLeavesTheTopBarsTitleClearInLandscape) {
    window_end_game& w = open(kLanguageEnglish, ScreenOrientation::landscape, 3.0);
    const Controls_Overlay& overlay = test::must(engine().first<Controls_Overlay>());
    const Picture with = picture();
    test::must(engine().get(w.king)).visible = false;
    const Picture without = picture();
    const int bottom = static_cast<int>(overlay.top_bar_y + overlay.top_bar_height / 2);
    const int cx = static_cast<int>(engine().room_width() / 2);
    int changed = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = cx - 300; x < cx + 300; ++x)
            for (int c = 0; c < 3; ++c) changed += std::abs(with.at(x, y)[c] - without.at(x, y)[c]) > 3;
    EXPECT_EQ(changed, 0) << "the king shows over the top bar";
}

// With a record on every row, no badge covers a pixel of the trophy in the row above it.
TEST_F(EndWindowArt, NoRisingBadgeCoversTheTrophyAbove) {
    for (const int language : {kLanguageEnglish, 3, 11, 16, 17, kLanguageArabic}) {
        SCOPED_TRACE(language);
        window_end_game& w = open(language, ScreenOrientation::portrait, 4.5);
        Graphics& gfx = engine().gfx();
        const int trophy = gfx.sprite_index(std::string(asset_names::kDialogTrophy));
        const int badge = gfx.sprite_index(std::string(asset_names::kDialogHighscoreRibbon));
        const double tx = w.x + w.info_trophy_rel_x, by = w.y + w.section_info_rel_y_end;
        for (int i = 1; i < 3; ++i) {
            const RevealRow above = w.reveal().row(i - 1), row = w.reveal().row(i);
            const double above_y = by + w.info_icon_rel_y[i - 1], row_y = by + w.info_icon_rel_y[i];
            const std::vector<bool> cup = mask([&](Graphics& g) {
                g.draw_sprite_ext(trophy, 0, tx, above_y, above.trophy_scale, above.trophy_scale, above.trophy_angle,
                                  c_white, 1);
            });
            const std::vector<bool> band = mask([&](Graphics& g) {
                g.draw_sprite_ext(badge, 0, tx + row.badge_pos_x * 16, row_y - row.badge_pos_y * 50, row.badge_scale,
                                  row.badge_scale, row.badge_angle, c_white, 1);
            });
            int both = 0, cup_pixels = 0;
            for (std::size_t k = 0; k < cup.size(); ++k) {
                cup_pixels += cup[k];
                both += cup[k] && band[k];
            }
            EXPECT_GT(cup_pixels, 500) << "row " << i - 1 << "'s trophy is drawn";
            EXPECT_EQ(both, 0) << "row " << i << "'s badge covers the trophy above";
        }
    }
}

} // namespace
} // namespace kl
