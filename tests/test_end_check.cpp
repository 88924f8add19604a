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
#include "test_support.hpp"

namespace kl {
namespace {

constexpr Orientation U = Orientation::up;
constexpr Orientation D = Orientation::down;

int id(int number, int suit) { return suit * kCardsPerSuit + number - 1; }

// No move anywhere: every lane is topped by a king (no lane is free to take one) or by a low black card
// with no red card above it to go on; stock and waste are empty and no ace is showing. The rest of the
// deck lies face down under those tops.
Board stuck_board() {
    const int tops[7] = {id(13, 0), id(13, 1), id(13, 2), id(13, 3), id(2, 1), id(2, 3), id(3, 1)};
    Board b;
    int lane = 0;
    for (int card = 0; card < kDeckSize; ++card) {
        if (std::find(std::begin(tops), std::end(tops), card) != std::end(tops)) continue;
        b.lanes[lane++ % 7].push_back({card, D});
    }
    for (int i = 0; i < 7; ++i) b.lanes[i].push_back({tops[i], U});
    return b;
}

class EndCheck : public test::RuntimeTest {
protected:
    button_main_hint& bulb() {
        if (!engine().any<button_main_hint>()) engine().create<button_main_hint>(0, 0, button_main_hint::kDepth);
        return *engine().first<button_main_hint>();
    }
};

TEST_F(EndCheck, BulbFollowsTheFinderAndTheSetting) {
    struct Case {
        bool setting_on;
        bool move_left;
        int state_before;
        int state_after;
        HintBulbStage stage_after;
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
                std::erase_if(lane, [](const BoardCard& bc) { return bc.id == id(12, 2); });
            board.lanes[6].back() = {id(12, 2), U};
            board.lanes[6].insert(board.lanes[6].begin(), {id(3, 1), D});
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
    Board open;
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 13; n >= 1; --n) open.lanes[suit].push_back({id(n, suit), U});
    start_game_with(open);
    set_game_moves(rt(), kAutoCompleteMinMoves);
    EXPECT_FALSE(check_for_end_game(rt()));
    EXPECT_TRUE(is_auto_complete_button_offered(rt()));

    start_game_with(stuck_board());
    check_for_end_game(rt());
    EXPECT_FALSE(is_auto_complete_button_offered(rt()));
}

} // namespace
} // namespace kl
