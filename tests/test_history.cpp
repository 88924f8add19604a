/*
 * Checks the text of move history entries and the undo and redo built on them. The fixture
 * launches a headless game, lays out a chosen table with an empty history, and repeats the steps
 * of a player's draw or card move, ending with a history entry and a save. The tests then call
 * undo and redo and compare whole boards, scores and counters with those noted before. The shared
 * state is the history list and history_last_move, the index of the newest entry in effect, or -1
 * for none. In kln_undo, 1 steps back and -1 steps forward again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/save_file.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "hints/deal_generator.hpp"
#include "hints/move_finder.hpp"
#include "screen/card_animation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using LC = ListCode;

TEST(HistoryEntry, TextsOfTheThreeKinds) {
    // An entry reads source|target|cards|flag. Card ids are joined by the letter a, so 12, 25 and
    // 3 become 12a25a3, and the flag is y when the move turned a card up.
    EXPECT_EQ(create_history_string(LC::stock, LC::waste, create_card_list_string({12, 25, 3}), false),
              "D|O|12a25a3|n");
    EXPECT_EQ(create_history_string(LC::stock, LC::waste, create_card_list_string({}), false), "D|O||n");
    EXPECT_EQ(create_history_string(LC::lane_3, LC::foundation_0, "12", true), "T3|F0|12|y");
    EXPECT_EQ(get_card_count_from_card_string(""), 0);
    EXPECT_EQ(get_card_count_from_card_string("12a25a3"), 3);
    EXPECT_TRUE(was_last_card_revealed(get_revealed_code(true)));
    EXPECT_FALSE(was_last_card_revealed("n"));
}

TEST(HistoryEntry, ReadsOnlyEntriesTheGameCanWrite) {
    struct Case {
        const char* entry;
        bool valid;
        int count;
    };
    // Refusals at the edges: 52 is one past the last card id, 51, and 1a ends in a separator with
    // no id after it.
    const Case cases[] = {
        {"D|O|12a25a3|n", true, 3}, {"D|O||n", true, 0},      {"T3|F0|12|y", true, 1}, {"F1|T0|5|n", true, 1},
        {"O|T6|40|n", true, 1},     {"T0|T1|9a21a7|y", true, 3},
        {"D|O|1|y", false, 0},      // a draw reveals nothing
        {"D|F0|1|n", false, 0},     // the stock gives only to the waste
        {"T0|F0||n", false, 0},     // a card move without cards
        {"T0|D|1|n", false, 0},     // nothing goes to the stock
        {"T0|O|1|n", false, 0},     // nor to the waste
        {"T1|T1|1|n", false, 0},    // nor to its own list
        {"F0|T1|1|y", false, 0},    // only a lane turns a card up
        {"T7|F0|1|n", false, 0},    {"T0|F0|52|n", false, 0}, {"T0|F0|1a|n", false, 0},
        {"T0|F0|1|x", false, 0},    {"T0|F0|1", false, 0},    {"", false, 0},
        {"T0|F0|1|n|n", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<HistoryStep> step = parse_history_step(c.entry);
        EXPECT_EQ(step.has_value(), c.valid) << c.entry;
        if (step) {
            EXPECT_EQ(step->card_count, c.count) << c.entry;
        }
    }
}

// A launched game whose table the test sets: every card once, the clock stopped, an empty history.
class History : public test::RuntimeTest {
protected:
    History() : RuntimeTest(Start::nothing) {}
    Runtime& launch(int mode = mode_standard, int draw_amount = 1) {
        launch_headless();
        set_setting_value(rt(), SettingKey::KLONDIKE_GAME_MODE, mode);
        set_setting_value(rt(), SettingKey::KLONDIKE_DRAW_CARD_AMOUNT, draw_amount);
        launch_game(rt());
        return rt();
    }
    // Must follow launch(). The board is loaded first, then history, score and counters are reset
    // and the result is saved, so a test starts from a save that matches the table.
    void set_table(const Board& b) {
        Game& g = game();
        game_load_board(g, b);
        g.history.clear();
        g.history_last_move = -1;
        set_game_points(rt(), 0);
        set_game_moves(rt(), 0);
        set_game_undos(rt(), 0);
        set_game_phase(rt(), GamePhase::dealt);
        save_game_klondike(rt());
    }
    Board board() { return game_to_board(game()); }

    // A stock press as the player makes it: draw up to the draw amount, or turn the waste back.
    void press_stock() {
        Game& g = game();
        std::vector<int> drawn;
        if (!g.deck_list.empty()) {
            // The last draw may be short: with one card left and a draw amount of 3, n is 1.
            const int n = std::min<int>(g.draw_card_amount, static_cast<int>(g.deck_list.size()));
            for (int i = 0; i < n; ++i) {
                drawn.push_back(draw_from_deck(g));
                g.open_deck_list.push_back(create_card(rt(), drawn.back(), Orientation::up));
            }
        } else {
            // The stock keeps bare card ids while the waste keeps handles to Card objects, so each
            // id is read before its card is destroyed. Going from the front keeps the ids in waste
            // order.
            for (Handle<Card> h : g.open_deck_list) {
                g.deck_list.push_back(test::must(rt().engine().get(h)).card_id);
                rt().engine().destroy(h);
            }
            g.open_deck_list.clear();
            ++g.deck_pass_through;
        }
        start_game(rt());
        // Draw and recycle share the same list codes. A recycle leaves drawn empty, and its entry
        // D|O||n is told from a draw by that alone.
        add_history_step(rt(), LC::stock, LC::waste, drawn, false);
        save_game_klondike(rt());
    }
    // A card move as the player's release makes it: the card and all above it.
    void move(LC from, LC to, int card_id) {
        Game& g = game();
        CardList& source = test::must(get_list_by_code(g, from), "source list");
        auto at = std::find_if(source.begin(), source.end(),
                               [&](Handle<Card> h) { return test::must(rt().engine().get(h)).card_id == card_id; });
        ASSERT_NE(at, source.end());
        // A copy, because the history entry below still needs these cards after they have left the
        // source list.
        const CardList cards(at, source.end());
        transfer_cards(source, test::must(get_list_by_code(g, to), "target list"), cards);
        add_card_transfer_points(rt(), from, to);
        // Only after the transfer is the covered card last in its lane. Taking 13 off lane 1
        // exposes 30, so revealed is true and the entry ends in y.
        const bool revealed = reveal_last_card_of_lane(g, source);
        add_history_step(rt(), from, to, cards, revealed);
        start_game(rt());
        save_game_klondike(rt());
    }
    void play(const Move& m) {
        if (m.is_stock_click()) {
            press_stock();
        } else {
            move(m.from, m.to, *m.card_id);
        }
    }
};

// Every card once: lane 0 the ace of diamonds, lane 1 a face-down card under the ace of clubs, lane 2 the
// two of diamonds, the stock ten cards, the rest face down under a face-up top in lanes 3 to 6.
Board small_board(int draw_amount) {
    Board b;
    b.draw_amount = draw_amount;
    b.lanes[0] = {{0, Orientation::up}};
    b.lanes[1] = {{30, Orientation::down}, {13, Orientation::up}};
    b.lanes[2] = {{1, Orientation::up}};
    std::vector<int> rest;
    for (int id = 2; id < kDeckSize; ++id)
        if (id != 13 && id != 30) rest.push_back(id);
    // rest holds 48 ids: 52 without 0, 1, 13 and 30. The stock takes its first ten, 2 to 11, and
    // 38 are left for four lanes.
    b.stock.assign(rest.begin(), rest.begin() + 10);
    // Index 10 goes to lane 3 by the starting value; from 11 on the lane is 3 + i % 4, so 11 goes
    // to lane 6, 12 to lane 3 and 13 to lane 4. Lanes 3 to 6 end with 10, 9, 9 and 10 cards.
    for (std::size_t i = 10, lane = 3; i < rest.size(); ++i, lane = 3 + (i % 4)) {
        b.lanes[lane].push_back({rest[i], Orientation::down});
    }
    for (int lane = 3; lane < kLaneCount; ++lane) b.lanes[lane].back().orientation = Orientation::up;
    return b;
}

TEST_F(History, UndoOfADrawOfThreeReturnsTheCardsInDrawingOrder) {
    launch(mode_standard, 3);
    set_table(small_board(3));
    const Board dealt = board();
    press_stock();
    const Board drawn = board();
    EXPECT_EQ(game().history.back(), "D|O|2a3a4|n");
    EXPECT_TRUE(kln_undo(rt(), 1));
    EXPECT_EQ(board(), dealt);
    EXPECT_TRUE(kln_undo(rt(), -1));
    EXPECT_EQ(board(), drawn);
}

TEST_F(History, UndoOfARecycleRestoresTheWasteAndThePassCount) {
    launch(mode_standard, 3);
    set_table(small_board(3));
    // Ten stock cards at three a draw take four presses, 3 + 3 + 3 + 1; the fifth press finds the
    // stock empty and turns the waste back.
    for (int i = 0; i < 4; ++i) press_stock();
    const Board waste_full = board();
    ASSERT_TRUE(waste_full.stock.empty());
    press_stock();
    EXPECT_EQ(game().history.back(), "D|O||n");
    EXPECT_EQ(game().deck_pass_through, 1);
    const Board recycled = board();
    EXPECT_TRUE(kln_undo(rt(), 1));
    EXPECT_EQ(board(), waste_full) << "every card back on the waste, face up, in its order";
    EXPECT_EQ(game().deck_pass_through, 0);
    EXPECT_TRUE(kln_undo(rt(), -1));
    EXPECT_EQ(board(), recycled);
    EXPECT_EQ(game().deck_pass_through, 1);
}

TEST_F(History, UndoOfAMoveThatTurnedACardUpTurnsItBackAndTakesItsPoints) {
    launch(mode_standard);
    set_table(small_board(1));
    const Board dealt = board();
    move(LC::lane_1, LC::foundation_0, 13);
    EXPECT_EQ(game().history.back(), "T1|F0|13|y");
    EXPECT_EQ(get_game_points(rt()), 15);
    const Board moved = board();
    EXPECT_TRUE(kln_undo(rt(), 1));
    EXPECT_EQ(board(), dealt);
    EXPECT_EQ(get_game_points(rt()), 0);
    EXPECT_TRUE(kln_undo(rt(), -1));
    EXPECT_EQ(board(), moved);
    EXPECT_EQ(get_game_points(rt()), 15);
}

TEST_F(History, UndoAndRedoCountMovesUndosAndStartTheClock) {
    launch();
    set_table(small_board(1));
    move(LC::lane_0, LC::foundation_0, 0);
    set_game_phase(rt(), GamePhase::dealt); // as after a restart
    // A pressed undo is refused while cards still slide, so animations are ended before each
    // press.
    terminate_all_card_animations(rt());
    EXPECT_TRUE(kln_press_undo(rt()));
    EXPECT_EQ(get_game_phase(rt()), GamePhase::running);
    // Undo and redo each count as a move: 1 for the move itself, 2 after the undo, 3 after the
    // redo. Only the undo raises the undo count.
    EXPECT_EQ(get_game_moves(rt()), 2);
    EXPECT_EQ(get_game_undos(rt()), 1);
    terminate_all_card_animations(rt());
    kln_press_redo(rt());
    EXPECT_EQ(get_game_moves(rt()), 3);
    EXPECT_EQ(get_game_undos(rt()), 1);
    EXPECT_EQ(game().history_last_move, 0);
}

TEST_F(History, UndoAndRedoWaitForRunningCardAnimations) {
    launch();
    set_table(small_board(1));
    move(LC::lane_0, LC::foundation_0, 0);
    play_card_animation_click_up(game(), game().tableau_list[2]);
    ASSERT_TRUE(is_card_animation_playing(rt()));
    // The refused press leaves position and undo count as they were, and the same press works once
    // the animation has ended.
    EXPECT_FALSE(kln_press_undo(rt()));
    EXPECT_EQ(game().history_last_move, 0);
    EXPECT_EQ(get_game_undos(rt()), 0);
    terminate_all_card_animations(rt());
    EXPECT_TRUE(kln_press_undo(rt()));
    play_card_animation_click_up(game(), game().tableau_list[2]);
    kln_press_redo(rt());
    EXPECT_EQ(game().history_last_move, -1);
}

TEST_F(History, NothingToUndoOrRedoChangesAndSavesNothing) {
    launch();
    set_table(small_board(1));
    const std::string file = save_text();
    EXPECT_FALSE(kln_press_undo(rt()));
    EXPECT_FALSE(kln_undo(rt(), -1));
    EXPECT_FALSE(kln_undo(rt(), 0));
    move(LC::lane_0, LC::foundation_0, 0);
    const std::string after_move = save_text();
    EXPECT_FALSE(kln_undo(rt(), -1)) << "redo at the newest entry";
    EXPECT_EQ(save_text(), after_move);
    EXPECT_EQ(get_game_moves(rt()), 1);
    EXPECT_EQ(get_game_undos(rt()), 0);
    // Shows that a real move does change the save text, without which the equality above would
    // prove nothing.
    EXPECT_NE(file, after_move);
}

TEST_F(History, ANewMoveDropsTheRedoTail) {
    launch();
    set_table(small_board(1));
    press_stock();
    press_stock();
    kln_undo(rt(), 1);
    kln_undo(rt(), 1);
    move(LC::lane_0, LC::foundation_0, 0);
    // Two draws undone leave two entries ahead of the position. The new move must cut them off
    // before it is added, or a redo would replay draws from a table that no longer exists.
    EXPECT_EQ(game().history, std::vector<std::string>{"T0|F0|0|n"});
    EXPECT_FALSE(kln_undo(rt(), -1));
}

TEST_F(History, EntriesThatDoNotFitTheTableAreRefusedWhole) {
    launch();
    set_table(small_board(1));
    const Board before = board();
    const char* histories[][2] = {
        {"T0|F0|0|n", "T2|F1|5a6|n"}, // foundation 1 holds no two cards to take back
        {"D|O|2|n", "D|O|2a3|n"},    // the waste holds fewer cards than the draw took
    };
    for (auto& h : histories) {
        // The entries are put in by hand without being played, with position 1 so that undo takes
        // the second one. A step given up halfway would leave some cards moved, which the board
        // comparison would show.
        game().history = {h[0], h[1]};
        game().history_last_move = 1;
        EXPECT_FALSE(kln_undo(rt(), 1)) << h[1];
        EXPECT_EQ(board(), before) << h[1];
        EXPECT_EQ(game().history_last_move, 1);
    }
    game().history = {"T2|F0|1a7|n"}; // redo of more cards than the lane holds
    game().history_last_move = -1;
    EXPECT_FALSE(kln_undo(rt(), -1));
    EXPECT_EQ(board(), before);
    game().history_last_move = 9; // outside the history
    EXPECT_FALSE(kln_undo(rt(), 1));
    EXPECT_TRUE(rt().log().contains("Undo refused"));

    move(LC::lane_0, LC::foundation_0, 0);
    const Board moved = board();
    game().history.back() = "T0|F0|0|y"; // no card left in lane 0 to turn back down
    EXPECT_FALSE(kln_undo(rt(), 1));
    EXPECT_EQ(board(), moved);
}

// A position of the table and its score, to compare on the way back.
struct Snapshot {
    Board board;
    std::int64_t points;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Plays a finder-chosen game on a dealt board until it has draws, a recycle and a move that turns a card
// up, then walks it all back and forth again after a restart.
TEST_F(History, EveryKindOfMoveUndoesAndRedoesAcrossASaveAndResume) {
    constexpr int kMaxMoves = 150;
    std::vector<Snapshot> snapshots;
    bool every_kind = false;
    for (std::uint64_t seed = 1; seed < 40 && !every_kind; ++seed) {
        // Each seed gets a fresh fixture by calling TearDown and SetUp by hand; snapshots is
        // replaced below too, so it matches the last game tried.
        TearDown();
        SetUp();
        launch(mode_vegas_cumulative, 3);
        Random random(seed);
        set_table(deal_board(random, 3));
        snapshots = {{board(), get_game_points(rt())}};
        for (int i = 0; i < kMaxMoves; ++i) {
            std::optional<Move> m = parse_move_string(kln_find_move(board(), true));
            if (!m) break;
            play(*m);
            snapshots.push_back({board(), get_game_points(rt())});
        }
        const auto& h = game().history;
        auto has = [&](auto pred) { return std::any_of(h.begin(), h.end(), pred); };
        // A recycle is D|O||n, six characters, so a longer entry beginning with D|O| is a draw
        // with cards. All three kinds must occur in the same game.
        every_kind = has([](const std::string& e) { return e.starts_with("D|O||"); }) &&
                     has([](const std::string& e) { return e.starts_with("D|O|") && e.size() > 6; }) &&
                     has([](const std::string& e) { return e.ends_with("|y"); });
    }
    ASSERT_TRUE(every_kind);

    launch(mode_vegas_cumulative, 3); // the app restarted
    ASSERT_EQ(Snapshot({board(), get_game_points(rt())}), snapshots.back());
    for (std::size_t i = snapshots.size() - 1; i > 0; --i) {
        terminate_all_card_animations(rt()); // the previous step's slides end
        ASSERT_TRUE(kln_press_undo(rt()));
        ASSERT_EQ(Snapshot({board(), get_game_points(rt())}), snapshots[i - 1]) << "undo to position " << i - 1;
    }
    // Ended here too, so that the refusal below comes from the spent history and not from a
    // running animation.
    terminate_all_card_animations(rt());
    EXPECT_FALSE(kln_press_undo(rt()));
    for (std::size_t i = 1; i < snapshots.size(); ++i) {
        terminate_all_card_animations(rt());
        kln_press_redo(rt());
        ASSERT_EQ(Snapshot({board(), get_game_points(rt())}), snapshots[i]) << "redo to position " << i;
    }
    const auto steps = static_cast<std::int64_t>(snapshots.size() - 1);
    EXPECT_EQ(get_game_undos(rt()), steps);
    // Each step was counted three times, once played, once undone and once redone: 100 steps give
    // 300 moves and 100 undos.
    EXPECT_EQ(get_game_moves(rt()), 3 * steps);
}

} // namespace
} // namespace kl
