/*
 * Tests hints from the move finder to what appears on the table, then the idle timer and the
 * automatic solver built on the same search. Boards are written as short card strings, started as
 * real games, and moved on frame by frame with the pointer up unless a test presses. A hint is
 * either a set of ghost cards gliding along a path or a shine on the stock, and both must leave
 * the table's cards and their number as they were. Linear curves and 10 ms frames turn each
 * duration into an exact frame count, so many tests check the last frame before a change and then
 * the change itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "hints/hints.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/card_animation.hpp"
#include "screen/hint_animation.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;
namespace N = test::notation;

// These counts hold only for the 10 ms step that SetUp gives the backend; a different step means
// changing them all.
constexpr int kGlideFrames = 50;   // 0.5 s at 10 ms frames
constexpr int kFadeFrames = 25;    // 0.25 s
constexpr int kShineFrames = 250;  // 2.5 s
constexpr int kIdleFrames = 500;   // 5 s

Board lanes_board(std::initializer_list<const char*> lanes, const char* waste = "", const char* stock = "") {
    Board b;
    int i = 0;
    // Lanes are filled from the left and the ones not listed stay empty; an empty string leaves a
    // gap between filled lanes. A star marks a face-down card, so "2C* 9H" is a hidden card under
    // an open nine. Pass no more strings than the board has lanes.
    for (const char* lane : lanes) b.lanes[i++] = N::pile(lane);
    b.waste = N::pile(waste);
    b.stock = N::stock(stock);
    return b;
}

// A table of the real card size, 10 ms frames and linear curves for the ghosts and the shine.
class Hints : public RuntimeTest {
protected:
    Hints() : RuntimeTest(Start::headless) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        load_stand_ins(StandInAssets()
                           .sprite("deck_main", 52, 144, 200)
                           .sprite("cardback_main", 1, 144, 200)
                           .sprite("cardplaceholder_main", 1, 144, 200)
                           .sprite("hintshine_main", 1, 160, 216)
                           .sprite("cardsymbol_main", 4, 20, 20)
                           .every_sound());
        backend().set_step_us(10000);
        set_linear_movement_curve(engine());
        const CurveChannel linear{CurveChannel::Interp::linear, {{0, 0}, {1, 1}}};
        engine().curves().set_channel(kHintGhostCurve, "movement", linear);
        engine().curves().set_channel(kHintGhostCurve, "alpha", linear);
        // The shine rises to 1 at half its time and falls back to 0, so its peak is at frame 125
        // of 250.
        engine().curves().set_channel(kHintShineCurve, "shine",
                                      CurveChannel{CurveChannel::Interp::linear, {{0, 0}, {0.5, 1}, {1, 0}}});
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_ENDING_ANIMATION, 0);
        install_hint_setting_hooks(rt());
    }

    // `moves` is the move count the game begins with. It matters where a feature waits for a
    // minimum number of moves, as the offer to auto-complete does.
    void start(const Board& board, std::int64_t moves = 0) {
        start_game_with(board);
        begin_deal(rt(), moves);
        save_game_klondike(rt());
        engine().run_frame(false);
    }
    // By default the pointer is up near the room's corner. The tests that press use the same spot,
    // which shows that a press need not touch a card to end a hint.
    void frame(bool down = false, double x = 5, double y = 5) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    int cards() { return engine().count<Card>(); }
    int hint_animations() { return engine().count<hint_animation_card>() + engine().count<hint_animation_deck>(); }
    // Null when no ghost animation is running, which tests use to see that it has ended. Do not
    // keep the pointer across frames, since the animation removes itself.
    hint_animation_card* ghosts() { return engine().first<hint_animation_card>(); }
    button_main_hint& bulb() {
        // Creates the button the first time and returns the existing one afterwards, so a state
        // set through one call is still there in the next.
        if (!engine().any<button_main_hint>()) engine().create<button_main_hint>(0, 0, button_main_hint::kDepth);
        return test::must(engine().first<button_main_hint>());
    }
};

// ---- What a hint shows ----------------------------------------------------------------------------------

struct GhostCase {
    // `path` is a function of the game because positions and spacings are known only after the
    // board has been laid out. `board` builds a fresh board on each call, so the test can compare
    // the table with an untouched copy at the end.
    const char* name;
    std::function<Board()> board;
    Move move;
    const char* ghost_cards;
    std::function<HintGhostPath(const Game&)> path;
};

const GhostCase kGhostCases[] = {
    {"RunOfThreeFromLaneToLane", [] { return lanes_board({"2C* 9H 8C 7D", "TS"}); },
     {ListCode::lane_0, ListCode::lane_1, N::card("9H")}, "9H 8C 7D",
     [](const Game& g) {
         // One face-down card lies above the 9H, so the run starts one closed step below the lane
         // top. The target lane holds one open card, so the run ends one open step below its top.
         return HintGhostPath{g.tableau_x[0], g.tableau_x[1], g.tableau_y + g.closed_card_seperation[0],
                              g.tableau_y + g.open_card_seperation[1], g.open_card_seperation[0],
                              g.open_card_seperation[1]};
     }},
    {"KingToAnEmptyLaneEndsAtTheLaneTop", [] { return lanes_board({"3C* 5D* KH", "", "4S"}); },
     {ListCode::lane_0, ListCode::lane_1, N::card("KH")}, "KH",
     [](const Game& g) {
         // Two face-down cards put the start two closed steps down. The target lane is empty, so
         // the end is the lane top itself with no step added.
         return HintGhostPath{g.tableau_x[0], g.tableau_x[1], g.tableau_y + 2 * g.closed_card_seperation[0],
                              g.tableau_y, g.open_card_seperation[0], g.open_card_seperation[1]};
     }},
    {"WasteToFoundationHasNoSpacing", [] { return lanes_board({"4S* 9C"}, "AD"); },
     {ListCode::waste, ListCode::foundation_0, N::card("AD")}, "AD",
     [](const Game& g) { return HintGhostPath{g.open_deck_x, g.foundation_x[0], g.deck_y, g.deck_y, 0, 0}; }},
    {"LaneToFoundationStartsInTheLane", [] { return lanes_board({"4S* 7D 6C", "5C* AH"}); },
     {ListCode::lane_1, ListCode::foundation_0, N::card("AH")}, "AH",
     [](const Game& g) {
         // The end spacing is 0 because cards on a foundation lie exactly on one another; the
         // start still uses the lane's open spacing.
         return HintGhostPath{g.tableau_x[1], g.foundation_x[0], g.tableau_y + g.closed_card_seperation[1], g.deck_y,
                              g.open_card_seperation[1], 0};
     }},
};

class HintGhosts : public Hints, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(HintGhosts, ShowTheFindersMoveFromItsSlotToTheTargetsNextSlot) {
    const GhostCase& c = GetParam();
    start(c.board());
    // Makes sure the finder picks the intended move. If it chose another one, the path checks
    // below would fail for a reason unrelated to the ghosts.
    ASSERT_EQ(parse_move_string(kln_find_move(game_to_board(game()), false)), c.move);
    const int table_cards = cards();
    kln_show_hint(rt());

    EXPECT_EQ(get_game_hints(rt()), 1);
    ASSERT_NE(ghosts(), nullptr);
    // No frame has run since the hint was asked for, so the ghosts must already stand at their
    // start position here.
    const HintGhostPath want = c.path(game());
    const HintGhostPath& got = ghosts()->path();
    EXPECT_DOUBLE_EQ(got.initial_x, want.initial_x);
    EXPECT_DOUBLE_EQ(got.final_x, want.final_x);
    EXPECT_DOUBLE_EQ(got.initial_y, want.initial_y);
    EXPECT_DOUBLE_EQ(got.final_y, want.final_y);
    EXPECT_DOUBLE_EQ(got.initial_card_sep, want.initial_card_sep);
    EXPECT_DOUBLE_EQ(got.final_card_sep, want.final_card_sep);

    // Face-up copies of their own, stacked at the start with the start spacing, over the table.
    const BoardList expected = N::pile(c.ghost_cards);
    // The size is asserted before the loop because `expected` is indexed by the ghost's position.
    // The card count then shows that the ghosts are extra cards and not the table's own.
    ASSERT_EQ(ghosts()->card_list_size(), static_cast<int>(expected.size()));
    EXPECT_EQ(cards(), table_cards + static_cast<int>(expected.size()));
    for (int i = 0; i < ghosts()->card_list_size(); ++i) {
        const Card& ghost = test::must(engine().get(ghosts()->card_list()[i]));
        EXPECT_EQ(ghost.card_id, expected[i].id);
        EXPECT_TRUE(ghost.face_up());
        EXPECT_DOUBLE_EQ(ghost.y, want.initial_y + i * want.initial_card_sep);
        // The depth falls by one per card, so the cards of a run keep their overlap while they
        // move.
        EXPECT_EQ(ghost.depth, kHintAnimationDepth - i);
    }
    // The table itself is untouched.
    EXPECT_EQ(game_to_board(game()).lanes, c.board().lanes);
}

INSTANTIATE_TEST_SUITE_P(Moves, HintGhosts, ::testing::ValuesIn(kGhostCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, AStockClickShinesTheStockForTwoAndAHalfSeconds) {
    start(lanes_board({"4S* 9C"}, "", "AD"));
    // Remembered to show that a shine, unlike a glide, adds no cards.
    const int table_cards = cards();
    kln_show_hint(rt());
    EXPECT_EQ(get_game_hints(rt()), 1);
    EXPECT_EQ(engine().count<hint_animation_card>(), 0);
    EXPECT_EQ(cards(), table_cards);
    ASSERT_EQ(engine().count<hint_animation_deck>(), 1);
    const hint_animation_deck& shine = test::must(engine().first<hint_animation_deck>());
    EXPECT_DOUBLE_EQ(shine.x, game().deck_x);
    EXPECT_DOUBLE_EQ(shine.y, game().deck_y);
    EXPECT_DOUBLE_EQ(shine.alpha(), 0);
    EXPECT_EQ(shine.hint_shine_sprite(), engine().gfx().sprite_index("hintshine_main"));

    // 125 frames reach the peak, 124 more bring the total to 249 with the shine still present, and
    // the 250th removes it.
    frames(kShineFrames / 2);
    ASSERT_EQ(engine().count<hint_animation_deck>(), 1);
    EXPECT_NEAR(test::must(engine().first<hint_animation_deck>()).alpha(), 1, 1e-9);
    frames(kShineFrames / 2 - 1);
    EXPECT_EQ(engine().count<hint_animation_deck>(), 1);
    frame();
    EXPECT_EQ(engine().count<hint_animation_deck>(), 0);
}

TEST_F(Hints, NoMoveDarkensTheBulbAndCountsNothing) {
    start(lanes_board({"4S* 9C"}));
    // The bulb is lit first, otherwise finding it dark afterwards would prove nothing. The log is
    // cleared for the same reason: the message must come from this hint.
    bulb().lightbulb_state = lightbulb_state_on;
    bulb().anim_stage = HintBulbStage::idle;
    rt().log().clear();
    kln_show_hint(rt());
    EXPECT_TRUE(rt().log().contains("Hint: No moves found"));
    EXPECT_EQ(bulb().lightbulb_state, lightbulb_state_off);
    EXPECT_EQ(bulb().anim_stage, HintBulbStage::light_off);
    EXPECT_EQ(get_game_hints(rt()), 0);
    EXPECT_EQ(hint_animations(), 0);
}

// ---- The ghost animation ------------------------------------------------------------------------------

TEST_F(Hints, GhostsGlideHalfASecondThenFadeAndLeaveNothing) {
    start(lanes_board({"2C* 9H 8C 7D", "TS"}));
    const int table_cards = cards();
    kln_show_hint(rt());
    // Copied by value, because the path is still needed after the animation object is gone.
    const HintGhostPath path = ghosts()->path();

    frames(kGlideFrames / 2);
    ASSERT_NE(ghosts(), nullptr);
    // With a linear curve half the time is half the way, for the position and the spacing alike.
    EXPECT_NEAR(ghosts()->cur_x(), (path.initial_x + path.final_x) / 2, 1e-9);
    EXPECT_NEAR(ghosts()->cur_sep(), (path.initial_card_sep + path.final_card_sep) / 2, 1e-9);
    // Index 2 is the third card, so it stands two current spacings below the first. The spacing
    // itself changes during the glide when the two lanes differ.
    const Card& last = test::must(engine().get(ghosts()->card_list()[2]));
    EXPECT_NEAR(last.y, ghosts()->cur_y() + 2 * ghosts()->cur_sep(), 1e-9);
    EXPECT_EQ(ghosts()->stage(), hint_animation_card::Stage::moving);

    // At frame 50 the glide is complete and the stage has switched, but the fade has not yet taken
    // anything off the opacity.
    frames(kGlideFrames / 2);
    ASSERT_NE(ghosts(), nullptr);
    EXPECT_EQ(ghosts()->stage(), hint_animation_card::Stage::fading);
    EXPECT_DOUBLE_EQ(ghosts()->cur_y(), path.final_y);
    EXPECT_DOUBLE_EQ(ghosts()->cur_alpha(), 1);

    // After 24 of the 25 fade frames the opacity is 1/25 = 0.04. The next frame removes the
    // animation together with its cards.
    frames(kFadeFrames - 1);
    ASSERT_NE(ghosts(), nullptr);
    EXPECT_NEAR(test::must(engine().get(ghosts()->card_list()[0])).image_alpha, 1.0 / kFadeFrames, 1e-9);
    frame();
    EXPECT_EQ(ghosts(), nullptr);
    EXPECT_EQ(cards(), table_cards);
}

TEST_F(Hints, ANewHintReplacesTheRunningOneAndAPressEndsIt) {
    start(lanes_board({"2C* 9H 8C 7D", "TS"}, "", "5H"));
    const int table_cards = cards();
    kln_show_hint(rt());
    frames(10);
    kln_show_hint(rt());
    EXPECT_EQ(engine().count<hint_animation_card>(), 1);
    // Three ghosts, not six: the second hint must delete the first one's cards before it makes its
    // own. The current x is back at the start, so the glide begins again and does not go on from
    // frame 10.
    EXPECT_EQ(cards(), table_cards + 3);
    EXPECT_DOUBLE_EQ(ghosts()->cur_x(), ghosts()->path().initial_x);

    // One frame with the finger down is enough to end the hint, and the ghost cards must go with
    // it.
    frame(true);
    EXPECT_EQ(hint_animations(), 0);
    EXPECT_EQ(cards(), table_cards);
}

TEST_F(Hints, APressEndsTheStockShine) {
    start(lanes_board({"4S* 9C"}, "", "AD"));
    kln_show_hint(rt());
    frames(3);
    frame(true);
    EXPECT_EQ(hint_animations(), 0);
}

// ---- Idle hints ------------------------------------------------------------------------------------------

TEST_F(Hints, IdleHintsComeEveryFiveSecondsAndAPressRestartsTheWait) {
    start(lanes_board({"2C* 9H 8C 7D", "TS"}));
    create_auto_hints(rt());
    // 499 frames pass without a hint and the 500th brings it.
    frames(kIdleFrames - 1);
    EXPECT_EQ(get_game_hints(rt()), 0);
    frame();
    EXPECT_EQ(get_game_hints(rt()), 1);
    EXPECT_EQ(engine().count<hint_animation_card>(), 1);

    // Held down for a while: the count stays at 0 until the release.
    frames(kIdleFrames - 100);
    for (int i = 0; i < 200; ++i) frame(true);
    frames(kIdleFrames - 1);
    EXPECT_EQ(get_game_hints(rt()), 1);
    frame();
    EXPECT_EQ(get_game_hints(rt()), 2);

    // The back key restarts the count too.
    frames(kIdleFrames - 10);
    backend().press_key(kKeyBack);
    // This frame handles the key and sets the count back to 0; the 500 after it make up the full
    // wait.
    frame();
    frames(kIdleFrames - 1);
    EXPECT_EQ(get_game_hints(rt()), 2);
    frame();
    EXPECT_EQ(get_game_hints(rt()), 3);
}

TEST_F(Hints, IdleHintsWaitWhileCardInputIsOffAndStayQuietWithoutAMove) {
    start(lanes_board({"2C* 9H 8C 7D", "TS"}));
    create_auto_hints(rt());
    set_game_phase(rt(), GamePhase::ended);
    // Twice the waiting time, so a hint that was merely late would show up too.
    frames(2 * kIdleFrames);
    EXPECT_EQ(get_game_hints(rt()), 0);

    start(lanes_board({"4S* 9C"}));
    create_auto_hints(rt());
    // A hint that is asked for darkens the bulb when there is no move. The idle timer must not do
    // so, which is why the bulb is lit here and expected to stay lit.
    bulb().lightbulb_state = lightbulb_state_on;
    frames(2 * kIdleFrames);
    EXPECT_EQ(get_game_hints(rt()), 0);
    EXPECT_EQ(bulb().lightbulb_state, lightbulb_state_on);
    EXPECT_EQ(hint_animations(), 0);
}

TEST_F(Hints, TheSettingMakesOneIdleTimerAndRemovesIt) {
    start(lanes_board({"4S* 9C"}));
    // Switching the setting on twice and creating the timer directly must still give a single
    // timer; several would count their hints separately.
    set_setting_auto_hints(rt(), true);
    set_setting_auto_hints(rt(), true);
    create_auto_hints(rt());
    EXPECT_EQ(engine().count<kln_auto_hints>(), 1);
    set_setting_auto_hints(rt(), false);
    EXPECT_EQ(engine().count<kln_auto_hints>(), 0);
}

TEST_F(Hints, ANewGameObjectMakesTheIdleTimerWhenTheSettingIsOn) {
    set_setting_auto_hints(rt(), true);
    // Switching the setting on has already made a timer. It is removed while the setting stays on,
    // so the one found later can only come from starting the new game.
    engine().destroy_all<kln_auto_hints>();
    start_game_with(lanes_board({"4S* 9C"}));
    EXPECT_EQ(engine().count<kln_auto_hints>(), 1);
    EXPECT_EQ(test::must(engine().first<kln_auto_hints>()).time(), 0);
}

// ---- Auto-solve ------------------------------------------------------------------------------------------

class AutoSolve : public Hints {
protected:
    // Every suit but diamonds up to the five; the ace of diamonds waits in the stock.
    static Board near_won_with_ace_in_stock() {
        Board b = near_won({0, 5, 5, 5});
        // The card taken off lane 0 makes way for the ace in the stock, so the solver has to begin
        // with a stock click before any diamond can go up.
        b.lanes[0].pop_back();
        b.stock = {N::card("AD")};
        return b;
    }
    void run(int limit = 2000) {
        // Ends when the solver removes itself, and after 2000 frames, 20 s, at the latest. A
        // solver that never finishes then fails the checks that follow.
        for (int i = 0; i < limit && engine().any<kln_Auto_Solve>(); ++i) frame();
    }
};

TEST_F(AutoSolve, PlaysEveryMoveAsThePlayersUntilTheWin) {
    const Board board = near_won_with_ace_in_stock();
    start(board);
    backend().clear_sound_log();
    kln_auto_solve(rt());
    // A second request while the solver is running must not add another one, which would play
    // moves twice.
    kln_auto_solve(rt());
    EXPECT_EQ(engine().count<kln_Auto_Solve>(), 1);
    run();

    EXPECT_EQ(engine().count<kln_Auto_Solve>(), 0);
    EXPECT_TRUE(rt().log().contains("Auto Solve: No more moves"));
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
    // One stock click and 37 card moves, each in the history and counted.
    EXPECT_EQ(get_game_moves(rt()), 38);
    ASSERT_EQ(game().history.size(), 38u);
    EXPECT_EQ(std::count(game().history.begin(), game().history.end(), "D|O|" + std::to_string(N::card("AD")) + "|n"), 1);
    EXPECT_TRUE(rt().log().contains("Hint move json: \n"));
    EXPECT_TRUE(rt().log().contains("O.F0." + std::to_string(N::card("AD"))));
    // The stock click is silent.
    EXPECT_EQ(std::count(backend().sound_log().begin(), backend().sound_log().end(), std::string("play snd_card_pick_up")), 0);
}

TEST_F(AutoSolve, PlaysTheSameWithTheDebugLogOffAndKeepsTheTerminalQuiet) {
    // Switched off before the game starts, so that the log stays empty from the first line on.
    rt().log().set_enabled(false);
    start(near_won_with_ace_in_stock());
    testing::internal::CaptureStderr();
    kln_auto_solve(rt());
    run();
    // Asking for a hint after the win must print nothing either, so it is still inside the
    // captured part.
    kln_show_hint(rt());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(rt().log().lines().empty());
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
    // The same number of moves as with the log on shows that the solver does not depend on the
    // logged text.
    EXPECT_EQ(game().history.size(), 38u);
}

TEST_F(AutoSolve, WaitsForCardAnimationsAndUndoTakesAMoveBack) {
    const Board board = near_won_with_ace_in_stock();
    start(board);
    kln_auto_solve(rt());
    // The solver makes its first move, the stock click, on its first frame.
    frame();
    ASSERT_EQ(game().history.size(), 1u);
    // The waste slide is still playing: no second move yet.
    ASSERT_TRUE(is_card_animation_playing(rt()));
    frame();
    EXPECT_EQ(game().history.size(), 1u);
    // The solver is removed before the slide is played out; otherwise it would make its next move
    // as soon as the animation ended, and the undo would take back a different one.
    engine().destroy_all<kln_Auto_Solve>();
    for (int i = 0; i < 100 && is_card_animation_playing(rt()); ++i) frame();
    ASSERT_TRUE(kln_undo(rt(), 1));
    const Board after = game_to_board(game());
    EXPECT_EQ(after.lanes, board.lanes);
    EXPECT_EQ(after.foundations, board.foundations);
    EXPECT_EQ(after.stock, board.stock);
    // A negative index means that no move is in effect any more, although the entry may still be
    // kept for a redo.
    EXPECT_TRUE(game().history_last_move < 0);
}

TEST_F(AutoSolve, StopsOnceAutoCompleteIsOffered) {
    // The game begins with the move count that the offer requires. The assertion confirms the
    // offer is really made, so the solver has a reason to stop.
    start(near_won({0, 5, 5, 5}), kAutoCompleteMinMoves);
    ASSERT_TRUE(check_for_auto_completion(rt()));
    kln_auto_solve(rt());
    frame();
    EXPECT_EQ(engine().count<kln_Auto_Solve>(), 0);
    // The solver must leave before its first move, so the moves that remain belong to
    // auto-complete.
    EXPECT_TRUE(game().history.empty());
}

} // namespace
} // namespace kl
