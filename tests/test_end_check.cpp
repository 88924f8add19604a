// The end check after every change: the hint bulb follows the move finder, the auto-complete offer
// follows the auto-complete readiness.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/button_main_hint.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

// No move anywhere: every lane is topped by a king (no lane is free to take one) or by a low black card
// with no red card above it to go on; stock and waste are empty and no ace is showing. The rest of the
// deck lies face down under those tops.
Board stuck_board() {
    const int tops[7] = {card(kKing, Suit::diamonds), card(kKing, Suit::clubs), card(kKing, Suit::hearts),
                         card(kKing, Suit::spades), card(2, Suit::clubs), card(2, Suit::spades), card(3, Suit::clubs)};
    Board b;
    int lane = 0;
    for (int id = 0; id < kDeckSize; ++id) {
        if (std::find(std::begin(tops), std::end(tops), id) != std::end(tops)) continue;
        b.lanes[lane++ % 7].push_back({id, D});
    }
    for (int i = 0; i < 7; ++i) b.lanes[i].push_back({tops[i], U});
    return b;
}

class EndCheck : public test::RuntimeTest {
protected:
    button_main_hint& bulb() {
        if (!engine().any<button_main_hint>()) engine().create<button_main_hint>(0, 0, button_main_hint::kDepth);
        return test::must(engine().first<button_main_hint>());
    }
};

TEST_F(EndCheck, BulbFollowsTheFinderAndTheSetting) {
    struct Case {
        bool setting_on;
        bool move_left;
        int state_before;
        int state_after;
        int stage_after;
    };
    const Case cases[] = {
        {true, false, lightbulb_state_on, lightbulb_state_off, HintBulbStage::light_off},
        {false, false, lightbulb_state_on, lightbulb_state_on, HintBulbStage::idle},   // setting off: unchanged
        {true, true, lightbulb_state_off, lightbulb_state_on, HintBulbStage::light_on},
        {false, true, lightbulb_state_off, lightbulb_state_on, HintBulbStage::light_on}, // whatever the setting
        {true, true, lightbulb_state_on, lightbulb_state_on, HintBulbStage::idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "setting " << c.setting_on << " move " << c.move_left);
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_NO_MORE_MOVES, c.setting_on ? 1 : 0);
        Board board = stuck_board();
        if (c.move_left) {
            // A red queen in place of lane 6's top can go onto a black king.
            for (auto& lane : board.lanes)
                std::erase_if(lane, [](const BoardCard& bc) { return bc.id == card(12, Suit::hearts); });
            board.lanes[6].back() = {card(12, Suit::hearts), U};
            board.lanes[6].insert(board.lanes[6].begin(), {card(3, Suit::clubs), D});
        }
        start_game_with(board);
        button_main_hint& b = bulb();
        b.lightbulb_state = c.state_before;
        b.anim_stage = HintBulbStage::idle;
        EXPECT_FALSE(check_for_end_game(rt()));
        EXPECT_EQ(b.lightbulb_state, c.state_after);
        EXPECT_EQ(b.anim_stage, c.stage_after);
    }
}

TEST_F(EndCheck, TurningTheSettingOnDarkensTheBulbAtOnce) {
    install_game_setting_hooks(rt());
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_NO_MORE_MOVES, 0);
    start_game_with(stuck_board());
    button_main_hint& b = bulb();
    check_for_end_game(rt());
    ASSERT_EQ(b.lightbulb_state, lightbulb_state_on);
    set_setting_no_more_moves(rt(), true);
    EXPECT_EQ(b.lightbulb_state, lightbulb_state_off);
}

TEST_F(EndCheck, AutoCompleteIsOfferedOnlyWhileItCanFinishTheDeal) {
    // Every card face up in the lanes, stock and waste empty: auto-complete can play it out.
    start_game_with(near_won({0, 0, 0, 0}));
    set_game_moves(rt(), kAutoCompleteMinMoves);
    EXPECT_FALSE(check_for_end_game(rt()));
    EXPECT_TRUE(is_auto_complete_button_offered(rt()));

    start_game_with(stuck_board());
    check_for_end_game(rt());
    EXPECT_FALSE(is_auto_complete_button_offered(rt()));
}

} // namespace
} // namespace kl
