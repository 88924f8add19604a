/*
 * Deals shuffled candidates and plays a copy of each one out until a trial is good enough or the
 * attempts run out. create_new_game_klondike drives the loop: deal_board makes a position,
 * play_trial plays it by value and returns counts with the reason it stopped, and trial_score
 * ranks the rejected ones. The untouched deal is what gets stored and returned. The save file's
 * trial section is rewritten for each candidate, so it has to be brought back in line when an
 * earlier one is offered.
 */
#include "hints/deal_generator.hpp"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <unordered_set>

#include "core/move_rules.hpp"
#include "core/settings.hpp"
#include "engine/runtime.hpp"
#include "hints/solver_prototypes.hpp"

namespace kl {

namespace {

// Adapts the move finder to the MoveSource signature by keeping the move and dropping the rest of
// its result.
std::optional<Move> finder_move(const Board& board, bool vegas) { return kln_find_move_with_rule(board, vegas).move; }

// An exact text of everything the finder reads. The pass count matters only in Vegas scoring, where it
// limits recycling; in standard scoring leaving it out lets a loop of draws and recycles show as a repeat.
std::string position_key(const Board& board, bool vegas) {
    // Ids run from 0 to 51 and face-down cards from 64 to 115, so neither can be mistaken for the
    // end mark 127, and all fit a signed char. Card 5 is stored as 5 face up and as 69 face down.
    constexpr char kPileEnd = 127;
    constexpr char kFaceDownFlag = 64;
    std::string key;
    key.reserve(kDeckSize + 16);
    for (int id : board.stock) key.push_back(static_cast<char>(id));
    key.push_back(kPileEnd);
    auto add_pile = [&key](const BoardList& pile) {
        for (const BoardCard& card : pile) {
            key.push_back(static_cast<char>(card.face_up() ? card.id : card.id + kFaceDownFlag));
        }
        // The end mark keeps pile borders in the key. Without it, a card at the end of one lane
        // and the same card at the start of the next would give equal keys.
        key.push_back(kPileEnd);
    };
    add_pile(board.waste);
    for (const BoardList& pile : board.foundations) add_pile(pile);
    for (const BoardList& pile : board.lanes) add_pile(pile);
    if (vegas) key += std::to_string(board.deck_pass_through);
    return key;
}

int foundation_card_count(const Board& board) {
    return std::accumulate(board.foundations.begin(), board.foundations.end(), 0,
                           [](int sum, const BoardList& pile) { return sum + static_cast<int>(pile.size()); });
}

// The default mode counts card moves alone, while the solvable mode counts stock clicks too and
// looks at the board from move 50 on. A solvable trial with everything face up at move 45
// therefore plays on.
bool reached_goal(const Board& board, const DealRules& rules, const TrialResult& trial) {
    if (!rules.solvable) return trial.valid_move_count >= kMinValidMoves;
    return trial.move_count >= kSolvableTestFromMove && check_for_auto_completion_solvable_game(board);
}

std::string attempt_prefix(int attempt) { return "Game Number: " + std::to_string(attempt) + ". "; }

void log_verdict(Runtime& rt, const DealRules& rules, int attempt, const TrialResult& trial) {
    std::string prefix = attempt_prefix(attempt);
    if (trial.end == TrialEnd::move_cap || trial.end == TrialEnd::repeated_position) {
        rt.log(prefix + "Trial play stopped after " + std::to_string(trial.move_count) + " moves: " +
               (trial.end == TrialEnd::move_cap ? "too many moves" : "repeated position"));
    }
    // A rejected solvable candidate gets no verdict line here, though a stop by the move cap or a
    // repeat has been logged above.
    if (rules.solvable) {
        if (!trial.accepted()) return;
        rt.log("Solvable Game found!");
        rt.log(prefix + "Moves: " + std::to_string(trial.move_count));
        return;
    }
    std::string goal = prefix + std::to_string(kMinValidMoves) + " move solvable game ";
    if (trial.accepted()) {
        rt.log(goal + "FOUND!");
    } else {
        rt.log(goal + "NOT found! Moves: " + std::to_string(trial.valid_move_count));
    }
}

// The desktop build's drawing of a trial position, built only while the debug log keeps lines.
void draw_trial_position(Runtime& rt, const Board& board) {
    if (rt.log().enabled()) kln_debug_print_board(rt, board);
}

// How far a rejected candidate got: cards home in the solvable mode, card moves otherwise.
int trial_score(const DealRules& rules, const TrialResult& trial) {
    return rules.solvable ? trial.foundation_cards : trial.valid_move_count;
}

} // namespace

DealRules deal_rules_from_settings(Runtime& rt) {
    return DealRules{get_draw_amount(rt), is_game_mode_klondike_vegas(rt), get_setting_solvable_deals(rt)};
}

Board deal_board(Random& random, int draw_amount) {
    std::vector<int> ids(kDeckSize);
    std::iota(ids.begin(), ids.end(), 0);
    random.shuffle(ids);
    Board board;
    board.draw_amount = draw_amount;
    // Runs through the shuffled ids across all lanes. After lanes of 1 to 7 cards it stands at 28,
    // which leaves ids 28 to 51 of the shuffled order for the stock.
    std::size_t next = 0;
    for (int lane = 0; lane < kLaneCount; ++lane) {
        for (int k = 0; k <= lane; ++k) {
            Orientation side = k == lane ? Orientation::up : Orientation::down;
            board.lanes[lane].push_back({ids[next++], side});
        }
    }
    board.stock.assign(ids.begin() + static_cast<std::ptrdiff_t>(next), ids.end());
    return board;
}

bool check_for_auto_completion_solvable_game(const Board& board) {
    if (!board.stock.empty() || !board.waste.empty()) return false;
    // An empty lane passes, since all_of is true for an empty range.
    return std::all_of(board.lanes.begin(), board.lanes.end(), [](const BoardList& lane) {
        return std::all_of(lane.begin(), lane.end(), [](const BoardCard& card) { return card.face_up(); });
    });
}

// The board is taken by value, so the caller's deal stays as dealt however far the trial goes.
TrialResult play_trial(Runtime& rt, Board board, const DealRules& rules, const DealLimits& limits,
                       const MoveSource& source) {
    // Calling an empty std::function throws, so an omitted source is replaced by the finder here.
    const MoveSource next_move = source ? source : MoveSource(finder_move);
    TrialResult trial;
    // The starting position is in the set from the outset, so play that returns to the deal itself
    // also ends as a repeat.
    std::unordered_set<std::string> seen{position_key(board, rules.vegas)};
    for (;;) {
        std::optional<Move> move = next_move(board, rules.vegas);
        if (!move) {
            trial.end = TrialEnd::no_move;
            break;
        }
        board_play_move(board, *move);
        ++trial.move_count;
        draw_trial_position(rt, board);
        if (!move->is_stock_click()) ++trial.valid_move_count;
        // The goal is tested before the cap and the repeat check, so a trial that reaches it on
        // its last permitted move is still accepted.
        if (reached_goal(board, rules, trial)) {
            trial.end = rules.solvable ? TrialEnd::all_cards_face_up : TrialEnd::threshold_reached;
            break;
        }
        // Equality with 251 makes this log once per trial instead of on each later move.
        if (rules.solvable && trial.move_count == kSolvableLongPlayMoves + 1) rt.log("Found game over 250 moves!");
        if (trial.move_count >= limits.max_trial_moves) {
            trial.end = TrialEnd::move_cap;
            break;
        }
        // insert reports false when the key was already there. As the finder is given just the
        // board and the scoring mode, a repeated position would send it round the same loop until
        // the cap.
        if (!seen.insert(position_key(board, rules.vegas)).second) {
            trial.end = TrialEnd::repeated_position;
            break;
        }
    }
    trial.foundation_cards = foundation_card_count(board);
    return trial;
}

NewDeal create_new_game_klondike(Runtime& rt, const DealRules& rules, const DealLimits& limits,
                                 const MoveSource& source) {
    auto started = std::chrono::steady_clock::now();
    // At least one attempt is made even for a limit of zero or less, so there is a board to
    // return.
    int max_attempts = std::max(limits.max_attempts, 1);
    NewDeal deal;
    int best_score = -1;
    for (int attempt = 1; attempt <= max_attempts && !deal.accepted; ++attempt) {
        // Attempts 10, 20, 30 and so on start from a new seed, set before their shuffle.
        if (attempt % kReseedEveryAttempts == 0) rt.random().randomize();
        Board dealt = deal_board(rt.random(), rules.draw_amount);
        save_game_klondike_for_min_moves_algo(rt, dealt);
        draw_trial_position(rt, dealt);
        TrialResult trial = play_trial(rt, dealt, rules, limits, source);
        if (rt.log().enabled()) log_verdict(rt, rules, attempt, trial);
        deal.attempts = attempt;
        // Scores are never negative, so the first candidate beats -1 and is kept. On a tie the
        // earlier one stays. An accepted trial is taken whatever its score, because a rejected one
        // may have brought more cards home.
        if (trial.accepted() || trial_score(rules, trial) > best_score) {
            best_score = trial_score(rules, trial);
            deal.board = std::move(dealt);
            deal.accepted = trial.accepted();
        }
    }
    if (!deal.accepted) {
        rt.log("No deal accepted in " + std::to_string(deal.attempts) + " attempts; offering the best one");
        // By now the section holds the last candidate tried, which need not be the best one.
        save_game_klondike_for_min_moves_algo(rt, deal.board); // the section holds the deal offered
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    rt.log("Game found in " + std::to_string(elapsed.count()) + "s");
    set_klondike_game_completed(rt, false);
    return deal;
}

} // namespace kl
