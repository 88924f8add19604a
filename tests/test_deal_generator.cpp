/*
 * Checks dealing from a seed, the legality of the finder's moves and the search that picks the
 * deal for a new game. A candidate board is played by a source of moves, either the real finder or
 * one made up for the test, and the trial is judged by how it ended and by its move counts. Tests
 * that need a Runtime take their folder from SaveFolder. Accepted deals are played once more
 * outside the generator to confirm them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/board.hpp"
#include "core/move_rules.hpp"
#include "core/settings.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "hints/deal_generator.hpp"
#include "hints/move_finder.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

// Every lane holds its face-down cards below its face-up ones.
bool lanes_well_formed(const Board& board) {
    // A face-up card right below a face-down one is enough to break the rule, so neighbours are
    // compared. Starting at 1 lets empty and single-card lanes pass without an index below 0.
    for (const BoardList& lane : board.lanes) {
        for (std::size_t i = 1; i < lane.size(); ++i) {
            if (lane[i - 1].face_up() && !lane[i].face_up()) return false;
        }
    }
    return true;
}

void expect_fresh_deal(const Board& board) {
    EXPECT_TRUE(holds_each_card_once(board));
    EXPECT_EQ(board.stock.size(), 24u);
    EXPECT_TRUE(board.waste.empty());
    for (const BoardList& pile : board.foundations) EXPECT_TRUE(pile.empty());
    for (int i = 0; i < kLaneCount; ++i) {
        // Has to hold before the cards are indexed. Lane i gets i + 1 cards, and just the last of
        // them, k == i, is face up.
        ASSERT_EQ(board.lanes[i].size(), static_cast<std::size_t>(i + 1));
        for (int k = 0; k <= i; ++k) EXPECT_EQ(board.lanes[i][k].face_up(), k == i);
    }
    EXPECT_EQ(board.deck_pass_through, 0);
}

TEST(DealBoard, LanesFromTheShuffledFrontTheRestInTheStock) {
    // Generator b makes the same shuffle on a plain list that deal_board makes with a, so ids
    // tells the expected order. That works as long as deal_board shuffles the ids in ascending
    // order and draws nothing from the generator before.
    Random a(77), b(77);
    std::vector<int> ids(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i) ids[i] = i;
    b.shuffle(ids);
    Board board = deal_board(a, 3);
    expect_fresh_deal(board);
    EXPECT_EQ(board.draw_amount, 3);
    EXPECT_EQ(board.lanes[0][0].id, ids[0]);
    // The lanes fill one after the other: lane 0 takes ids[0], lane 1 takes ids[1] and ids[2], and
    // lane 6 ends with ids[27].
    EXPECT_EQ(board.lanes[1][1].id, ids[2]);
    EXPECT_EQ(board.lanes[6][6].id, ids[27]);
    EXPECT_EQ(board.stock.front(), ids[28]);
    EXPECT_EQ(board.stock.back(), ids[51]);
}

const DealRules kRuleSets[] = {
    {.draw_amount = 1, .vegas = false}, {.draw_amount = 1, .vegas = true},
    {.draw_amount = 3, .vegas = false}, {.draw_amount = 3, .vegas = true},
};

std::string rules_name(const DealRules& rules) {
    // gtest needs names of letters, digits and underscores that differ within a suite; the last
    // rule set of the generator becomes draw3_vegas_solvable.
    return std::string("draw") + std::to_string(rules.draw_amount) + (rules.vegas ? "_vegas" : "_standard") +
           (rules.solvable ? "_solvable" : "");
}

class FinderPlay : public ::testing::TestWithParam<DealRules> {};

// Full plays from many deals: the finder only names legal moves, the deck stays whole and every lane keeps
// its face-down cards below its face-up ones.
TEST_P(FinderPlay, EveryNamedMoveIsLegalAndKeepsTheDeckWhole) {
    const DealRules& rules = GetParam();
    int total_moves = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        Board board = deal_board(random, rules.draw_amount);
        for (int moves = 0; moves < 1000; ++moves) {
            FoundMove found = kln_find_move_with_rule(board, rules.vegas);
            if (!found.move) break;
            // Legality is asked of the board the finder saw, so this must come before the move is
            // played.
            ASSERT_TRUE(is_legal_move(board, *found.move, rules.vegas))
                << "seed " << seed << " rule " << static_cast<int>(found.rule) << "\n"
                << create_move_string(*found.move);
            ASSERT_TRUE(board_play_move(board, *found.move));
            ASSERT_TRUE(holds_each_card_once(board)) << "seed " << seed;
            ASSERT_TRUE(lanes_well_formed(board)) << "seed " << seed;
            ++total_moves;
        }
    }
    EXPECT_GT(total_moves, 200 * 20); // the plays really went somewhere
}

INSTANTIATE_TEST_SUITE_P(RuleSets, FinderPlay, ::testing::ValuesIn(kRuleSets),
                         [](const auto& info) { return rules_name(info.param); });

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.path().empty()); }

    // Phone build: no board dumps in the log.
    RuntimeConfig config() const { return RuntimeConfig{.save_dir = m_dir.str(), .os = OsType::android}; }

    test::TempDir m_dir;
};

// Plays the deal again with the finder, counting as the generator's goal does, independently of it.
bool replay_reaches_goal(Board board, const DealRules& rules) {
    // Stock clicks count as moves but not as card moves. The plain goal goes by card moves alone;
    // the solvable goal goes by all moves and then tests the board. The board comes in by value,
    // so the caller's deal stays as dealt.
    int moves = 0, card_moves = 0;
    while (moves < 1000) {
        FoundMove found = kln_find_move_with_rule(board, rules.vegas);
        if (!found.move) return false;
        board_play_move(board, *found.move);
        ++moves;
        if (!found.move->is_stock_click()) ++card_moves;
        if (!rules.solvable && card_moves >= kMinValidMoves) return true;
        if (rules.solvable && moves >= kSolvableTestFromMove && check_for_auto_completion_solvable_game(board)) {
            return true;
        }
    }
    return false;
}

class AcceptedDeals : public SaveFolder, public ::testing::WithParamInterface<DealRules> {};

TEST_P(AcceptedDeals, ReachTheirGoalWhenReplayedAndAreTheSnapshot) {
    const DealRules& rules = GetParam();
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        Runtime rt(config());
        rt.random().set_seed(seed);
        NewDeal deal = create_new_game_klondike(rt, rules);
        ASSERT_TRUE(deal.accepted) << "seed " << seed;
        expect_fresh_deal(deal.board);
        EXPECT_EQ(deal.board.draw_amount, rules.draw_amount);
        EXPECT_TRUE(replay_reaches_goal(deal.board, rules)) << "seed " << seed;
        std::optional<Board> snapshot = load_game_klondike_for_min_moves_algo(rt);
        ASSERT_TRUE(snapshot);
        // The draw amount is set by hand first, so the comparison covers the cards but says
        // nothing of the saved draw amount.
        snapshot->draw_amount = rules.draw_amount;
        EXPECT_EQ(*snapshot, deal.board);
        EXPECT_TRUE(rt.log().contains("Game found in "));
        EXPECT_FALSE(is_klondike_game_completed(rt));
    }
}

const DealRules kGeneratorRuleSets[] = {
    {.draw_amount = 1, .vegas = false}, {.draw_amount = 3, .vegas = true},
    {.draw_amount = 1, .vegas = false, .solvable = true}, {.draw_amount = 3, .vegas = true, .solvable = true},
};

INSTANTIATE_TEST_SUITE_P(RuleSets, AcceptedDeals, ::testing::ValuesIn(kGeneratorRuleSets),
                         [](const auto& info) { return rules_name(info.param); });

using Generator = SaveFolder;

TEST_F(Generator, SameSeedSameDealOtherSeedOtherDeal) {
    // Each call has its own Runtime and sets the seed before the search, so no generator state
    // carries over from the call before.
    auto deal_for = [this](std::uint64_t seed) {
        Runtime rt(config());
        rt.random().set_seed(seed);
        return create_new_game_klondike(rt, DealRules{});
    };
    NewDeal first = deal_for(1234);
    NewDeal again = deal_for(1234);
    EXPECT_EQ(first.board, again.board);
    EXPECT_EQ(first.attempts, again.attempts);
    EXPECT_NE(first.board, deal_for(1235).board);
}

TEST_F(Generator, LogsEachVerdict) {
    Runtime rt(config());
    rt.random().set_seed(9);
    NewDeal deal = create_new_game_klondike(rt, DealRules{});
    EXPECT_TRUE(rt.log().contains("Game Number: " + std::to_string(deal.attempts) + ". 15 move solvable game FOUND!"));
}

TEST_F(Generator, AFailedSnapshotWriteDoesNotStopIt) {
    // A folder cannot be made below a plain file, so writes to this save_dir have to fail. The
    // unnamed stream closes the file at the end of its statement.
    fs::path blocker = m_dir.path() / "not_a_folder";
    std::ofstream(blocker) << "x";
    Runtime rt(RuntimeConfig{.save_dir = (blocker / "inner").string(), .os = OsType::android});
    rt.random().set_seed(5);
    NewDeal deal = create_new_game_klondike(rt, DealRules{});
    EXPECT_TRUE(deal.accepted);
    expect_fresh_deal(deal.board);
}

TEST_F(Generator, OnTheDesktopEveryCandidateAndMoveIsDumped) {
    Runtime rt(RuntimeConfig{.save_dir = m_dir.str(), .os = OsType::desktop});
    rt.random().set_seed(9);
    create_new_game_klondike(rt, DealRules{});
    EXPECT_TRUE(rt.log().contains(" | ▮"));
}

// A source of moves that only ever clicks the stock.
std::optional<Move> always_stock(const Board&, bool) { return Move::stock_click(); }
// Ends each trial before its first move, so no candidate is accepted and the search runs to its
// last attempt.
std::optional<Move> never_a_move(const Board&, bool) { return std::nullopt; }

TEST_F(Generator, ARepeatedPositionEndsTheTrial) {
    Runtime rt(config());
    Board board = deal_board(rt.random(), 1);
    TrialResult trial = play_trial(rt, board, DealRules{}, {}, always_stock);
    EXPECT_EQ(trial.end, TrialEnd::repeated_position);
    EXPECT_EQ(trial.move_count, 25); // 24 draws, then the recycle restores the dealt position
    EXPECT_FALSE(trial.accepted());
}

TEST_F(Generator, TheMoveCapEndsATrialThatNeverRepeats) {
    Runtime rt(config());
    // At three cards a draw the 24 stock cards take eight clicks and the recycle a ninth; the
    // cards then lie as dealt, and the higher pass count alone tells the position from the first.
    Board board = deal_board(rt.random(), 3);
    // In Vegas the pass count is part of the position, and unchecked recycles keep raising it.
    TrialResult trial = play_trial(rt, board, DealRules{.draw_amount = 3, .vegas = true}, {}, always_stock);
    EXPECT_EQ(trial.end, TrialEnd::move_cap);
    EXPECT_EQ(trial.move_count, DealLimits{}.max_trial_moves);
}

TEST_F(Generator, AfterTheLastAttemptTheBestCandidateIsOffered) {
    Runtime rt(config());
    rt.random().set_seed(31);
    NewDeal deal = create_new_game_klondike(rt, DealRules{}, DealLimits{.max_attempts = 12}, never_a_move);
    EXPECT_FALSE(deal.accepted);
    EXPECT_EQ(deal.attempts, 12);
    Random first(31);
    EXPECT_EQ(deal.board, deal_board(first, 1)); // nothing beat the first candidate
    EXPECT_NE(rt.random().seed(), 31u);          // attempt 10 re-seeded
    EXPECT_TRUE(rt.log().contains("No deal accepted in 12 attempts"));
    EXPECT_EQ(load_game_klondike_for_min_moves_algo(rt)->lanes, deal.board.lanes);
}

TEST_F(Generator, TheFirstNineAttemptsKeepTheSeed) {
    Runtime rt(config());
    rt.random().set_seed(31);
    // One attempt short of the one that re-seeds.
    create_new_game_klondike(rt, DealRules{}, DealLimits{.max_attempts = 9}, never_a_move);
    EXPECT_EQ(rt.random().seed(), 31u);
}

TEST_F(Generator, TheFifteenthCardMoveEndsThePlayWithoutAskingAgain) {
    Runtime rt(config());
    rt.random().set_seed(3);
    int asked = 0;
    MoveSource counting = [&asked](const Board& board, bool vegas) {
        ++asked;
        return kln_find_move_with_rule(board, vegas).move;
    };
    TrialResult trial = play_trial(rt, deal_board(rt.random(), 1), DealRules{}, {}, counting);
    ASSERT_EQ(trial.end, TrialEnd::threshold_reached);
    EXPECT_EQ(trial.valid_move_count, kMinValidMoves);
    // Each answer was played as a move. One more question after the fifteenth card move would make
    // asked one higher than move_count.
    EXPECT_EQ(asked, trial.move_count);
}

TEST_F(Generator, FourteenCardMovesAreNotEnough) {
    Runtime rt(config());
    rt.random().set_seed(3);
    int card_moves = 0;
    MoveSource stops_at_fourteen = [&card_moves](const Board& board, bool vegas) -> std::optional<Move> {
        // Checked before the finder is asked, so the source dries up after fourteen card moves;
        // stock clicks pass through uncounted. With the same seed the finder alone reaches fifteen
        // in the test above.
        if (card_moves == kMinValidMoves - 1) return std::nullopt;
        std::optional<Move> move = kln_find_move_with_rule(board, vegas).move;
        if (move && !move->is_stock_click()) ++card_moves;
        return move;
    };
    TrialResult trial = play_trial(rt, deal_board(rt.random(), 1), DealRules{}, {}, stops_at_fourteen);
    EXPECT_EQ(trial.end, TrialEnd::no_move);
    EXPECT_EQ(trial.valid_move_count, kMinValidMoves - 1);
    EXPECT_FALSE(trial.accepted());
}

// Every card face up in four lanes, one suit each from the king at the base to the ace on top: the
// solvable test holds from the start, and the finder plays the cards home one by one.
Board suits_in_lanes() {
    Board board;
    for (int suit = 0; suit < 4; ++suit) {
        for (int number = kKing; number >= kAce; --number) {
            // Ids count from 0 and card numbers from the ace at 1, hence the - 1: suit 1 runs from
            // 25 at the base to 13 on top.
            board.lanes[suit].push_back({suit * kCardsPerSuit + number - 1, Orientation::up});
        }
    }
    return board;
}

TEST_F(Generator, SolvableTestWaitsForTheFiftiethMove) {
    Runtime rt(config());
    // All 52 cards can go home, one move each, so the play gets to move 50 before it runs out. The
    // board passes the solvable test from the start, yet the trial may not end sooner.
    TrialResult solvable = play_trial(rt, suits_in_lanes(), DealRules{.solvable = true});
    EXPECT_EQ(solvable.end, TrialEnd::all_cards_face_up);
    EXPECT_EQ(solvable.move_count, kSolvableTestFromMove);
    TrialResult standard = play_trial(rt, suits_in_lanes(), DealRules{});
    EXPECT_EQ(standard.end, TrialEnd::threshold_reached);
    EXPECT_EQ(standard.move_count, kMinValidMoves);
}

TEST_F(Generator, SolvableRejectsAPlayThatEndsBeforeTheFiftiethMove) {
    Runtime rt(config());
    Board board;
    for (int suit = 0; suit < 4; ++suit) {
        // Stops short of the king: each pile goes up to the queen and the four kings wait in the
        // lanes, so the game is over after four moves.
        for (int number = kAce; number < kKing; ++number) {
            board.foundations[suit].push_back({suit * kCardsPerSuit + number - 1, Orientation::up});
        }
        board.lanes[suit].push_back({suit * kCardsPerSuit + kKing - 1, Orientation::up});
    }
    // The board itself passes the test, so the rejection below has to come from the count of
    // moves, 4 against the 50 needed.
    ASSERT_TRUE(check_for_auto_completion_solvable_game(board));
    TrialResult trial = play_trial(rt, board, DealRules{.solvable = true});
    EXPECT_EQ(trial.end, TrialEnd::no_move);
    EXPECT_EQ(trial.move_count, 4);
    EXPECT_FALSE(trial.accepted());
}

TEST(SolvableTest, NeedsEmptyStockAndWasteAndNoFaceDownCard) {
    Board board;
    board.lanes[0] = {{5, Orientation::up}};
    EXPECT_TRUE(check_for_auto_completion_solvable_game(board));
    // Each change from here breaks one condition and is undone before the next, so a refusal has a
    // single cause. A face-down card counts even when a face-up one covers it.
    board.lanes[1] = {{7, Orientation::down}, {8, Orientation::up}};
    EXPECT_FALSE(check_for_auto_completion_solvable_game(board));
    board.lanes[1].clear();
    board.waste = {{9, Orientation::up}};
    EXPECT_FALSE(check_for_auto_completion_solvable_game(board));
    board.waste.clear();
    board.stock = {9};
    EXPECT_FALSE(check_for_auto_completion_solvable_game(board));
}

} // namespace
} // namespace kl
