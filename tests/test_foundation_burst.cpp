#include <gtest/gtest.h>

#include "core/card_input.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "screen/foundation_burst.hpp"
#include "themes/theme_catalogue.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

constexpr int kSymbolSize = 20;
constexpr int kFramesOfBurst = 60; // 0.6 s at 10 ms frames

// A table of the real card size, 10 ms frames, a linear curve and tap-to-move, with the default symbols
// 20 px square and the neon deck's own symbols 25 px wide.
class FoundationBurst : public RuntimeTest {
protected:
    FoundationBurst() : RuntimeTest(Start::headless) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        load_stand_ins(StandInAssets()
                           .sprite("deck_main", 52, 144, 200)
                           .sprite("deck_neon", 52, 144, 200)
                           .sprite("cardback_main", 1, 144, 200)
                           .sprite("cardplaceholder_main", 1, 144, 200)
                           .sprite("cardsymbol_main", 4, kSymbolSize, kSymbolSize)
                           .sprite("cardsymbol_neon", 4, 25, 30)
                           .every_sound());
        backend().set_step_us(10000);
        set_linear_movement_curve(engine());
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_TAP_TO_MOVE, 1);
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ENDING_ANIMATION, 0);
        // Every suit but diamonds up to the five: lane 0 has the ace of diamonds on top.
        start_game_with(near_won({0, 5, 5, 5}));
        begin_deal(rt());
        save_game_klondike(rt());
        engine().run_frame(false);
    }

    void frame(bool down = false) {
        backend().set_pointer(down, m_x, m_y);
        engine().run_frame(false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Taps the top card of a lane: it goes to the first foundation that takes it.
    void tap_lane_top(int lane) {
        const Card& top = test::must(engine().get(game().tableau_list[lane].back()));
        m_x = top.x;
        m_y = top.y;
        frame(true);
        frame(false);
    }
    // Frames until the card slides are over; the burst may still run.
    void settle() {
        for (int i = 0; i < 200 && is_card_animation_playing(rt()); ++i) frame();
    }
    int bursts() { return engine().count<card_animation_ace>(); }
    card_animation_ace& burst() { return test::must(engine().first<card_animation_ace>()); }
    const Card& foundation_top(int pile) { return test::must(engine().get(game().foundation_list[pile].back())); }

private:
    double m_x = 0, m_y = 0;
};

TEST_F(FoundationBurst, AMoveToAFoundationBurstsOnceItsSlideEndsAndClearsTheFlag) {
    tap_lane_top(0);
    EXPECT_TRUE(get_ace_animation_flag(rt())) << "set by the move, before its slide ends";
    EXPECT_EQ(bursts(), 0);
    settle();
    ASSERT_EQ(bursts(), 1);
    EXPECT_FALSE(get_ace_animation_flag(rt()));
    const card_animation_ace& b = burst();
    const Card& ace = foundation_top(0);
    EXPECT_EQ(b.card_suit(), static_cast<int>(Suit::diamonds));
    EXPECT_EQ(b.symbol_index(), 0);
    EXPECT_EQ(b.symbol_sprite(), engine().gfx().sprite_index("cardsymbol_main"));
    EXPECT_DOUBLE_EQ(b.x, ace.x);
    EXPECT_DOUBLE_EQ(b.y, ace.y);
    EXPECT_EQ(b.depth, game().click_depth);
}

TEST_F(FoundationBurst, LivesSixTenthsOfASecondFadingAndShrinkingWithoutBlockingUndo) {
    tap_lane_top(0);
    settle();
    ASSERT_EQ(bursts(), 1);
    const double start_scale = burst().symbol_scale_start();
    // Created during the slide's last step, the burst takes its first step in the next frame.
    frames(kFramesOfBurst / 2);
    ASSERT_EQ(bursts(), 1);
    EXPECT_NEAR(burst().anim_ratio(), 0.5, 1e-9);
    EXPECT_NEAR(burst().alpha(), 0.5, 1e-9);
    EXPECT_NEAR(burst().symbol_scale(), 0.6 * start_scale, 1e-9);
    const auto& mid = burst().current_points()[7];
    EXPECT_NEAR(mid.x, (burst().initial_points()[7].x + burst().final_points()[7].x) / 2, 1e-9);

    EXPECT_FALSE(is_card_animation_playing(rt()));
    terminate_all_card_animations(rt());
    ASSERT_EQ(bursts(), 1) << "no stop function acts on the burst";
    EXPECT_TRUE(kln_press_undo(rt())) << "undo does not wait for the burst";
    EXPECT_TRUE(game().foundation_list[0].empty());

    frames(kFramesOfBurst / 2 - 1);
    EXPECT_EQ(bursts(), 1);
    frame();
    EXPECT_EQ(bursts(), 0);
}

TEST_F(FoundationBurst, SymbolsRunFromInsideTheCardToPastItsEdgeClockwise) {
    set_ace_animation_flag(rt(), true);
    const Handle<card_animation_ace> h = play_ace_animation(rt(), 300, 400, 1);
    const card_animation_ace& b = test::must(engine().get(h));
    // Card 144 x 200, symbol 20 x 20: start 134 x 190, end 188 x 244, both centred on the card.
    struct Case {
        int k;
        double ix, iy, fx, fy;
    };
    const Case cases[] = {
        {0, -67 + 134.0 / 3, -95, -94 + 188.0 / 3, -122},
        {2, 67, -95, 94, -122},    // top-right corner
        {3, 67, -95 + 38, 94, -122 + 244.0 / 5},
        {7, 67, 95, 94, 122},      // bottom-right corner
        {10, -67, 95, -94, 122},   // bottom-left corner
        {15, -67, -95, -94, -122}, // top-left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(b.initial_points()[c.k].x, c.ix, 1e-9);
        EXPECT_NEAR(b.initial_points()[c.k].y, c.iy, 1e-9);
        EXPECT_NEAR(b.final_points()[c.k].x, c.fx, 1e-9);
        EXPECT_NEAR(b.final_points()[c.k].y, c.fy, 1e-9);
        EXPECT_NEAR(b.current_points()[c.k].x, c.ix, 1e-9);
    }
    EXPECT_FALSE(get_ace_animation_flag(rt())) << "every burst clears the flag when it is created";
}

TEST_F(FoundationBurst, ScaleAndSymbolFollowTheDeckAndTheSuit) {
    struct Case {
        const char* deck;
        int suit;
        const char* sprite;
        int sprite_w;     // stand-in width, 0 to keep the stand-in
        double start;     // symbol_scale_start
        int frame;
    };
    const Case cases[] = {
        {"neon", 3, "cardsymbol_neon", 0, 62.0 / 25, 3},
        {"roses", 2, "cardsymbol_main", 0, 54.0 / kSymbolSize, 2}, // no own symbols: the default ones
        {"main", 0, "cardsymbol_main", 0, 50.0 / kSymbolSize, 0},
        {"main", 7, "cardsymbol_main", 70, 1, 0},                  // wider than the target; bad suit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        if (c.sprite_w) {
            load_stand_ins(StandInAssets().sprite("cardsymbol_main", 4, c.sprite_w, c.sprite_w));
            start_game_with(near_won({0, 5, 5, 5}));
        }
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_DECK_ID, c.deck);
        const card_animation_ace& b = test::must(engine().get(play_ace_animation(rt(), 0, 0, c.suit)));
        EXPECT_EQ(b.symbol_sprite(), engine().gfx().sprite_index(c.sprite));
        EXPECT_EQ(b.symbol_index(), c.frame);
        EXPECT_NEAR(b.symbol_scale_start(), c.start, 1e-9);
        EXPECT_NEAR(b.symbol_scale_end(), 0.2 * c.start, 1e-9);
        EXPECT_NEAR(b.symbol_scale(), c.start, 1e-9);
    }
}

TEST_F(FoundationBurst, ADeckChangeSwitchesTheSymbolsOfARunningBurst) {
    const card_animation_ace& b = test::must(engine().get(play_ace_animation(rt(), 0, 0, 2)));
    const double scale = b.symbol_scale_start();
    select_deck_sprite(rt(), "neon");
    EXPECT_EQ(b.symbol_sprite(), engine().gfx().sprite_index("cardsymbol_neon"));
    EXPECT_EQ(b.symbol_index(), 2);
    EXPECT_DOUBLE_EQ(b.symbol_scale_start(), scale) << "the scales stay";
}

TEST_F(FoundationBurst, OnlyAFoundationSlideThatEndsByItselfBursts) {
    // Two foundation slides ending in one step: the first clears the flag.
    set_ace_animation_flag(rt(), true);
    start_pending_foundation_burst(game(), ListCode::foundation_1);
    start_pending_foundation_burst(game(), ListCode::foundation_2);
    EXPECT_EQ(bursts(), 1);
    // A lane, or an empty foundation, starts nothing and keeps the flag.
    set_ace_animation_flag(rt(), true);
    start_pending_foundation_burst(game(), ListCode::lane_1);
    start_pending_foundation_burst(game(), ListCode::foundation_0);
    EXPECT_EQ(bursts(), 1);
    EXPECT_TRUE(get_ace_animation_flag(rt()));
    frames(kFramesOfBurst);
    ASSERT_EQ(bursts(), 0);

    // A snapped slide starts no burst and leaves the flag for the next foundation slide that ends by
    // itself, whatever started it: here a redo, which does not set the flag itself.
    tap_lane_top(0);
    terminate_all_card_animations(rt());
    EXPECT_EQ(bursts(), 0);
    EXPECT_TRUE(get_ace_animation_flag(rt()));
    ASSERT_TRUE(kln_press_undo(rt()));
    settle();
    EXPECT_EQ(bursts(), 0) << "the foundation is empty after the undo";
    EXPECT_TRUE(get_ace_animation_flag(rt()));
    kln_press_redo(rt());
    settle();
    EXPECT_EQ(bursts(), 1);
    EXPECT_FALSE(get_ace_animation_flag(rt()));
}

TEST_F(FoundationBurst, LeavingTheRoomMidBurstLeavesNothing) {
    tap_lane_top(0);
    settle();
    ASSERT_EQ(bursts(), 1);
    go_to_room(rt(), game_room);
    frame();
    EXPECT_EQ(bursts(), 0);
}

TEST_F(FoundationBurst, StartUpClearsTheFlag) {
    set_ace_animation_flag(rt(), true);
    prepare_launch(rt());
    EXPECT_FALSE(get_ace_animation_flag(rt()));
}

} // namespace
} // namespace kl
