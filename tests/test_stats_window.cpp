/*
 * Checks the statistics window from stored numbers to drawn sprites, with one save text as the
 * source. The first group turns sections into page texts in memory, without a window. The second
 * copies the same numbers into the runtime's save file, opens the window and drives it with taps
 * and engine steps. Pages and windows slide, so a test either steps the engine until they rest or
 * looks at them midway on purpose. The front of the window's page list is the page shown or
 * arriving, and a page still leaving stands behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "settings/settings_window.hpp"
#include "settings/statistics.hpp"
#include "settings/stats_items.hpp"
#include "settings/stats_window.hpp"
#include "texts/labels.hpp"
#include "ui/window_animation.hpp"
#include "test_settings_support.hpp"

namespace kl {
namespace {

// ---- Figures -------------------------------------------------------------------------------------------

// One section of a save file: 5 played, 2 won, a best cumulative game in Vegas draw 1.
constexpr const char* kFixture = R"([SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_1]
STAT_GAMES_PLAYED=5
STAT_GAMES_WON=2
STAT_CURRENT_WINNING_STREAK=1
STAT_LONGEST_WINNING_STREAK=2
STAT_CURRENT_LOSING_STREAK=0
STAT_LONGEST_LOSING_STREAK=3
STAT_BEST_SCORE=1015
STAT_BEST_TIME=234650000
STAT_LEAST_MOVES=98
STAT_BEST_GAME_SCORE=1015
STAT_BEST_GAME_TIME=234650000
STAT_BEST_GAME_MOVES=139
STAT_PREV_GAME_SCORE=870
STAT_PREV_GAME_TIME=301000000
STAT_PREV_GAME_MOVES=98
STAT_TOTAL_SCORE=2000
STAT_TOTAL_TIME=900000000
STAT_TOTAL_MOVES=503
STAT_TOTAL_SCORE_WON=1885
STAT_TOTAL_TIME_WON=535650000
STAT_TOTAL_MOVES_WON=237
[SAVE_SECTION_STAT_KLONDIKE_NORMAL_DRAW_3]
STAT_GAMES_PLAYED=1
STAT_CURRENT_LOSING_STREAK=1
STAT_LONGEST_LOSING_STREAK=1
STAT_TOTAL_SCORE=-3
STAT_TOTAL_TIME=61000000
STAT_TOTAL_MOVES=7
[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_1]
STAT_GAMES_PLAYED=3
STAT_GAMES_PLAYED_CUMULATIVE=3
STAT_GAMES_WON=1
STAT_BEST_SCORE=60
STAT_BEST_SCORE_CUMULATIVE=-12
STAT_BEST_TIME=100000000
STAT_LEAST_MOVES=120
[SAVE_SECTION_STAT_KLONDIKE_VEGAS_DRAW_3]
STAT_BEST_SCORE_CUMULATIVE=-12
)";

// Expected figures are kept as text because the page delivers finished strings, so formatting and
// the choice of "-" are tested along with the arithmetic.
struct FigureCase {
    std::string_view section;
    // Chooses which stored score fills the best score: the cumulative one when true, the section's
    // plain one when false.
    bool cumulative_best;
    const char *played, *won, *lost, *best_score, *best_time, *least_moves;
    const char *streaks[4]; // current winning, longest winning, current losing, longest losing
    const char *best_game_score, *last_game_time;
    const char *general[12]; // score, time, moves: average all, total all, average won, total won
};

// Averages divide by the games they cover: in the first case 2000 / 5 gives 400 over all games and
// 1885 / 2 gives 942.5 over the won ones. Times are stored in microseconds, so 900000000 / 5 is
// 180 seconds, shown as 03:00.00. A key missing from a section that has games and wins shows as 0,
// whereas "-" stands where there was no game or no win to take a figure from.
const FigureCase kFigureCases[] = {
    {kStatSectionNormalDraw1, false, "5", "2", "3", "1015", "03:54.65", "98", {"1", "2", "0", "3"}, "1015",
     "05:01.00", {"400", "2000", "942.5", "1885", "03:00.00", "15:00.00", "04:27.82", "08:55.65", "100.6", "503",
                  "118.5", "237"}},
    // One abandoned deal: the figures of all games, "-" for everything a win would give.
    {kStatSectionNormalDraw3, false, "1", "0", "1", "-", "-", "-", {"0", "0", "1", "1"}, "-", "-",
     {"-3", "-3", "-", "-", "01:01.00", "01:01.00", "-", "-", "7", "7", "-", "-"}},
    // Vegas played: the best cumulative score; standard played: the best score.
    {kStatSectionVegasDraw1, true, "3", "1", "2", "-12", "01:40.00", "120", {"0", "0", "0", "0"}, "0", "00:00.00",
     {"0", "0", "0", "0", "00:00.00", "00:00.00", "00:00.00", "00:00.00", "0", "0", "0", "0"}},
    {kStatSectionVegasDraw1, false, "3", "1", "2", "60", "01:40.00", "120", {"0", "0", "0", "0"}, "0", "00:00.00",
     {"0", "0", "0", "0", "00:00.00", "00:00.00", "00:00.00", "00:00.00", "0", "0", "0", "0"}},
    // The best cumulative score of a section without a cumulative deal of its own is "-" though it is stored.
    {kStatSectionVegasDraw3, true, "0", "0", "0", "-", "-", "-", {"0", "0", "0", "0"}, "-", "-",
     {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
};

TEST(StatsFigures, EachSectionOfAFixtureSaveFile) {
    IniFile file;
    // The text is parsed into a local object, so these figures need no runtime and no save folder.
    file.parse(kFixture);
    for (const FigureCase& c : kFigureCases) {
        // Names the section in a failure message, and tells apart the two Vegas draw 1 cases,
        // which differ in the best score alone.
        SCOPED_TRACE(std::string(c.section) + (c.cumulative_best ? " cumulative" : ""));
        const StatsPageFigures f = stats_page_figures(file, c.section, c.cumulative_best);
        EXPECT_EQ(f.played, c.played);
        EXPECT_EQ(f.won, c.won);
        EXPECT_EQ(f.lost, c.lost);
        EXPECT_EQ(f.best_score, c.best_score);
        EXPECT_EQ(f.best_time, c.best_time);
        EXPECT_EQ(f.least_moves, c.least_moves);
        EXPECT_EQ(f.current_winning, c.streaks[0]);
        EXPECT_EQ(f.longest_winning, c.streaks[1]);
        EXPECT_EQ(f.current_losing, c.streaks[2]);
        EXPECT_EQ(f.longest_losing, c.streaks[3]);
        EXPECT_EQ(f.best_game_score, c.best_game_score);
        EXPECT_EQ(f.last_game_time, c.last_game_time);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(f.general[static_cast<std::size_t>(i)], c.general[i]) << i;
    }
}

TEST(StatsFigures, PercentagesRoundHalvesAwayFromZeroAndAddUpToAHundred) {
    struct Case {
        double played, won, ratio, win, loss;
    };
    // Of 8 games 1 won is 12.5 percent, which rounds to 13, and the loss is 87. Rounding 87.5 on
    // its own would give 88 and a sum of 101. With no games, or a negative count, the share is an
    // even 50 to 50. More wins than games passes through unclamped: 5 of 2 gives 250 and -150.
    const Case cases[] = {{0, 0, 0.5, 50, 50}, {3, 1, 1.0 / 3, 33, 67},   {3, 3, 1, 100, 0},  {3, 0, 0, 0, 100},
                          {8, 1, 0.125, 13, 87}, {-2, 1, 0.5, 50, 50},  {2, 5, 2.5, 250, -150}};
    for (const Case& c : cases) {
        const WinLossShare s = stats_win_loss(c.played, c.won);
        EXPECT_DOUBLE_EQ(s.ratio, c.ratio) << c.played << " " << c.won;
        EXPECT_EQ(s.win_percent, c.win) << c.played << " " << c.won;
        EXPECT_EQ(s.loss_percent, c.loss) << c.played << " " << c.won;
    }
}

TEST(StatsFigures, NumbersShowAtMostTwoDecimalsAndTimesStayInRange) {
    EXPECT_EQ(stat_number_text(12.5), "12.5");
    EXPECT_EQ(stat_number_text(100.0 / 3), "33.33");
    EXPECT_EQ(stat_number_text(-52), "-52");
    // A tiny negative number must not come out as "-0" once its decimals are rounded away.
    EXPECT_EQ(stat_number_text(-0.001), "0");
    EXPECT_EQ(stat_number_text(999999999999.0), "999999999999");
    EXPECT_EQ(stat_time_text(234650000), "03:54.65");
    // Just a non-empty text is asked for here, as the point is that a huge value is formatted at
    // all; a negative time reads as zero.
    EXPECT_FALSE(stat_time_text(1e300).empty()) << "a hand-edited time far out of range";
    EXPECT_EQ(stat_time_text(-5e300), "00:00.00");
}

// ---- The window ------------------------------------------------------------------------------------------

class StatsWindow : public test::SettingsWindowsTest {
protected:
    // The base set-up comes first because rt() is needed for the save file. The entries are then
    // copied one by one as numbers, so the fixture may hold numeric values only. This happens
    // before a test opens the window, which therefore finds the figures in place.
    void SetUp() override {
        test::SettingsWindowsTest::SetUp();
        IniFile fixture;
        fixture.parse(kFixture);
        IniFile& file = OPEN_SAVE_FILE(rt());
        fixture.for_each_entry([&](std::string_view section, std::string_view key) {
            file.write_real(section, key, fixture.read_real(section, key, 0));
        });
        CLOSE_SAVE_FILE(rt());
    }
    // Steps through the whole opening slide, so that the window is at rest and taps on its buttons
    // land where they are drawn. The engine holds the window, so the reference is good only while
    // the window exists.
    window_stats& open() {
        create_stats_window_from_settings(rt());
        steps(test::kSlideSteps);
        return *engine().first<window_stats>();
    }
    // Looks the window up anew on each call instead of keeping a pointer; index 0 is the left
    // arrow and 1 the right one.
    navigator_button& arrow(bool right) { return *engine().get(engine().first<window_stats>()->button[right ? 1 : 0]); }
    void press_arrow(bool right) { tap(arrow(right).x, arrow(right).y); }
    int page() { return engine().get(engine().first<window_stats>()->navigator)->page; }
    // The newest page is at the front, so this already gives the arriving page while the old one
    // is still sliding out.
    const stats_page& shown() { return *engine().get(engine().first<window_stats>()->stats_obj.front()); }
    // The texts of the shown page's item at `index`.
    std::vector<std::string> texts(int index) {
        std::vector<std::string> out;
        for (const ItemText& t : engine().get(shown().section_obj[static_cast<std::size_t>(index)])->texts)
            out.push_back(t.text);
        return out;
    }
};

TEST_F(StatsWindow, OpensOnNormalDrawOneWithItsFiguresWhateverIsPlayed) {
    // Vegas is set as the played mode so that opening on the standard page cannot be a
    // coincidence.
    set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, 1);
    window_stats& w = open();
    EXPECT_EQ(w.title, lan_stats_title(0));
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(shown().kind, StatsPageKind::stats_page_normal_draw1);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"Score", "1015", "Time", "03:54.65", "Moves", "98"}));
    const std::vector<std::string> count = texts(1);
    // The fixture has 2 wins in 5 games, hence 3 lost and shares of 40% and 60%.
    EXPECT_EQ(count, (std::vector<std::string>{"Games Played", "5", "Won", "Lost", "2", "3", "40%", "60%"}));
    const auto& streak = *dynamic_cast<const stats_page_item_streak*>(engine().get(shown().section_obj[2]));
    // The order goes by column here, both current streaks before both longest ones, unlike the
    // order of the expected streaks in the figure cases.
    EXPECT_EQ(streak.values, "1\n0\n2\n3") << "current winning, current losing, longest winning, longest losing";
    const auto& bar = *dynamic_cast<const stats_page_item_count*>(engine().get(shown().section_obj[1]));
    EXPECT_DOUBLE_EQ(bar.share.ratio, 0.4);
    double bottom = 0;
    for (int i = 0; i < 5; ++i) {
        const stats_page_item_generic& item = *engine().get(shown().section_obj[static_cast<std::size_t>(i)]);
        // An item's y is its centre and the page's y its top edge, so half the height is taken off
        // to get the item's top. The first one starts at the top margin, and each later one has to
        // touch the bottom of the one before, without gap or overlap.
        EXPECT_NEAR(item.y - item.height / 2, shown().y + (i == 0 ? stats_page::kTopMargin : bottom), 1e-9) << i;
        bottom = item.y + item.height / 2 - shown().y;
    }
    // After the loop, bottom holds the lower edge of the last item, so the page height must follow
    // from its contents plus the margin.
    EXPECT_DOUBLE_EQ(shown().height, bottom + stats_page::kBottomMargin);
}

// Three presses reach Vegas draw 3; a fourth, and the left arrow on the first page, change nothing.
TEST_F(StatsWindow, TheArrowsStepThroughTheFourPagesAndStopAtTheEnds) {
    open();
    press_arrow(false);
    steps(40);
    EXPECT_EQ(page(), 0);
    // A single page in the list shows that the refused press did not start a slide.
    EXPECT_EQ(engine().first<window_stats>()->stats_obj.size(), 1u);
    const StatsPageKind order[] = {StatsPageKind::stats_page_normal_draw3, StatsPageKind::stats_page_vegas_draw1,
                                   StatsPageKind::stats_page_vegas_draw3};
    for (int i = 0; i < 3; ++i) {
        press_arrow(true);
        // Page number and front page change with the press itself, before any slide step. The 40
        // steps afterwards clear away the leaving page, so the next press starts from rest.
        EXPECT_EQ(page(), i + 1);
        EXPECT_EQ(shown().kind, order[i]);
        steps(40);
    }
    EXPECT_EQ(texts(1)[1], "0") << "an empty page: nothing played";
    press_arrow(true);
    steps(40);
    EXPECT_EQ(page(), 3);
    press_arrow(false);
    EXPECT_EQ(shown().kind, StatsPageKind::stats_page_vegas_draw1);
    // The title has to follow the page back as well: mode 1 with draw 1 is the Vegas draw 1 page
    // just returned to.
    EXPECT_EQ(engine().get(engine().first<window_stats>()->navigator)->title[0].text,
              string_game_mode_text(rt(), 1, 1));
}

// A second press within the 0.3 s: the first leaving page goes at once, the arriving one leaves from the
// centre and the newest comes from the side.
TEST_F(StatsWindow, TwoQuickPressesKeepAtMostTwoPages) {
    window_stats& w = open();
    press_arrow(true);
    steps(10);
    // Ten steps leave the slide unfinished. The handle is taken now because the second press moves
    // this page from the front of the list to index 1.
    const Handle<stats_page> first_arrival = w.stats_obj.front();
    press_arrow(true);
    ASSERT_EQ(w.stats_obj.size(), 2u);
    EXPECT_EQ(w.stats_obj[1], first_arrival);
    // An offset of 0 means that the page starts leaving from the centre although it had not got
    // there yet, and the positive offset puts the newest page to the right.
    EXPECT_DOUBLE_EQ(w.stats_obj_prev_rel_x, 0);
    EXPECT_GT(w.stats_obj_current_rel_x, 0);
    // Counts pages in the engine and not in the window's list, so a page dropped from the list but
    // left alive would be caught.
    EXPECT_EQ(engine().count<stats_page>(), 2);
    steps(40);
    EXPECT_EQ(engine().count<stats_page>(), 1);
    EXPECT_DOUBLE_EQ(engine().get(w.stats_obj.front())->x, w.x);
}

TEST_F(StatsWindow, CloseReturnsToTheSettingsAndControlActionSixOpensFromBelow) {
    create_stats_window_from_control_panel(rt());
    steps(10);
    // Ten steps in, the window is still below the middle of the room, which shows the direction it
    // comes from.
    EXPECT_GT(engine().first<window_stats>()->y, engine().room_height() / 2);
    steps(test::kSlideSteps);
    const window_stats& w = *engine().first<window_stats>();
    tap(engine().get(w.close_button)->x, engine().get(w.close_button)->y);
    steps(10);
    EXPECT_GT(engine().first<window_stats>()->x, engine().room_width() / 2) << "out to the right";
    // The settings window must be back while the statistics window is still sliding out, not after
    // it has gone.
    ASSERT_NE(settings(), nullptr);
    steps(test::kSlideSteps);
    EXPECT_FALSE(engine().any<window_stats>());
    // The items are engine objects too and must go with their window, or they would stay behind in
    // the room.
    EXPECT_FALSE(engine().any<stats_page_item_generic>());
    EXPECT_DOUBLE_EQ(settings()->x, engine().room_width() / 2);
}

// Whatever a hand-edited file holds, the page is made and drawn: a bar wider than its track is clamped.
TEST_F(StatsWindow, OddFiguresNeitherCrashNorSpillTheBar) {
    // The odd values go in before the window is opened, so its page is built from them. With 5
    // wins in 2 games the ratio is 2.5, which makes the unclamped win part two and a half times
    // the track.
    IniFile& file = OPEN_SAVE_FILE(rt());
    file.write_real(kStatSectionNormalDraw1, "STAT_GAMES_PLAYED", 2);
    file.write_real(kStatSectionNormalDraw1, "STAT_GAMES_WON", 5);
    file.write_real(kStatSectionNormalDraw1, "STAT_TOTAL_TIME", 1e305);
    CLOSE_SAVE_FILE(rt());
    open();
    // A frame has to be run before the backend has recorded draws to look through.
    engine().run_frame(true);
    const auto& bar = *dynamic_cast<const stats_page_item_count*>(engine().get(shown().section_obj[1]));
    // Confirms that the ratio itself stays above 1, so the limit at the track's end comes from the
    // drawing.
    EXPECT_GT(bar.share.ratio, 1);
    const double track_right = bar.width / 2 + bar.bar_right; // in the item's own picture
    // Recorded draws carry sprite indices, so the names are resolved once before the loop.
    const int win_bar = engine().gfx().sprite_index("stats_bar_win");
    const int loss_bar = engine().gfx().sprite_index("stats_bar_loss");
    int win_parts = 0;
    for (const auto& d : backend().draws()) {
        if (d.kind != RecordedDraw::Kind::sprite) continue;
        EXPECT_NE(d.sprite, loss_bar) << "no loss part beside a full win part";
        if (d.sprite != win_bar) continue;
        ++win_parts;
        EXPECT_LT(d.x, track_right) << "the win part stops at the track's end";
    }
    // Without this the test would pass when no bar was drawn at all, as the checks in the loop
    // would not run.
    EXPECT_GT(win_parts, 0);
}

} // namespace
} // namespace kl
