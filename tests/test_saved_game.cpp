/*
 * Checks that a game survives being written to the save file and read back, and that damaged text
 * is refused. The plain tests cover the text forms of histories and cards, then the section reader
 * and checker, starting from one valid sample game that they go on to damage. The SavedGames tests
 * work through a runtime: they change the game, save it, close the runtime and launch another on
 * the same folder, so that the state they compare has come back from the file. Replays use copies
 * kept in sections of their own.
 */
#include <gtest/gtest.h>


#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "hints/deal_generator.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// A save folder and the launches on it, each a fresh runtime that starts the game headless.
class SavedGames : public test::RuntimeTest {
protected:
    // Nothing is started by the fixture, so a test can prepare the save file before the first
    // launch.
    SavedGames() : RuntimeTest(Start::nothing) {}

    // A runtime on the folder without the game started (to prepare the file).
    Runtime& quiet_runtime() { return launch_headless(); }
    Runtime& launch() {
        // A runtime already made by quiet_runtime is kept, so settings and keys a test stored
        // through it are there when the game starts.
        if (!launched()) quiet_runtime();
        launch_game(rt());
        return rt();
    }
    Runtime& relaunch() {
        // Closing first ends the old runtime, and references to it or its game with it. Tests
        // therefore copy whatever they want to compare before calling this.
        close();
        return launch();
    }
    Board board() { return game_to_board(game()); }

    // A stock draw of one card as the player makes it.
    void draw_one() {
        Game& g = game();
        // The id leaves the stock first, because the waste card and the history step below both
        // need it.
        const int id = draw_from_deck(g);
        g.open_deck_list.push_back(create_card(rt(), id, Orientation::up));
        start_game(rt());
        add_history_step(rt(), ListCode::stock, ListCode::waste, std::vector<int>{id}, false);
        // Saved last, so that the stored game holds the card's new place and its history step
        // together.
        save_game_klondike(rt());
    }
};

SavedGame sample_game() {
    Random random(7);
    SavedGame game;
    game.board = deal_board(random, 1);
    // The top stock card is copied to the waste and then erased from the stock; skipping either
    // step would leave 53 or 51 cards and an invalid sample.
    game.board.waste = {{game.board.stock[0], Orientation::up}};
    game.board.stock.erase(game.board.stock.begin());
    game.board.deck_pass_through = 2;
    game.history = {"D|O|" + std::to_string(game.board.waste[0].id) + "|n", "D|O||n"};
    // Index of the last move in effect: entry 0 has been played and entry 1 is undone but can be
    // redone. With two entries the valid range is -1 to 1, where -1 means that no move is in
    // effect.
    game.history_last_move = 0;
    game.counters = {61500000, 12, -31, 2, 1};
    return game;
}

TEST(HistoryText, ListOfEntriesBothWaysAndDamagedText) {
    // The last entry holds quotes, a bracket and an equals sign, which would break the list or the
    // key's line if they were not escaped.
    const std::vector<std::string> history = {"D|O|12a25a3|n", "D|O||n", "T3|F0|12|y", "with \"quote\" and ] ="};
    EXPECT_EQ(parse_history_text(serialise_history(history)), history);
    EXPECT_EQ(parse_history_text(""), std::vector<std::string>{});
    // Cut-off text, an object, numbers, plain words and a null among the texts are each refused as
    // a whole. No part of a damaged list is salvaged.
    for (const char* bad : {"[\"D|O|1|n\"", "{\"a\":1}", "[1,2]", "not json", "[\"a\",null]"}) {
        EXPECT_EQ(parse_history_text(bad), std::nullopt) << bad;
    }
}

TEST(CardSaveString, IdAndSideReadBack) {
    EXPECT_EQ(load_card_id("12u"), 12);
    EXPECT_EQ(load_card_orientation("7d"), Orientation::down);
    // Ids run from 0 to 51, so 52 is the first one out of range.
    EXPECT_EQ(load_card_id("52u"), std::nullopt);
    EXPECT_EQ(load_card_orientation("7x"), std::nullopt);
    // Only the written form: digits without a sign or a leading zero.
    for (const char* bad : {"-0u", "+5u", "05u", " 5u", "5 u", "u", "5", "5uu", "123u"}) {
        EXPECT_EQ(load_card_id(bad), std::nullopt) << bad;
    }
    // The same strictness holds for an id without a side letter.
    for (const char* bad : {"-0", "+5", "-1", "05", "1a"}) EXPECT_EQ(parse_card_id(bad), std::nullopt) << bad;
    EXPECT_EQ(parse_stock_text("[-0]"), std::nullopt) << "a stock id with a sign";
    // 5.0 equals a valid id in value, but it is not the form the game writes.
    EXPECT_EQ(parse_stock_text("[5.0]"), std::nullopt);
}

TEST(SavedGameSection, StoredCountersAndPositionsAreCheckedIntegers) {
    IniFile file;
    // Starting from a valid section means that a refusal further down comes from the one value
    // changed before it.
    write_saved_game(file, kSavedGameSection, sample_game(), false);
    file.write_string(kSavedGameSection, "game_moves", "1e300");
    file.write_string(kSavedGameSection, "game_points", "-1e300");
    file.write_string(kSavedGameSection, "game_hints", "2.6");
    std::string problem;
    const std::optional<SavedGame> game = read_saved_game(file, kSavedGameSection, problem);
    ASSERT_TRUE(game) << problem;
    // 1e300 does not fit a 64-bit integer, and casting it would be undefined behaviour, so it is
    // limited to 10^15 first. The points show the same limit on the negative side.
    EXPECT_EQ(game->counters.moves, 1000000000000000) << "clamped, never cast out of range";
    EXPECT_EQ(game->counters.points, -1000000000000000);
    // 2.6 is rounded to the nearest whole number, not cut down to 2.
    EXPECT_EQ(game->counters.hints, 3);

    file.write_string(kSavedGameSection, "history_last_move", "1e300");
    // Counters are clamped, but a position is refused: an index moved to the nearest valid entry
    // would describe a different game.
    EXPECT_FALSE(read_saved_game(file, kSavedGameSection, problem)) << "past the history";
    // The index is made valid again first, otherwise the next refusal would prove nothing about
    // the pass count.
    file.write_string(kSavedGameSection, "history_last_move", "0");
    file.write_string(kSavedGameSection, "deck_pass_through", "-1e300");
    EXPECT_FALSE(read_saved_game(file, kSavedGameSection, problem)) << "a negative pass count";
}

TEST(SavedGameSection, EveryKeyBothWays) {
    const SavedGame game = sample_game();
    IniFile file;
    write_saved_game(file, kSavedGameSection, game, false);
    std::string problem;
    EXPECT_EQ(read_saved_game(file, kSavedGameSection, problem), game) << problem;
    EXPECT_EQ(file.read_real(kSavedGameSection, "saved_game_exists", 0), 1);
    // With the last argument false, the running total is not written. With true, it takes the
    // game's points, here -31.
    EXPECT_FALSE(file.key_exists(kSavedGameSection, "game_points_vegas_cumulative"));
    write_saved_game(file, kSavedGameSection, game, true);
    EXPECT_EQ(file.read_real(kSavedGameSection, "game_points_vegas_cumulative", 0), -31);
}

TEST(SavedGameSection, CheckNamesWhatIsWrong) {
    struct Case {
        const char* what;
        // Plain function pointers, so a case can reach nothing but the sample it is handed.
        void (*damage)(SavedGame&);
    };
    // A missing card leaves 51 and a doubled one makes 53. Index 2 is just past the two history
    // entries, and -2 is just below the lowest valid index.
    const Case cases[] = {
        {"a card missing", [](SavedGame& g) { g.board.stock.pop_back(); }},
        {"a card twice", [](SavedGame& g) { g.board.stock.push_back(g.board.stock.front()); }},
        {"face-down waste card", [](SavedGame& g) { g.board.waste[0].orientation = Orientation::down; }},
        {"face-down above face-up", [](SavedGame& g) { g.board.lanes[6].front().orientation = Orientation::up; }},
        {"index past the history", [](SavedGame& g) { g.history_last_move = 2; }},
        {"index below -1", [](SavedGame& g) { g.history_last_move = -2; }},
        {"unreadable entry", [](SavedGame& g) { g.history[1] = "D|F0||n"; }},
        {"negative passes", [](SavedGame& g) { g.board.deck_pass_through = -1; }},
    };
    // The untouched sample has to pass first, or the refusals below could come from a fault of its
    // own.
    EXPECT_EQ(check_saved_game(sample_game()), "");
    for (const Case& c : cases) {
        // A new sample for each case keeps one damage from hiding behind another.
        SavedGame game = sample_game();
        c.damage(game);
        EXPECT_NE(check_saved_game(game), "") << c.what;
    }
}

TEST_F(SavedGames, ResumeShowsTheSameGameWithTheClockStopped) {
    launch();
    draw_one();
    draw_one();
    // Two draws and one undo leave two history entries with index 0, so the restart has to bring
    // back a move that can still be redone.
    kln_undo(rt(), 1);
    set_game_time(rt(), 42000000);
    set_game_hints(rt(), 3);
    // The setters above change only the running game; this save is what puts the time and the
    // hints into the file.
    save_game_klondike(rt());
    const Board before = board();
    const std::vector<std::string> history = game().history;
    const GameCounterValues counters = get_game_counters(rt());

    relaunch();
    EXPECT_EQ(board(), before);
    EXPECT_EQ(game().history, history);
    EXPECT_EQ(game().history_last_move, 0);
    EXPECT_EQ(get_game_counters(rt()), counters);
    EXPECT_EQ(counters.hints, 3);
    EXPECT_EQ(counters.undos, 1);
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);
    // A negative count steps forward through the history.
    EXPECT_TRUE(kln_undo(rt(), -1)) << "redo works after the restart";
}

TEST_F(SavedGames, ClockWrittenAloneComesBackAtTheNextLaunch) {
    launch();
    set_game_time(rt(), 7000001);
    // Only the clock is written here, with no full save after it. The value has seven digits, so
    // text rounded to six would come back as 7000000.
    save_game_time(rt());
    relaunch();
    EXPECT_EQ(get_game_time(rt()), 7000001);
}

TEST_F(SavedGames, GivenUpGameIsDealtAnew) {
    launch();
    draw_one();
    delete_saved_game_klondike(rt());
    EXPECT_FALSE(does_saved_game_exist(rt()));
    relaunch();
    // The earlier draw left a history entry, so an empty history shows that the old game was not
    // resumed.
    EXPECT_TRUE(game().history.empty());
    EXPECT_EQ(get_game_moves(rt()), 0);
    EXPECT_TRUE(does_saved_game_exist(rt())) << "the new deal is stored at once";
}

// Each damaged saved game is dropped with a log line and the launch deals a fresh game.
TEST_F(SavedGames, DamagedSavedGameIsDroppedAndANewDealStarts) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each pair puts one bad text under one key of an otherwise good saved game. "twin" and "sides
    // swapped" are not written as they stand: the loop builds their text from the cards actually
    // dealt.
    const Case cases[] = {
        {"tableau_6", "[]"},                               // seven cards missing
        {"open_deck", "[\"0u\",\"0u\"]"},                  // a card twice
        {"open_deck", "twin"},                             // a card twice, one missing: still 52
        {"open_deck", "[\"52u\"]"},                        // no such card
        {"open_deck", "[\"12x\"]"},                        // no such side
        {"tableau_1", "sides swapped"},                    // face down above face up
        {"deck", "hello"},                                 // not a list
        {"deck", "[\"1\",2]"},                             // a text in the stock
        {"foundation_0", "[\"12u\""},                      // cut off
        {"history", "[\"D|O|1|n\""},                       // cut off
        {"history", "[\"X|O|1|n\"]"},                      // unknown list
        {"history", "[\"T0|F0||n\"]"},                     // a card move without cards
        {"history_last_move", "5"},                        // past the history
        {"history_last_move", "-7"},                       // before it
        {"history_last_move", "0.5"},                      // not a whole number
        {"game_points", "abc"},                            // counters must be numbers
        {"game_time", "nan"},
        {"deck_pass_through", "-1"},
    };
    for (const Case& c : cases) {
        // Each case gets a fixture set up afresh, so the damaged copy it looks for below carries
        // the number 1 and the log holds no line from an earlier case.
        TearDown();
        SetUp();
        launch();
        draw_one();
        // The reference is used only up to the closing call, which has to happen before the
        // relaunch for the damage to reach the file.
        IniFile& file = OPEN_SAVE_FILE(rt());
        std::string written = c.text;
        if (std::string_view(c.key) == "tableau_1") {
            // The same two cards with their sides swapped: face down above face up.
            BoardList lane = *parse_pile_text(file.read_string(kSavedGameSection, "tableau_1", ""));
            std::swap(lane[0].orientation, lane[1].orientation);
            written = serialise_pile(lane);
        } else if (written == "twin") {
            // The waste card replaced by the top card of the first lane.
            written = serialise_pile({parse_pile_text(file.read_string(kSavedGameSection, "tableau_0", ""))->back()});
        }
        file.write_string(kSavedGameSection, c.key, written);
        CLOSE_SAVE_FILE(rt());

        relaunch();
        EXPECT_TRUE(rt().log().contains("Saved game in [klondike] dropped")) << c.key << "=" << c.text;
        // Loaded as a file of its own, because the new deal has by now taken the damaged game's
        // place in the save file.
        IniFile copy;
        ASSERT_TRUE(copy.load(save_path() + ".damaged-1")) << c.key << "=" << c.text;
        EXPECT_EQ(copy.read_string(kSavedGameSection, c.key, ""), written) << "the damaged game is kept aside";
        EXPECT_TRUE(holds_each_card_once(board())) << c.key << "=" << c.text;
        EXPECT_TRUE(game().history.empty()) << c.key << "=" << c.text;
        EXPECT_TRUE(does_saved_game_exist(rt()));
        // No move of the dropped game may be left to undo on the new board.
        EXPECT_FALSE(kln_undo(rt(), 1));
    }
}

TEST_F(SavedGames, DamagedFileNeverStopsTheLaunch) {
    launch();
    draw_one();
    const std::string good = save_text();
    // The third text gives its length, 40, because it starts with a zero byte; built from the
    // pointer alone, the string would be empty.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                   // cut off in the middle
        good.substr(0, good.find("tableau_3")),            // cut off before the lanes end
        std::string("\0\xff\xfe[klondike]\nsaved_game_exists=1\ndeck=[", 40),
        "[klondike]\nsaved_game_exists=1\n",               // nothing but the marker
    };
    for (const std::string& text : damaged) {
        // The runtime is closed before the file is replaced, since a running one keeps the image
        // it has read and would not see the new text.
        close();
        write_save(text);
        launch();
        ASSERT_NE(get_game(rt()), nullptr);
        EXPECT_TRUE(holds_each_card_once(board()));
    }
}

TEST_F(SavedGames, ReplayShowsTheDealAsDealtAndBecomesTheStoredGame) {
    launch();
    // Taken before any draw; this is the board that the replay has to bring back.
    const Board dealt = board();
    // Read from the game rather than written as a number, so the test does not depend on the
    // starting points of the mode in use.
    const std::int64_t start_points = get_game_points(rt());
    draw_one();
    draw_one();
    set_game_time(rt(), 30000000);
    // Copied now, because the replay puts the dealt board in place of this table.
    const Board at_replay = board();

    kln_create_replay_deal(rt());
    EXPECT_FALSE(get_replay_game_flag(rt()));
    EXPECT_EQ(board(), dealt);
    EXPECT_TRUE(game().history.empty());
    EXPECT_EQ(game().history_last_move, -1);
    EXPECT_EQ(get_game_time(rt()), 0);
    EXPECT_EQ(get_game_moves(rt()), 0);
    EXPECT_EQ(get_game_points(rt()), start_points);

    // The replay board is the table when replay was chosen, without its stock.
    Board expected_snapshot = at_replay;
    expected_snapshot.stock.clear();
    // The snapshot is expected with a draw amount of 1 and no passes, whatever the table had.
    expected_snapshot.draw_amount = 1;
    expected_snapshot.deck_pass_through = 0;
    EXPECT_EQ(load_game_klondike_for_replay_anim(rt()), expected_snapshot);

    relaunch();
    EXPECT_EQ(board(), dealt) << "the replayed deal is the stored game from then on";
}

TEST_F(SavedGames, ReplayOfAWonDealLoadsTheReplayCopy) {
    launch();
    const Board dealt = board();
    draw_one();
    // With the saved game deleted, the dealt board can no longer be taken from its section and has
    // to come from the replay copy.
    delete_saved_game_klondike(rt());
    kln_create_replay_deal(rt());
    EXPECT_EQ(board(), dealt);
    EXPECT_TRUE(does_saved_game_exist(rt()));
}

TEST_F(SavedGames, CumulativeReplaySetsTheRunningTotalBackToTheDealsStart) {
    // Set before the launch, because the mode decides how the first deal counts its points.
    set_setting_value(quiet_runtime(), SettingKey::KLONDIKE_GAME_MODE, int{mode_vegas_cumulative});
    save_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 100);
    launch();
    // The deal takes 52 from the running total: 100 - 52 = 48.
    EXPECT_EQ(get_game_points(rt()), 48);
    set_game_points(rt(), 70);
    save_game_klondike(rt());
    EXPECT_EQ(load_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 0), 70);
    kln_create_replay_deal(rt());
    // The replay goes back to the 48 of the deal's start. Keeping the 70, or charging the deal
    // again for 70 - 52 = 18, would both be wrong.
    EXPECT_EQ(get_game_points(rt()), 48);
    EXPECT_EQ(load_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 0), 48);
    // The running total belongs to the saved game's section alone; a second one in the replay copy
    // could disagree with it.
    EXPECT_FALSE(OPEN_SAVE_FILE(rt()).key_exists(kReplaySection, "game_points_vegas_cumulative"));
    CLOSE_SAVE_FILE(rt());
}

TEST_F(SavedGames, SaveOutsideCumulativeVegasKeepsTheRunningTotal) {
    for (int mode : {int{mode_standard}, int{mode_vegas}}) {
        // The second pass still has the first mode's runtime open, and quiet_runtime has to make a
        // new one.
        close();
        set_setting_value(quiet_runtime(), SettingKey::KLONDIKE_GAME_MODE, mode);
        save_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 100);
        launch();
        draw_one();
        // The launch and the draw have both saved by now, and neither may replace the total with
        // the points of a mode that does not use it.
        EXPECT_EQ(load_single_real(rt(), kSavedGameSection, "game_points_vegas_cumulative", 0), 100) << mode;
    }
}

TEST_F(SavedGames, KeysTheGameDoesNotWriteSurviveASave) {
    // The marker 0 makes the launch deal a new game, so both sections are written over while they
    // hold a key the game does not know.
    write_save("[klondike]\nsaved_game_exists=0\nnewer_build_key=\"kept\"\n[klondike_replay]\nnote=7\n");
    launch();
    draw_one();
    // The replay section is saved explicitly as well, so both notes have been through a save
    // before they are checked.
    save_game_klondike_for_replay(rt());
    IniFile& file = OPEN_SAVE_FILE(rt());
    EXPECT_EQ(file.read_string(kSavedGameSection, "newer_build_key", ""), "kept");
    EXPECT_EQ(file.read_real(kReplaySection, "note", 0), 7);
    CLOSE_SAVE_FILE(rt());
}

TEST_F(SavedGames, DamagedReplayCopyDealsAnew) {
    launch();
    // 99 is past the highest card id, 51. Only the replay copy is damaged; the running game stays
    // whole.
    OPEN_SAVE_FILE(rt()).write_string(kReplaySection, "tableau_0", "[\"99u\"]");
    CLOSE_SAVE_FILE(rt());
    kln_create_replay_deal(rt());
    EXPECT_TRUE(rt().log().contains("Saved game in [klondike_replay] dropped"));
    // A failed replay still has to end with a complete board on the table.
    EXPECT_TRUE(holds_each_card_once(board()));
}

TEST_F(SavedGames, ReplayBoardAndDealUnderTestKeepEachOthersCards) {
    launch();
    draw_one();
    Random random(3);
    const Board under_test = deal_board(random, 3);
    // The two saves are made in both orders, here the deal under test first and below the replay
    // board first, as either could overwrite what the other stored.
    save_game_klondike_for_min_moves_algo(rt(), under_test);
    save_game_klondike_for_replay_anim(rt());
    EXPECT_EQ(load_game_klondike_for_min_moves_algo(rt())->stock, under_test.stock);

    // Kept as a copy, to compare with what is read after the deal under test is saved again.
    const std::optional<Board> snapshot = load_game_klondike_for_replay_anim(rt());
    save_game_klondike_for_min_moves_algo(rt(), under_test);
    EXPECT_EQ(load_game_klondike_for_replay_anim(rt()), snapshot);
    EXPECT_EQ(snapshot->waste, board().waste);
    // The replay board is stored without its stock, so its section must not gain a deck key from
    // either save.
    EXPECT_FALSE(OPEN_SAVE_FILE(rt()).key_exists(kReplayAnimSection, "deck"));
    CLOSE_SAVE_FILE(rt());
}

} // namespace
} // namespace kl
