/*
 * Follows a deal from its last counters to its settlement: score bonus, coins, level points,
 * statistics, completed marker, saved game and the way to the end-game window. A win goes through
 * end_game and an abandoned deal through lose_game; both share one settled state per game object,
 * so whichever comes first counts and later calls add nothing. The fixture launches on an empty
 * save folder, which lets tests expect absolute totals. Two smaller groups cover reading damaged
 * totals from the file and formatting them as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/ending_animation.hpp"
#include "settings/statistics.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using K = StatKey;

// A launched game on its own save folder.
class EndOfGame : public test::RuntimeTest {
protected:
    EndOfGame() : RuntimeTest(Start::headless) {}
    void set_mode(int mode) { set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, mode); }
    // The mode is stored before the launch so that the deal starts under it.
    void launch(int mode = mode_standard) {
        set_mode(mode);
        launch_game(rt());
    }
    // The deal as it stands when it ends.
    void set_counters(std::int64_t points, double seconds, std::int64_t moves) {
        // Seconds are turned into microseconds, the unit of the game clock and of the stored best
        // time: 200 s becomes 200000000.
        set_game_points(rt(), points);
        set_game_time(rt(), static_cast<std::int64_t>(seconds_to_microseconds(seconds)));
        set_game_moves(rt(), moves);
    }
    double stat(K key, std::string_view section = kStatSectionNormalDraw1) { return load_stat(rt(), section, key); }
    // Only replaces the cards. Nothing is settled until an end check or end_game runs.
    void win_the_table() { game_load_board(game(), test::won_board()); }
};

TEST_F(EndOfGame, CoinEarningsRuleGivesOneShare) {
    // Holds the points the deal started with. The cumulative cases count from it: -80 is 24 above
    // -104, and a win adds 40, giving 64. Plain Vegas ignores it and counts from -52, so 30 is 82
    // above and wins 122.
    save_single_real(rt(), kReplaySection, "game_points", -104);
    struct Case {
        std::int64_t points;
        int mode;
        bool won;
        std::int64_t share;
    };
    const Case cases[] = {
        {1000, mode_standard, true, 96},       // 745 / 8 + 255 / 100
        {4150, mode_standard, true, 127},      // 745 / 8 + 3405 / 100
        {140, mode_standard, false, 10},
        {7, mode_standard, false, 1},          // 0.5 rounds up
        {-20, mode_standard, false, 0},
        {100000, mode_standard, true, 500},    // one share never passes 500
        {30, mode_vegas, true, 122},
        {-52, mode_vegas, true, 40},           // a win earns at least 40
        {-30, mode_vegas, false, 7},
        {-52, mode_vegas, false, 0},
        {-80, mode_vegas_cumulative, true, 64}, // dealt at -104
        {-104, mode_vegas_cumulative, false, 0},
        {2000, mode_vegas_cumulative, true, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc_coin_earnings(rt(), c.points, c.mode, c.won), c.share)
            << c.points << " mode " << c.mode << (c.won ? " won" : " abandoned");
    }
    EXPECT_EQ(calc_level_point_earnings(true), 10);
    EXPECT_EQ(calc_level_point_earnings(false), 1);
}

TEST_F(EndOfGame, CumulativeShareWithoutAReplayCopyCountsFromMinus52) {
    // With nothing stored the start is taken as -52, so 0 points are 52 above it and a win adds
    // 40.
    EXPECT_EQ(calc_coin_earnings(rt(), 0, mode_vegas_cumulative, true), 92);
}

TEST_F(EndOfGame, WinSettlesTheDealOnce) {
    launch();
    // The bonus is 700000 / 200 = 3500, which lifts 650 to 4150. That score earns a share of 127,
    // and the first win of a deal pays it twice: 254.
    set_counters(650, 200, 90);
    end_game(rt());
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
    EXPECT_EQ(get_game_points(rt()), 4150) << "bonus 700000 / 200 s";
    EXPECT_EQ(get_total_coins(rt()), 254);
    EXPECT_EQ(get_total_level_points(rt()), 10);
    EXPECT_EQ(stat(K::STAT_GAMES_WON), 1);
    EXPECT_EQ(stat(K::STAT_BEST_SCORE), 4150);
    EXPECT_FALSE(does_saved_game_exist(rt()));
    EXPECT_TRUE(is_klondike_game_completed(rt()));
    // The temp values keep the figures of the finished deal: the score with its bonus, the single
    // share of 127 and the total after payment.
    EXPECT_EQ(get_temp_value_points(rt()), 4150);
    EXPECT_EQ(get_temp_value_time(rt()), 200000000);
    EXPECT_EQ(get_temp_value_moves(rt()), 90);
    EXPECT_EQ(get_temp_value_coin_earnings(rt()), 127);
    EXPECT_EQ(get_temp_value_total_coins(rt()), 254);
    EXPECT_TRUE(get_temp_best_score_achieved(rt()));
    EXPECT_TRUE(is_ending_animation_playing(rt())) << "the ending leads to the end-game window";
    EXPECT_TRUE(is_deal_settled(rt()));

    // Both ways of ending are tried again on the settled deal. A second win would otherwise add
    // another bonus and coins, and a loss would count a second game.
    end_game(rt());
    lose_game(rt());
    EXPECT_EQ(get_game_points(rt()), 4150) << "no second bonus";
    EXPECT_EQ(get_total_coins(rt()), 254);
    EXPECT_EQ(get_total_level_points(rt()), 10);
    EXPECT_EQ(stat(K::STAT_GAMES_PLAYED), 1);
}

// Each settlement on a fresh installation: coins twice the share unless the deal was completed before,
// level points, the statistics of its section, the completed marker and the saved game.
TEST_F(EndOfGame, SettlementCreditsCoinsLevelPointsAndStatistics) {
    struct Case {
        const char* what;
        int mode;
        bool completed_before, won;
        std::int64_t points;
        double seconds;
        std::int64_t final_points;
        double coins, level_points;
        std::string_view section;
    };
    // Bonus example: 500 points in 100 s gain 7000 and end at 7500. That deal was completed
    // before, so it pays no coins but still gives 10 level points and counts as a win. Vegas gets
    // no time bonus, so 30 stays 30 and pays 2 x 122.
    const Case cases[] = {
        {"standard win", mode_standard, false, true, 650, 200, 4150, 254, 10, kStatSectionNormalDraw1},
        {"Vegas win, no bonus", mode_vegas, false, true, 30, 100, 30, 244, 10, kStatSectionVegasDraw1},
        {"won before", mode_standard, true, true, 500, 100, 7500, 0, 10, kStatSectionNormalDraw1},
        {"standard abandon", mode_standard, false, false, 140, 50, 140, 20, 1, kStatSectionNormalDraw1},
        {"untouched Vegas abandon", mode_vegas, false, false, -52, 0, -52, 0, 1, kStatSectionVegasDraw1},
        {"abandon won before", mode_vegas, true, false, 40, 30, 40, 0, 1, kStatSectionVegasDraw1},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once and will call TearDown once at the end, so
        // tearing down first keeps the pairs balanced.
        TearDown(); // a fresh installation for each case
        SetUp();
        launch(c.mode);
        set_klondike_game_completed(rt(), c.completed_before);
        set_counters(c.points, c.seconds, 60);
        c.won ? end_game(rt()) : lose_game(rt());
        EXPECT_EQ(get_game_points(rt()), c.final_points) << c.what;
        EXPECT_EQ(get_total_coins(rt()), c.coins) << c.what;
        EXPECT_EQ(get_total_level_points(rt()), c.level_points) << c.what;
        EXPECT_EQ(stat(K::STAT_GAMES_PLAYED, c.section), 1) << c.what;
        EXPECT_EQ(stat(K::STAT_GAMES_WON, c.section), c.won ? 1 : 0) << c.what;
        EXPECT_EQ(stat(K::STAT_CURRENT_LOSING_STREAK, c.section), c.won ? 0 : 1) << c.what;
        EXPECT_EQ(is_klondike_game_completed(rt()), c.won || c.completed_before) << c.what;
        // Only a win removes the saved game; an abandoned deal leaves it in place.
        EXPECT_EQ(does_saved_game_exist(rt()), !c.won) << c.what;
        EXPECT_EQ(get_game_phase(rt()) == GamePhase::ended, c.won) << c.what;
        // Abandoning fills in no temp values, so they keep the 0 of a fresh installation.
        EXPECT_EQ(get_temp_value_points(rt()), c.won ? c.final_points : 0) << c.what;
    }
}

TEST_F(EndOfGame, NextGameObjectSettlesItsOwnDeal) {
    launch();
    lose_game(rt());
    // The settled state belongs to the game object. If it carried over, the second lose_game would
    // be taken for a repeat and the count would stay at 1.
    kln_create_new_deal(rt());
    EXPECT_FALSE(is_deal_settled(rt()));
    lose_game(rt());
    EXPECT_EQ(stat(K::STAT_GAMES_PLAYED), 2);
}

TEST_F(EndOfGame, RecordTestsAgreeWithTheStatisticsWriter) {
    launch();
    struct Case {
        double best_time, least_moves;
        bool new_time, new_moves;
    };
    // The deal below takes 100 s and 80 moves, so 500 s and 120 moves are beaten while 50 s and 40
    // moves are not. The row of zeros has to stay last, because end_game after the loop relies on
    // the zeros it leaves stored.
    const Case cases[] = {
        {500000000, 120, true, true}, // worse records stored
        {50000000, 40, false, false}, // better records stored
        {0, 0, true, true},           // a stored 0 is no record
    };
    set_counters(300, 100, 80);
    for (const Case& c : cases) {
        save_single_real(rt(), kStatSectionNormalDraw1, "STAT_BEST_TIME", c.best_time);
        save_single_real(rt(), kStatSectionNormalDraw1, "STAT_LEAST_MOVES", c.least_moves);
        EXPECT_EQ(temp_is_best_time_achieved(rt()), c.new_time) << c.best_time;
        EXPECT_EQ(temp_is_best_moves_achieved(rt()), c.new_moves) << c.least_moves;
    }
    // The deal with stored zeros: the badges shown and the records written agree.
    end_game(rt());
    EXPECT_TRUE(get_temp_best_time_achieved(rt()));
    EXPECT_TRUE(get_temp_best_moves_achieved(rt()));
    EXPECT_EQ(stat(K::STAT_BEST_TIME), 100000000);
    EXPECT_EQ(stat(K::STAT_LEAST_MOVES), 80);
}

TEST_F(EndOfGame, CumulativeBestScoreIsTestedAgainstTheCumulativeRecord) {
    launch(mode_vegas_cumulative);
    save_single_real(rt(), kStatSectionVegasDraw1, "STAT_BEST_SCORE", 1000);
    save_single_real(rt(), kStatSectionVegasDraw1, "STAT_BEST_SCORE_CUMULATIVE", 10);
    // 20 lies between the two records: above the cumulative 10 and below the plain 1000. The
    // answer therefore shows which record was read, and it changes with the mode setting alone.
    set_game_points(rt(), 20);
    EXPECT_TRUE(temp_is_best_score_achieved(rt()));
    set_mode(mode_vegas);
    EXPECT_FALSE(temp_is_best_score_achieved(rt()));
}

TEST_F(EndOfGame, EndCheckSettlesOnlyAWonTable) {
    launch();
    // A freshly dealt table must pass through the check untouched, or the later win would find the
    // deal already settled.
    EXPECT_FALSE(check_for_end_game(rt()));
    EXPECT_FALSE(is_deal_settled(rt()));
    win_the_table();
    EXPECT_TRUE(check_for_game_completion(test::must(get_game(rt()))));
    EXPECT_TRUE(check_for_end_game(rt()));
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
    EXPECT_EQ(get_total_level_points(rt()), 10);
}

TEST_F(EndOfGame, WithoutTheEndingAnimationTheWindowOpensAfterItsDelay) {
    launch();
    set_setting_ending_animation(rt(), false);
    end_game(rt());
    EXPECT_TRUE(rt().engine().any<kln_window_endgame_delayer>());
    EXPECT_FALSE(rt().engine().any<window_end_game>());
    // The window comes from a delayer object that counts down over frames and is gone once the
    // window is open.
    for (int i = 0; i < 8; ++i) rt().engine().run_frame(false);
    EXPECT_TRUE(rt().engine().any<window_end_game>());
    EXPECT_FALSE(rt().engine().any<kln_window_endgame_delayer>());
    // Asking again while the window is open must not start another delayer, which would later open
    // a second window.
    create_end_game_window_delayed(rt());
    EXPECT_FALSE(rt().engine().any<kln_window_endgame_delayer>()) << "one window only";
}

// The coin total and the level points are whole numbers from 0 up to their bounds whatever the file holds,
// and stay whole through every credit.
class StoredCoins : public test::RuntimeTest {
protected:
    // Nothing is launched in SetUp, since each case has to write its save file before the runtime
    // reads it.
    StoredCoins() : RuntimeTest(Start::nothing) {}
};

TEST_F(StoredCoins, ReadAsCheckedWholeNumbers) {
    struct Case {
        const char* name;
        const char* stored;
        double coins;
        const char* text;
        double after_a_win; // plus 1550 coins
    };
    // The bound prints as 1000.0M, so it lies just under 1000000000, which would print as 1.0000B.
    // A win on top of it adds nothing.
    const Case cases[] = {
        {"a whole number as it stands", "120", 120, "120", 1670},
        {"a fraction rounds", "0.5", 1, "1", 1551},
        {"never below 0", "-1", 0, "0", 1550},
        {"a huge amount is held to the bound", "1e29", static_cast<double>(kMaxTotalCoins), "1000.0M",
         static_cast<double>(kMaxTotalCoins)},
        {"a word reads as 0", "lots", 0, "0", 1550},
    };
    for (const auto& c : cases) {
        fresh_folder();
        write_save(std::string("[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=") + c.stored +
                   "\nTOTAL_PLAYER_POINTS=" + c.stored + "\n");
        launch_bare();
        load_settings(rt());
        EXPECT_EQ(get_total_coins(rt()), c.coins) << c.name;
        EXPECT_EQ(adjust_total_coins_string(get_total_coins(rt())), c.text) << c.name;
        // Both totals are read from the same stored text, but each has its own bound; the smaller
        // one decides for the huge amount.
        EXPECT_EQ(get_total_level_points(rt()), std::min(c.coins, static_cast<double>(kMaxTotalLevelPoints))) << c.name;
        add_to_total_coins(rt(), 1550);
        EXPECT_EQ(get_total_coins(rt()), c.after_a_win) << c.name;
        // A credit of 0.4 rounds away, so 1670 stays 1670 and no fraction builds up in the total.
        add_to_total_coins(rt(), 0.4);
        EXPECT_EQ(get_total_coins(rt()), c.after_a_win) << c.name;
    }
}

TEST(CoinText, PlainThenFiveSignificantDigits) {
    struct Case {
        double coins;
        const char* text;
    };
    // Up to 99999 the number is printed whole. Above that the unit is chosen before rounding:
    // 999999 is 999.999 thousand, which rounds to 1000.0K and does not move on to M. Amounts
    // beyond the last unit are held at 1000.0B, and a value that is no number reads as 0.
    const Case cases[] = {
        {0, "0"},           {99999, "99999"},        {100000, "100.00K"}, {123456, "123.46K"},
        {999999, "1000.0K"}, {1200000, "1.2000M"},    {2500000, "2.5000M"}, {1000000000, "1.0000B"},
        // Any amount keeps the text within five digits, a point and a letter.
        {999999999999, "1000.0B"}, {1e29, "1000.0B"}, {std::nan(""), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(adjust_total_coins_string(c.coins), c.text) << c.coins;
    // Adding days keeps the fraction, which is the time of day.
    EXPECT_DOUBLE_EQ(date_inc_day(45000.25, 2), 45002.25);
}

} // namespace
} // namespace kl
