// The Spider table's saves, its replay copy and loader, damaged sections, the end check, and that a Spider
// game leaves every Klondike section (and everything else outside its own two) exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/types.hpp"
#include "test_spider_support.hpp"
#include "ui/window_queries.hpp"

namespace kl {
namespace {

using namespace test;

// A stored game of one suit whose 104 cards all lie on eight completed piles, king first.
SpiderSavedGame eight_piles_game() {
    // The ids are numbered through all the piles, so no card occurs twice: pile 2, place 3 gets 2
    // * 13 + 3 = 29, and the last card of pile 7 gets 103. Lanes, stock and history keep their
    // default values.
    SpiderSavedGame game;
    for (int k = 0; k < kSpiderPilesToWin; ++k) {
        SpiderPile pile;
        for (int i = 0; i < kCardsPerSuit; ++i) {
            const int unique_id = k * kCardsPerSuit + i;
            pile.push_back({unique_id, spider_card_id(unique_id, 1), Orientation::up});
        }
        game.piles.push_back(pile);
    }
    return game;
}

// Changes the save file's image as the game's own saves do, in one opening.
void change_save_file(Runtime& rt, const std::function<void(IniFile&)>& change) {
    // The callback works on the open file's image and its edits go in together at the close. The
    // reference it receives is meant for the length of the call.
    change(OPEN_SAVE_FILE(rt));
    CLOSE_SAVE_FILE(rt);
}

// ---- Saves and the replay copy --------------------------------------------------------------------

TEST_F(SpiderTable, RightAfterADealTheGameAndItsReplayCopyHoldTheSameKeys) {
    start({2});
    const auto game = section(kSpiderSection);
    // The copies can be equal only until play changes the game section; the replay section keeps
    // the deal.
    EXPECT_EQ(game, section(kSpiderReplaySection));
    EXPECT_EQ(game.at("saved_game_exists"), "1");
    EXPECT_EQ(game.count("foundation_0"), 0u) << "no completed pile, no pile key";
    for (int i = 0; i < kSpiderLaneCount; ++i) {
        EXPECT_EQ(game.count("tableau_" + std::to_string(i)), 1u);
        EXPECT_EQ(game.count("tableau_" + std::to_string(i) + "_unique_ids"), 1u);
    }
    // The stock's form carries every group's records, card id and unique id, in dealing order.
    const nlohmann::json deck = nlohmann::json::parse(game.at("deck"));
    // The sizes are asserted before the loops, because the indexing below relies on five groups of
    // ten. Each record is a pair with the card id at 0 and the unique id at 1.
    ASSERT_EQ(deck.size(), 5u);
    const Game_spider& g = spider();
    for (std::size_t k = 0; k < deck.size(); ++k) {
        ASSERT_EQ(deck[k].size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(deck[k][i][0].get<int>(), g.deck_list[k][i].card_id);
            EXPECT_EQ(deck[k][i][1].get<int>(), g.deck_list[k][i].unique_id);
        }
    }
    EXPECT_FALSE(spd_check_for_end_game(rt()));
}

TEST_F(SpiderTable, ASpiderSectionReadsBackAsWrittenAndIsWrittenWhole) {
    start({1});
    // This file object is separate from the save file, so the round trip tests the writer and the
    // reader without a launch in between.
    IniFile file;
    SpiderSavedGame full = eight_piles_game();
    full.history = {"T0|F7|39|n"};
    // The index must point into the history, which has one entry here, so 0 is its last valid
    // value.
    full.history_last_move = 0;
    full.counters = {1234567, 2, 0, 1, 1};
    write_spider_game(file, "s", full);
    std::string problem;
    const std::optional<SpiderSavedGame> read = read_spider_game(file, "s", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, full);
    EXPECT_TRUE(file.key_exists("s", "foundation_7"));

    // A smaller table written over it leaves no key of the larger one behind.
    SpiderSavedGame smaller = full;
    smaller.piles.resize(2);
    // The cards of the six removed piles go to lanes 2 to 7, so the smaller table still has all
    // its cards: 2 * 13 on piles and 6 * 13 on lanes make 104.
    for (int k = 2; k < kSpiderPilesToWin; ++k) smaller.lanes[k] = full.piles[k];
    write_spider_game(file, "s", smaller);
    // The first pile beyond the new count is the one to look for. A leftover key would bring back
    // cards that now lie on a lane, and their unique ids would occur twice.
    EXPECT_FALSE(file.key_exists("s", "foundation_2"));
    const std::optional<SpiderSavedGame> reread = read_spider_game(file, "s", problem);
    ASSERT_TRUE(reread) << problem;
    EXPECT_EQ(*reread, smaller);
}

TEST_F(SpiderTable, ASavedGameResumesWithItsCardsUniqueIdsStockHistoryAndCounters) {
    start({2});
    tap(stock_x(), stock_y());
    settle();
    // Some of these taps move a card and others may find no target. The stock press before them
    // makes sure that there is history to store in either case.
    for (int lane = 0; lane < kSpiderLaneCount; ++lane) {
        tap_top(lane);
        settle();
    }
    std::string problem;
    // The section is read straight from the file, so the first comparison is between what was
    // stored and what is on the table, before any resume takes part.
    const std::optional<SpiderSavedGame> stored = read_spider_game(OPEN_SAVE_FILE(rt()), kSpiderSection, problem);
    CLOSE_SAVE_FILE(rt());
    ASSERT_TRUE(stored) << problem;
    const SpiderSavedGame played = capture_spider_game(spider());
    EXPECT_EQ(stored->lanes, played.lanes);
    EXPECT_EQ(stored->stock, played.stock);
    EXPECT_EQ(stored->history, played.history);

    close(); // a new launch on the same save file
    start({2});
    // After the relaunch the table is compared with the stored game, counters included, since the
    // file is what it was rebuilt from.
    EXPECT_EQ(capture_spider_game(spider()), *stored);
    EXPECT_EQ(spider().deck_card_face_list.size(), stored->stock.size());
    // The phase is not resumed: a game with moves in its history still begins as dealt and goes to
    // running with its next move.
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt) << "the clock waits for the next move";
}

TEST_F(SpiderTable, TheReplayLoaderPutsTheDealBackAsDealtAndStoresItAsTheGameInPlay) {
    start({4});
    const SpiderSavedGame dealt = capture_spider_game(spider());
    // The stock press guarantees that the table differs from the deal, whether or not the tap on
    // lane 3 finds a target.
    tap(stock_x(), stock_y());
    settle();
    tap_top(3);
    settle();
    set_replay_game_flag(rt(), true);
    ASSERT_TRUE(load_game_spider_for_replay(rt()));
    // The loader clears the flag itself, so one request gives one replay.
    EXPECT_FALSE(get_replay_game_flag(rt()));
    const SpiderSavedGame replay = capture_spider_game(spider());
    EXPECT_EQ(replay.lanes, dealt.lanes);
    EXPECT_EQ(replay.stock, dealt.stock);
    EXPECT_TRUE(replay.history.empty());
    EXPECT_EQ(replay.counters, GameCounterValues{});
    frame(false, 0, 0);
    // The restored deal must also replace the played game in its own section, or the next launch
    // would resume the game that was given up.
    EXPECT_EQ(section(kSpiderSection), section(kSpiderReplaySection));
}

TEST_F(SpiderTable, NoReplayCopyMeansNoReplayAndNothingDropped) {
    start({2});
    change_save_file(rt(), [](IniFile& file) { file.section_delete(kSpiderReplaySection); });
    const SpiderSavedGame before = capture_spider_game(spider());
    EXPECT_FALSE(load_game_spider_for_replay(rt()));
    EXPECT_EQ(capture_spider_game(spider()), before);
    // A missing copy is an ordinary refusal, unlike a damaged one: the loader returns false
    // without a log line about dropping and without setting a copy of the save file aside.
    EXPECT_FALSE(rt().log().contains("dropped"));
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".damaged-1"));
}

// ---- Damaged sections -------------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    const char* key;
    const char* value; // nullptr: the key is removed
};

// The values aim at one rule at a time. Lane 9 has five cards after a deal, so five zeros pass the
// length check and fail as duplicates, while a single id for lane 4 fails by length. A fresh deal
// has an empty history, so a last move of 3 lies outside it.
const DamageCase kDamageCases[] = {
    {"StockNotAList", "deck", "[[[51,0]"},
    {"StockRecordNotAPair", "deck", "[[[51]]]"},
    {"StockGroupOfNine", "deck", "[[[51,0],[50,1],[49,2],[48,3],[47,4],[46,5],[45,6],[44,7],[43,8]]]"},
    {"LaneNotAList", "tableau_0", "51u"},
    {"LaneCardNotACard", "tableau_0", "[\"52u\"]"},
    {"UniqueIdsMissing", "tableau_4_unique_ids", nullptr},
    {"UniqueIdsOfAnotherLength", "tableau_4_unique_ids", "[1]"},
    {"UniqueIdTwice", "tableau_9_unique_ids", "[0,0,0,0,0]"},
    {"CardIdNoDealGives", "tableau_9", "[\"0d\",\"0d\",\"0d\",\"0d\",\"0u\"]"},
    {"FaceDownAboveFaceUp", "tableau_9", nullptr},
    {"EmptyPile", "foundation_0", "[]"},
    {"HistoryNotAList", "history", "{"},
    {"HistoryEntryTheTableNeverWrites", "history", "[\"T0|T0|5|n\"]"},
    {"LastMoveOutsideTheHistory", "history_last_move", "3"},
    {"LastMoveNotWhole", "history_last_move", "0.5"},
    {"CounterNotANumber", "game_moves", "many"},
};

class SpiderDamage : public SpiderTable, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SpiderDamage, ADamagedSectionIsDroppedWithALogLineAndANewDealFollows) {
    const DamageCase c = GetParam();
    start({2});
    const std::string name = c.name;
    change_save_file(rt(), [&](IniFile& file) {
        // These two names are handled before the general branches. The first has a null value and
        // would otherwise have its key deleted; the second needs two keys changed, not one.
        if (name == "FaceDownAboveFaceUp") {
            // The lane's face-up card turned down: the cards under it are face down already, so turn the
            // lowest one up instead.
            std::string lane = file.read_string(kSpiderSection, "tableau_9", "");
            // With four cards down and one up, the first replacement gives u d d d u. The search
            // from the end then finds the top card, not the one just changed, and the lane becomes
            // u d d d d.
            lane[lane.find('d')] = 'u';
            lane[lane.rfind('u')] = 'd';
            file.write_string(kSpiderSection, "tableau_9", lane);
        } else if (name == "EmptyPile") {
            file.write_string(kSpiderSection, "foundation_0", "[]");
            // The ids are emptied as well, so that the two lists agree in length and the empty
            // pile itself is what has to be refused.
            file.write_string(kSpiderSection, "foundation_0_unique_ids", "[]");
        } else if (c.value) {
            file.write_string(kSpiderSection, c.key, c.value);
        } else {
            file.key_delete(kSpiderSection, c.key);
        }
    });
    // The edit touched the file and not the table in memory, so this is still the dealt game, and
    // the failed load must leave it so.
    const SpiderSavedGame before = capture_spider_game(spider());
    EXPECT_FALSE(load_game_spider(rt()));
    EXPECT_EQ(capture_spider_game(spider()), before) << "a refused section fills nothing";
    EXPECT_TRUE(rt().log().contains("Spider game in [spider] dropped")) << c.name;
    // Dropping goes further than refusing to load: the section no longer counts as a saved game,
    // which is why the next launch deals.
    EXPECT_FALSE(does_saved_spider_game_exist(rt()));

    // The next launch deals anew rather than resuming.
    frame(false, 0, 0);
    close();
    start({2});
    const SpiderSavedGame fresh = capture_spider_game(spider());
    std::string problem = check_spider_game(fresh);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(does_saved_spider_game_exist(rt()));
}

INSTANTIATE_TEST_SUITE_P(Damage, SpiderDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpiderTable, ADamagedSectionAtLaunchIsCopiedAsideAndDealtAnew) {
    start({2});
    frame(false, 0, 0);
    close();
    std::string text = save_text();
    // The search for the key starts at the section's header, so a deck key in an earlier section
    // is not hit. If the header is absent, the inner search gives npos, the outer one does too,
    // and the assertion stops the test.
    const std::size_t at = text.find("deck=", text.find("[spider]"));
    ASSERT_NE(at, std::string::npos);
    // Five is the length of "deck=", so the letter goes directly in front of the value and the
    // text no longer reads as a list.
    text.insert(at + 5, "x");
    write_save(text);
    start({2});
    EXPECT_TRUE(rt().log().contains("Spider game in [spider] dropped"));
    EXPECT_TRUE(std::filesystem::exists(save_path() + ".damaged-1"));
    EXPECT_EQ(check_spider_game(capture_spider_game(spider())), "");
}

// ---- The end check ----------------------------------------------------------------------------------

TEST_F(SpiderTable, EightCompletedPilesEndTheGameAndNothingElse) {
    start({1});
    const std::vector<const char*> seven(7, "KS");
    set_table({"QS"}, seven);
    // Seven piles are one short of kSpiderPilesToWin, so this pins the limit from below before the
    // eighth pile is added.
    EXPECT_FALSE(spd_check_for_end_game(rt()));
    EXPECT_EQ(get_game_phase(rt()), GamePhase::dealt);

    // The snapshot is taken just before the winning table is set, so whatever differs later was
    // written by the end of the game.
    const SaveEntries outside = entries_outside_spider();
    const double coins = get_total_coins(rt());
    std::vector<const char*> eight(8, "KS");
    set_table({"QS"}, eight);
    EXPECT_TRUE(spd_check_for_end_game(rt()));
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
    // The frames give a delayed window or coin reward time to appear before its absence is
    // checked.
    for (int i = 0; i < 60; ++i) frame(false, 0, 0);
    EXPECT_FALSE(is_any_window_open(rt())) << "no end-game window";
    EXPECT_EQ(get_total_coins(rt()), coins) << "no coins";
    EXPECT_EQ(entries_outside_spider(), outside) << "no Klondike record, statistic or saved game";
    tap_top(0);
    EXPECT_FALSE(spider().pressed) << "an ended game takes no press";
}

TEST_F(SpiderTable, AStoredGameOfEightPilesEndsAtItsCreation) {
    start({1});
    // The finished game replaces the stored one in the file, and creating the table loads it. The
    // end must then be noticed without a move, since no move is left to trigger the check.
    change_save_file(rt(), [](IniFile& file) { write_spider_game(file, kSpiderSection, eight_piles_game()); });
    start_spider_game(rt(), 1);
    EXPECT_EQ(spider().foundation_list.size(), 8u);
    EXPECT_EQ(spider().foundation_card_face_list.size(), 8u);
    EXPECT_EQ(get_game_phase(rt()), GamePhase::ended);
}

// ---- Klondike's sections ----------------------------------------------------------------------------

TEST_F(SpiderTable, PlayingASpiderGameNeverChangesAByteOutsideItsOwnSections) {
    start({2});
    frame(false, 0, 0);
    // The snapshot follows a first frame, so writes that belong to the launch are already in it.
    const SaveEntries before = entries_outside_spider();
    // Without a Klondike entry the comparison at the end would prove little, and the lookup on the
    // next line would throw.
    ASSERT_TRUE(before.count({"klondike", "game_time"})) << "a Klondike saved game is there to be kept";
    const std::string klondike_time = before.at({"klondike", "game_time"});

    tap(stock_x(), stock_y());
    settle();
    for (int lane = 0; lane < kSpiderLaneCount; ++lane) {
        tap_top(lane);
        settle();
    }
    for (int i = 0; i < 250; ++i) frame(false, 0, 0); // 2.5 s of clock
    // The list includes B and N, which replace the game, and the back key, which can undo, so the
    // paths that rewrite the whole Spider section are covered as well as single moves.
    for (int code : std::vector<int>{'U', 'U', 'I', 'C', 'T', 'B', 'N', 'H', '2', '3', '4', kKeyBack}) {
        key(code);
        settle();
    }
    // N has dealt a new game whose clock waits for a first move, and this press is that move.
    tap(stock_x(), stock_y());
    settle();
    for (int i = 0; i < 120; ++i) frame(false, 0, 0);

    EXPECT_EQ(entries_outside_spider(), before);
    EXPECT_EQ(entries_outside_spider().at({"klondike", "game_time"}), klondike_time);
    // At 10 ms a frame, the last 120 frames are 1.2 s, or 1,200,000 microseconds, which is above
    // the bound of one second.
    EXPECT_GE(std::stod(section(kSpiderSection).at("game_time")), 1e6) << "Spider's clock is stored in its own section";
}

} // namespace
} // namespace kl
