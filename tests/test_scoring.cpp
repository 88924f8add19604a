/*
 * Checks how Klondike play is scored, timed and counted, mostly against fixed tables of expected
 * numbers. The plain TEST cases call functions that take everything they need as arguments. The
 * fixture cases work on a Runtime, where the current mode is a setting and points, moves and time
 * are counters, so each of them sets the mode or counter first and then reads the counter back.
 * The clock cases also drive a headless engine with a chosen step length: a frame must run before
 * update_game_clock has a step to add.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "texts/labels.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using LC = ListCode;

// A launch with its own save folder and a headless engine.
class Scoring : public test::RuntimeTest {
protected:
    Scoring() : RuntimeTest(Start::headless) {}
    void set_mode(int mode) { set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, mode); }
    // Reads the saved value, not the live counter. The time setter floors at 0, so the fallback of
    // -1 cannot be mistaken for a stored time.
    double stored_time() { return load_single_real(rt(), kSavedGameSection, "game_time", -1); }
};

TEST(MovePoints, ScoringTableOfEveryMode) {
    struct Case {
        std::string_view kind;
        int mode;
        LC from, to;
        int points;
    };
    // Taking a card back from a foundation costs what putting it there earned: 10 in standard, 5
    // in both vegas modes. Waste to lane pays in standard only. A mode number or game kind outside
    // the table scores 0, as the last two rows show.
    const Case cases[] = {
        {"klondike", mode_standard, LC::waste, LC::foundation_2, 10},
        {"klondike", mode_standard, LC::lane_3, LC::foundation_0, 10},
        {"klondike", mode_standard, LC::waste, LC::lane_6, 5},
        {"klondike", mode_standard, LC::foundation_1, LC::lane_0, -10},
        {"klondike", mode_standard, LC::foundation_1, LC::foundation_3, 0},
        {"klondike", mode_standard, LC::lane_1, LC::lane_2, 0},
        {"klondike", mode_standard, LC::stock, LC::waste, 0},
        {"klondike", mode_vegas, LC::waste, LC::foundation_0, 5},
        {"klondike", mode_vegas, LC::lane_4, LC::foundation_0, 5},
        {"klondike", mode_vegas, LC::waste, LC::lane_0, 0},
        {"klondike", mode_vegas, LC::foundation_0, LC::lane_5, -5},
        {"klondike", mode_vegas, LC::foundation_0, LC::foundation_1, 0},
        {"klondike", mode_vegas_cumulative, LC::lane_0, LC::foundation_3, 5},
        {"klondike", mode_vegas_cumulative, LC::foundation_3, LC::lane_0, -5},
        {"klondike", mode_vegas_cumulative, LC::foundation_2, LC::foundation_0, 0},
        {"klondike", 3, LC::waste, LC::foundation_0, 0},
        {"spider", mode_standard, LC::waste, LC::foundation_0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_card_move_points(c.kind, c.mode, c.from, c.to), c.points)
            << c.kind << " mode " << c.mode << " " << list_code_text(c.from) << "->" << list_code_text(c.to);
    }
}

TEST(MovePoints, FlipAndPenaltyPoints) {
    EXPECT_EQ(get_card_flip_points("klondike", mode_standard), 5);
    EXPECT_EQ(get_card_flip_points("klondike", mode_vegas), 0);
    EXPECT_EQ(get_card_flip_points("klondike", mode_vegas_cumulative), 0);
    EXPECT_EQ(get_card_flip_points("spider", mode_standard), 0);
    EXPECT_EQ(get_time_penalty_points("klondike", mode_standard), -2);
    EXPECT_EQ(get_undo_penalty_points("klondike", mode_vegas), 0);
    struct Pass {
        int passes, draw, points;
    };
    // With draw 1 the first pass through the deck already costs 100. With draw 3 two passes are
    // free and the third costs 20.
    for (const Pass& p : {Pass{0, 1, 0}, Pass{1, 1, -100}, Pass{2, 3, 0}, Pass{3, 3, -20}}) {
        EXPECT_EQ(get_deck_pass_through_penalty_points("klondike", mode_standard, p.passes, p.draw), p.points)
            << p.passes << " passes, draw " << p.draw;
    }
    EXPECT_EQ(get_deck_pass_through_penalty_points("klondike", mode_vegas, 1, 1), 0);
}

TEST_F(Scoring, AddingPointsStopsAtTheFloorOfTheMode) {
    struct Case {
        int mode;
        std::int64_t start, added, result;
    };
    // The floors are 0 for standard, -52 for vegas and -999999999 for cumulative. For example -50
    // - 5 = -55 is raised to -52, while -52 + 5 = -47 stays as it is.
    const Case cases[] = {
        {mode_standard, 3, -10, 0},
        {mode_standard, 0, 15, 15},
        {mode_vegas, -50, -5, -52},
        {mode_vegas, -52, 5, -47},
        {mode_vegas_cumulative, -100, -5, -105},
        {mode_vegas_cumulative, -999999990, -20, -999999999},
        {7, -5, 1, 0}, // an unknown mode floors at 0
    };
    for (const Case& c : cases) {
        // The setter stores a start below the floor unchanged; the floor comes in when points are
        // added. That is how -5 + 1 in mode 7 ends at 0.
        set_game_points(rt(), c.start);
        add_game_points(rt(), c.added, "klondike", c.mode);
        EXPECT_EQ(get_game_points(rt()), c.result) << "mode " << c.mode << " from " << c.start;
    }
}

TEST_F(Scoring, AnUndoIsRescoredThroughTheFloorNotRestored) {
    set_mode(mode_standard);
    set_game_points(rt(), 4);
    // 4 - 10 = -6 is raised to 0, and the undo then adds the 10 back to that 0. The result is 10,
    // not the 4 held before the move, because the points lost at the floor are not remembered.
    add_card_transfer_points(rt(), LC::foundation_0, LC::lane_2);
    EXPECT_EQ(get_game_points(rt()), 0);
    subtract_card_transfer_points(rt(), LC::foundation_0, LC::lane_2);
    EXPECT_EQ(get_game_points(rt()), 10);
}

TEST_F(Scoring, TurnedUpCardScoresOnlyInStandard) {
    set_mode(mode_standard);
    set_game_points(rt(), 20);
    add_card_flip_points(rt());
    EXPECT_EQ(get_game_points(rt()), 25);
    subtract_card_flip_points(rt());
    EXPECT_EQ(get_game_points(rt()), 20);
    set_mode(mode_vegas);
    add_card_flip_points(rt());
    EXPECT_EQ(get_game_points(rt()), 20);
}

TEST_F(Scoring, StartPointsOfANewDeal) {
    set_mode(mode_standard);
    EXPECT_EQ(get_default_start_points(rt()), 0);
    set_mode(mode_vegas);
    EXPECT_EQ(get_default_start_points(rt()), -52);
    set_mode(mode_vegas_cumulative);
    EXPECT_EQ(get_default_start_points(rt()), -52) << "no running total stored yet";
    // A cumulative deal starts from the stored total less the 52 stake: 120 - 52 = 68. The reset
    // flag below makes the start ignore the total, although it is still stored.
    save_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 120);
    EXPECT_EQ(get_default_start_points(rt()), 68);
    set_reset_vegas_cum_score_flag(rt(), true);
    EXPECT_EQ(get_default_start_points(rt()), -52);
}

TEST(WinBonus, SecondsKeepTheirFraction) {
    // The values fit 700000 divided by the seconds: 700000 / 234.65 is about 2983.2, while whole
    // seconds would give 2991 for 234. Zero time has to be handled apart from the division.
    EXPECT_EQ(calc_win_bonus_points(234650000), 2983);
    EXPECT_EQ(calc_win_bonus_points(200000000), 3500);
    EXPECT_EQ(calc_win_bonus_points(700000000000), 1);
    EXPECT_EQ(calc_win_bonus_points(0), 0) << "a deal ended before the clock ran";
}

TEST_F(Scoring, CounterSettersKeepTheirFloors) {
    set_game_time(rt(), -5);
    set_game_moves(rt(), -1);
    set_game_hints(rt(), -2);
    set_game_undos(rt(), -3);
    set_game_points(rt(), -70);
    EXPECT_EQ(get_game_time(rt()), 0);
    EXPECT_EQ(get_game_moves(rt()), 0);
    EXPECT_EQ(get_game_hints(rt()), 0);
    EXPECT_EQ(get_game_undos(rt()), 0);
    // Points are the exception among these counters: their setter has no floor, since vegas totals
    // may be negative.
    EXPECT_EQ(get_game_points(rt()), -70);
    increment_game_moves(rt());
    increment_game_hints(rt());
    EXPECT_EQ(get_game_moves(rt()), 1);
    EXPECT_EQ(get_game_hints(rt()), 1);
}

TEST_F(Scoring, OnlyADealtGameStartsItsClock) {
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);
    start_game(rt());
    EXPECT_EQ(get_game_phase(rt()), GamePhase::running);
    set_game_phase(rt(), GamePhase::ended);
    // Starting again after the end must leave the phase alone, otherwise a finished deal would
    // begin to run its clock again.
    start_game(rt());
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
}

TEST_F(Scoring, ClockWritesOnceWhenItPassesAWholeSecond) {
    backend().set_step_us(20000);
    rt().engine().run_frame(false);
    // One step of 20000 takes 59990000 to 60010000, across the 60-second mark, so the time is
    // saved. Ten more steps reach 60210000, still inside second 60, and the saved value stays
    // behind.
    set_game_time(rt(), 59990000);
    rt().engine().run_frame(false);
    update_game_clock(rt());
    EXPECT_EQ(get_game_time(rt()), 60010000);
    EXPECT_EQ(stored_time(), 60010000);
    for (int i = 0; i < 10; ++i) {
        rt().engine().run_frame(false);
        update_game_clock(rt());
    }
    EXPECT_EQ(get_game_time(rt()), 60210000);
    EXPECT_EQ(stored_time(), 60010000) << "steps within one second write nothing";
}

TEST_F(Scoring, StepTimeIsClampedToTwoFramePeriods) {
    backend().set_step_us(5000000);
    rt().engine().run_frame(false);
    rt().engine().run_frame(false);
    // The limit is worked out for the frame before the engine's current number. Despite its name,
    // ms_passed_since_last_step gives microseconds, which reach the game time unchanged.
    const std::int64_t two_periods = frame_periods_us(rt().engine().frame_number() - 1, 2);
    EXPECT_EQ(ms_passed_since_last_step(rt()), two_periods);
    update_game_clock(rt());
    EXPECT_EQ(get_game_time(rt()), two_periods);
}

TEST(CounterFromReal, RoundsAndBoundsStoredNumbers) {
    EXPECT_EQ(counter_from_real(12.4), 12);
    EXPECT_EQ(counter_from_real(-52), -52);
    // 1e300 does not fit a 64-bit integer and converting it directly is undefined, so the bound of
    // 10^15 must apply before the conversion. NaN has no nearest number and becomes 0.
    EXPECT_EQ(counter_from_real(1e300), 1000000000000000);
    EXPECT_EQ(counter_from_real(-1e300), -1000000000000000);
    EXPECT_EQ(counter_from_real(std::nan("")), 0);
}

TEST(TimeTexts, ClockAndPreciseTime) {
    struct Case {
        double seconds;
        const char* clock;
        const char* precise;
    };
    // Both texts cut fractions off: 61.5 shows 1:01 on the clock, and 3723.456789 ends in .45. The
    // clock stops its minutes at 99 but keeps the seconds, so 6030 seconds read 99:30 there and
    // 100:30.00 in the precise text.
    const Case cases[] = {
        {0, "0:00", "00:00.00"},
        {5, "0:05", "00:05.00"},
        {61.05, "1:01", "01:01.05"},
        {61.5, "1:01", "01:01.50"},
        {65.05, "1:05", "01:05.05"},
        {234.65, "3:54", "03:54.65"},
        {754, "12:34", "12:34.00"},
        {6030, "99:30", "100:30.00"},
        {3723.456789, "62:03", "62:03.45"},
    };
    for (const Case& c : cases) {
        // Decimal seconds such as 61.05 have no exact binary form. Without rounding, a product
        // just under the whole microsecond could be cut and lose a hundredth in the precise text.
        const auto t = static_cast<std::int64_t>(std::llround(seconds_to_microseconds(c.seconds)));
        EXPECT_EQ(create_game_time_string(t), c.clock) << c.seconds;
        EXPECT_EQ(string_ms_to_game_time(t), c.precise) << c.seconds;
    }
    EXPECT_DOUBLE_EQ(microseconds_to_seconds(1500000), 1.5);
}

TEST_F(Scoring, ModeTextReadsCumulativeAsVegasAndTurnsForRightToLeft) {
    struct Case {
        int mode, draw, language;
        const char* text;
    };
    const Case cases[] = {
        {mode_standard, 1, 0, "Normal - Draw 1"},
        {mode_vegas, 3, 0, "Vegas - Draw 3"},
        {mode_vegas_cumulative, 3, 0, "Vegas - Draw 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_game_mode_text(c.mode, c.draw, c.language), c.text) << c.mode << " " << c.language;
    }
    // Right to left: the draw word first.
    EXPECT_EQ(string_game_mode_text(mode_vegas_cumulative, 1, 31), lan_draw_amount(31, 1) + " - " + lan_game_mode(31, 1));
    EXPECT_EQ(string_game_mode_text(mode_standard, 3, 32), lan_draw_amount(32, 3) + " - " + lan_game_mode(32, 0));
    set_mode(mode_vegas_cumulative);
    set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, 3);
    // Without arguments the mode and draw amount come from the settings; the call below passes its
    // own values, which win over them.
    EXPECT_EQ(string_game_mode_text(rt()), "Vegas - Draw 3");
    EXPECT_EQ(string_game_mode_text(rt(), mode_standard, 1), "Normal - Draw 1");
}

} // namespace
} // namespace kl
