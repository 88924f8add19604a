/*
 * Plays out the bookkeeping at the end of a deal and checks what lands in the save file. A test
 * describes a deal, the fixture puts its mode, draw and counters into the runtime and runs the
 * save routine, and the test reads figures back from the section that mode and draw select.
 * Reading has two paths: one gives a value with its default filled in, the other tells which keys
 * are really present. Deals recorded within a test share one save file unless it is reset, so
 * their order decides streaks, totals and bests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "settings/statistics.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using K = StatKey;

constexpr std::string_view N1 = kStatSectionNormalDraw1;
constexpr std::string_view N3 = kStatSectionNormalDraw3;
constexpr std::string_view V1 = kStatSectionVegasDraw1;
constexpr std::string_view V3 = kStatSectionVegasDraw3;

// The defaults describe a won standard draw-1 deal with zero counters, so a test names just the
// fields it cares about. Designated initializers must follow the declaration order here, so moving
// a field breaks the callers.
struct Deal {
    int mode = mode_standard;
    int draw = 1;
    bool won = true;
    std::int64_t score = 0, time_us = 0, moves = 0, hints = 0, undos = 0;
};

// A launch with its own save folder; records deals as the end of game would.
class Statistics : public test::RuntimeTest {
protected:
    Statistics() : RuntimeTest(Start::bare) {}

    // Sets mode, draw and the five counters on each call, so nothing from the previous deal leaks
    // into the next. They must be in place before the save routine runs, because it gets the
    // runtime and the outcome and nothing else.
    void record(const Deal& d) {
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, d.mode);
        set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, d.draw);
        set_game_points(rt(), d.score);
        set_game_time(rt(), d.time_us);
        set_game_moves(rt(), d.moves);
        set_game_hints(rt(), d.hints);
        set_game_undos(rt(), d.undos);
        kln_save_stats(rt(), d.won);
    }
    // An absent key reads as its default here, so this cannot show whether a key was written; use
    // written() for that.
    double stat(std::string_view section, K key) { return load_stat(rt(), section, key); }
    void expect_stats(std::string_view section, std::initializer_list<std::pair<K, double>> expected,
                      const std::string& note = "") {
        for (auto [key, value] : expected) EXPECT_EQ(stat(section, key), value) << stat_key_name(key) << note;
    }
    // Puts a value straight under the key without going through the end-of-deal rules, which lets
    // a test set up a record that no deal would leave.
    void store(std::string_view section, K key, double value) {
        save_single_real(rt(), section, stat_key_name(key), value);
    }
    // The keys present in a section.
    std::set<K> written(std::string_view section) {
        std::set<K> keys;
        IniFile& file = OPEN_SAVE_FILE(rt());
        for (int i = 0; i < kStatKeyCount; ++i) {
            if (file.key_exists(section, stat_key_name(static_cast<K>(i)))) keys.insert(static_cast<K>(i));
        }
        CLOSE_SAVE_FILE(rt());
        return keys;
    }
};

TEST(StatSection, ModeAndDrawPickTheSection) {
    struct Case {
        int mode, draw;
        std::string_view section;
    };
    // Draw 2 lands in the draw-3 section: anything tested here other than 1 does. Modes 1 and 2
    // share the Vegas sections.
    const Case cases[] = {{0, 1, N1}, {0, 3, N3}, {0, 2, N3}, {1, 1, V1}, {2, 1, V1}, {2, 3, V3}, {1, 3, V3}};
    for (const Case& c : cases) EXPECT_EQ(kln_get_stat_save_section(c.mode, c.draw), c.section) << c.mode << c.draw;
}

TEST(StatKeys, ThirtyFourNamesWithTheWriterDefaults) {
    std::set<std::string_view> names;
    // The set drops duplicates, so a size of 34 also proves that no two keys share a name.
    for (int i = 0; i < kStatKeyCount; ++i) names.insert(stat_key_name(static_cast<K>(i)));
    EXPECT_EQ(names.size(), 34u);
    EXPECT_EQ(stat_key_name(K::STAT_LEAST_MOVES), "STAT_LEAST_MOVES");
    // The extremes start beyond any ordinary score, so the first deal replaces them. The best game
    // starts at 0 instead, which a score has to exceed.
    EXPECT_EQ(stat_key_default(K::STAT_BEST_SCORE), -999999999999.0);
    EXPECT_EQ(stat_key_default(K::STAT_WORST_SCORE_CUMULATIVE), 999999999999.0);
    EXPECT_EQ(stat_key_default(K::STAT_BEST_GAME_SCORE), 0.0);
    EXPECT_FALSE(stat_key_default(K::STAT_PREV_GAME_TIME).has_value());
}

TEST_F(Statistics, FirstAbandonWritesOnlyStreaksCountAndTotals) {
    record({.won = false, .score = 12, .time_us = 3000000, .moves = 4, .hints = 1, .undos = 2});
    // The whole set is compared, so an extra key fails the test just as a missing one does. No
    // best, previous-game or won total may appear, since those belong to wins.
    const std::set<K> expected = {K::STAT_CURRENT_WINNING_STREAK, K::STAT_CURRENT_LOSING_STREAK,
                                  K::STAT_LONGEST_LOSING_STREAK,  K::STAT_GAMES_PLAYED,
                                  K::STAT_TOTAL_SCORE,            K::STAT_TOTAL_TIME,
                                  K::STAT_TOTAL_MOVES,            K::STAT_TOTAL_HINTS,
                                  K::STAT_TOTAL_UNDOS};
    EXPECT_EQ(written(N1), expected);
    EXPECT_EQ(stat(N1, K::STAT_CURRENT_LOSING_STREAK), 1);
    EXPECT_EQ(stat(N1, K::STAT_LONGEST_LOSING_STREAK), 1);
    EXPECT_EQ(stat(N1, K::STAT_TOTAL_TIME), 3000000);
    EXPECT_TRUE(written(V1).empty());
    EXPECT_TRUE(rt().log().contains("--Saved stats--"));
}

TEST_F(Statistics, FirstWinSetsEveryBestAndTheBestGameOnlyAboveZero) {
    struct Case {
        std::int64_t score;
        bool best_game_written;
    };
    for (const Case& c : {Case{10, true}, Case{0, false}, Case{-5, false}}) {
        // The fixture is taken down and set up by hand, and the pairs still balance because the
        // framework runs the last TearDown. Without the reset, the 10 of the first case would stay
        // the best score for the cases 0 and -5.
        TearDown(); // a fresh installation for each case
        SetUp();
        record({.score = c.score, .time_us = 90000000, .moves = 80, .hints = 0, .undos = 3});
        expect_stats(N1,
                     {{K::STAT_BEST_SCORE, static_cast<double>(c.score)},
                      {K::STAT_BEST_TIME, 90000000},
                      {K::STAT_LEAST_MOVES, 80},
                      {K::STAT_LEAST_HINTS, 0},
                      {K::STAT_LEAST_UNDOS, 3},
                      {K::STAT_LONGEST_WINNING_STREAK, 1},
                      {K::STAT_PREV_GAME_MOVES, 80}},
                     " at score " + std::to_string(c.score));
        // At score -5 the best score is stored as -5, yet no best game exists. That difference is
        // visible only through key presence, as a default could hide it.
        EXPECT_EQ(written(N1).count(K::STAT_BEST_GAME_TIME) == 1, c.best_game_written) << c.score;
        EXPECT_EQ(written(N1).count(K::STAT_GAMES_PLAYED_CUMULATIVE), 0u);
    }
}

TEST_F(Statistics, StreaksOverWinWinAbandonWin) {
    // The winning streak runs 1, 2, 0, 1 and the losing streak 0, 0, 1, 0, so the longest are 2
    // and 1. The abandoned deal adds its 100 to the total of 400 but not to the 300 won.
    for (bool won : {true, true, false, true}) record({.won = won, .score = 100, .time_us = 1000000, .moves = 50});
    expect_stats(N1, {{K::STAT_CURRENT_WINNING_STREAK, 1},
                      {K::STAT_LONGEST_WINNING_STREAK, 2},
                      {K::STAT_CURRENT_LOSING_STREAK, 0},
                      {K::STAT_LONGEST_LOSING_STREAK, 1},
                      {K::STAT_GAMES_PLAYED, 4},
                      {K::STAT_GAMES_WON, 3},
                      {K::STAT_TOTAL_SCORE_WON, 300},
                      {K::STAT_TOTAL_SCORE, 400}});
}

TEST_F(Statistics, BestsKeepTheBetterValueAndAStoredZeroIsNoRecordForTimeAndMoves) {
    record({.score = 500, .time_us = 80000000, .moves = 90, .hints = 2, .undos = 2});
    // Worse in score, time and hints, better in moves and undos, so the bests end up drawn from
    // two different deals. The best game stays whole: its moves remain 90 although the least moves
    // drop to 70.
    record({.score = 400, .time_us = 95000000, .moves = 70, .hints = 5, .undos = 1});
    expect_stats(N1, {{K::STAT_BEST_SCORE, 500},
                      {K::STAT_BEST_TIME, 80000000},
                      {K::STAT_LEAST_MOVES, 70},
                      {K::STAT_LEAST_HINTS, 2},
                      {K::STAT_LEAST_UNDOS, 1},
                      {K::STAT_BEST_GAME_MOVES, 90}}); // the best game is the highest-scoring win as a whole

    // With zeros stored, 300 seconds and 200 moves count as the first records. The zero for hints
    // stands against the 4 of the next deal, because a deal can really be won without hints.
    store(N1, K::STAT_BEST_TIME, 0);
    store(N1, K::STAT_LEAST_MOVES, 0);
    store(N1, K::STAT_LEAST_HINTS, 0);
    record({.score = 10, .time_us = 300000000, .moves = 200, .hints = 4, .undos = 9});
    expect_stats(N1, {{K::STAT_BEST_TIME, 300000000},
                      {K::STAT_LEAST_MOVES, 200},
                      {K::STAT_LEAST_HINTS, 0}}); // 0 hints is a real best
}

TEST_F(Statistics, TotalsBeyondTwelveDigitsReadBackExactly) {
    // The stored total is 1000 hours in microseconds, and adding 1234567 gives thirteen digits.
    // Any rounding to fewer digits on the way to the file and back would lose the low ones.
    store(N3, K::STAT_TOTAL_TIME, 3.6e12);
    record({.draw = 3, .won = false, .time_us = 1234567});
    EXPECT_EQ(stat(N3, K::STAT_TOTAL_TIME), 3600001234567.0);
}

// Records are whole numbers in their range whatever the file holds; a fraction never reaches a sum.
TEST_F(Statistics, RecordsReadFromTheFileAreCheckedWholeNumbers) {
    struct Case {
        const char* name;
        K key;
        const char* stored; // nullptr: the key is absent
        double read;
    };
    // Each case uses a different key, so one file can carry them together.
    const Case cases[] = {
        {"a fraction of a game rounds", K::STAT_GAMES_PLAYED, "0.5", 1},
        {"a count is never below 0", K::STAT_GAMES_WON, "-1", 0},
        {"a huge count is held to the limit", K::STAT_TOTAL_MOVES, "1e29", kStatRecordLimit},
        {"a score may be negative", K::STAT_TOTAL_SCORE, "-30.4", -30},
        {"a huge negative score is held to the limit", K::STAT_BEST_SCORE, "-1e29", -kStatRecordLimit},
        {"a time rounds to the microsecond", K::STAT_BEST_TIME, "1234.6", 1235},
        {"a word reads as the default", K::STAT_LEAST_MOVES, "many", kStatNoLowest},
        {"an absent best keeps its sentinel", K::STAT_LEAST_HINTS, nullptr, kStatNoLowest},
        {"an absent highest keeps its sentinel", K::STAT_BEST_SCORE_CUMULATIVE, nullptr, kStatNoHighest},
    };
    std::string text = "[" + std::string(N1) + "]\n";
    for (const auto& c : cases)
        if (c.stored) text += std::string(stat_key_name(c.key)) + "=" + c.stored + "\n";
    // The text is written raw because store() takes a number and could not produce a word such as
    // "many". The launch has to come after the write so that the runtime starts from this file.
    write_save(text);
    launch_bare();
    for (const auto& c : cases) EXPECT_EQ(stat(N1, c.key), c.read) << c.name;
    record({.won = true, .score = 100, .time_us = 2000000, .moves = 90});
    // The deal adds to the checked values, not to the raw ones: 0.5 became 1 and gives 2, -1
    // became 0 and gives 1, and -30.4 became -30 and gives 70.
    EXPECT_EQ(stat(N1, K::STAT_GAMES_PLAYED), 2);
    EXPECT_EQ(stat(N1, K::STAT_GAMES_WON), 1);
    EXPECT_EQ(stat(N1, K::STAT_TOTAL_SCORE), 70);
}

TEST_F(Statistics, CumulativeExtremesGoToBothVegasSections) {
    // The first cumulative deal is both the best and the worst so far, so one score fills both
    // extremes, in both Vegas sections.
    record({.mode = mode_vegas_cumulative, .draw = 1, .won = false, .score = -70});
    for (std::string_view s : {V1, V3}) {
        EXPECT_EQ(stat(s, K::STAT_BEST_SCORE_CUMULATIVE), -70) << s;
        EXPECT_EQ(stat(s, K::STAT_WORST_SCORE_CUMULATIVE), -70) << s;
    }
    EXPECT_EQ(stat(V1, K::STAT_GAMES_PLAYED_CUMULATIVE), 1);
    EXPECT_EQ(written(V3).count(K::STAT_GAMES_PLAYED_CUMULATIVE), 0u) << "the count stays in its own section";

    // Compared with the own section; a write replaces the other section's higher value too.
    store(V3, K::STAT_BEST_SCORE_CUMULATIVE, 500);
    // The 40 beats the -70 in draw 1, its own section, so it is written to both, and the 500 in
    // draw 3 gives way. The worst stays at -70 since 40 is not lower.
    record({.mode = mode_vegas_cumulative, .draw = 1, .won = true, .score = 40});
    EXPECT_EQ(stat(V1, K::STAT_BEST_SCORE_CUMULATIVE), 40);
    EXPECT_EQ(stat(V3, K::STAT_BEST_SCORE_CUMULATIVE), 40);
    EXPECT_EQ(stat(V3, K::STAT_WORST_SCORE_CUMULATIVE), -70);
}

TEST_F(Statistics, PlainVegasAndStandardLeaveTheCumulativeKeysAlone) {
    record({.mode = mode_vegas, .draw = 3, .won = true, .score = 30});
    const std::set<K> v3 = written(V3);
    // Counting in a set gives 0 or 1, so a sum of 0 means that none of the three keys is there.
    EXPECT_EQ(v3.count(K::STAT_BEST_SCORE_CUMULATIVE) + v3.count(K::STAT_WORST_SCORE_CUMULATIVE) +
                  v3.count(K::STAT_GAMES_PLAYED_CUMULATIVE),
              0u);
    EXPECT_TRUE(written(V1).empty());
    record({.mode = mode_standard, .draw = 3, .won = true, .score = 30});
    // The key set taken before the standard deal serves as the reference; its values are not
    // compared.
    EXPECT_EQ(written(V3), v3);
}

} // namespace
} // namespace kl
