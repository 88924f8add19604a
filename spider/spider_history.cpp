/*
 * Records Spider moves as text entries and walks the table backward or forward through them.
 * spd_undo parses the entries between the current position and the wanted one, tries the whole
 * walk on bare card counts, and only then moves cards with apply_step. One entry that cannot be
 * read or does not fit therefore refuses the whole walk and leaves the table as it was.
 * history_last_move is the index of the last applied entry, -1 at the start of the game; entries
 * after it can be redone.
 */
#include "spider/spider_history.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_game.hpp"
#include "spider/spider_moves.hpp"
#include "spider/spider_saves.hpp"

namespace kl {

namespace {

constexpr std::string_view kStockCode = "D";
// The same letter as the lane prefix: alone it means all lanes, with an index after it a single
// lane.
constexpr std::string_view kAllLanesCode = "T";
constexpr char kLanePrefix = 'T';
constexpr char kPilePrefix = 'F';
// More completed piles than cards can never be.
constexpr int kMaxPileIndex = kSpiderCardCount - 1;

enum class Direction { undo, redo };

// Digits without a leading zero, at most max.
std::optional<int> parse_index(std::string_view text, int max) {
    // Each index has one spelling only: "0" is accepted, "07" is not.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and accepts a minus sign, so "3x" is
    // caught by the end test and "-1" by the range test. A number too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) return std::nullopt;
    return value;
}

// Card counts of the stock (in groups), the lanes and the piles, to test a walk before it changes anything.
struct TableSizes {
    int stock = 0;
    std::array<int, kSpiderLaneCount> lanes{};
    std::vector<int> piles;

    // Null for the stock, for all lanes and for a pile that does not exist. A lane index is not
    // tested here; parse_spider_list_code has already limited it to 0 to 9.
    int* of(SpiderListCode code) {
        if (code.kind == SpiderListCode::Kind::lane) return &lanes[code.index];
        if (code.kind == SpiderListCode::Kind::pile && code.index < static_cast<int>(piles.size())) return &piles[code.index];
        return nullptr;
    }
};

TableSizes current_sizes(const Game_spider& game) {
    TableSizes sizes;
    sizes.stock = static_cast<int>(game.deck_list.size());
    for (int i = 0; i < kSpiderLaneCount; ++i) sizes.lanes[i] = static_cast<int>(game.tableau_list[i].size());
    for (const CardList& pile : game.foundation_list) sizes.piles.push_back(static_cast<int>(pile.size()));
    return sizes;
}

// Changes the sizes as it goes, so each step is tested against the table the earlier steps would
// leave. After a false the sizes are of no further use.
bool step_fits(TableSizes& sizes, const SpiderHistoryStep& step, Direction dir) {
    if (step.is_stock_step()) {
        if (dir == Direction::redo) {
            if (sizes.stock < 1) return false;
            --sizes.stock;
            for (int& lane : sizes.lanes) ++lane;
            return true;
        }
        // Taking a group back removes one card from each lane, so a single empty lane rules it
        // out.
        if (std::any_of(sizes.lanes.begin(), sizes.lanes.end(), [](int n) { return n < 1; })) return false;
        ++sizes.stock;
        for (int& lane : sizes.lanes) --lane;
        return true;
    }
    int* giver = sizes.of(dir == Direction::undo ? step.to : step.from);
    int* taker = sizes.of(dir == Direction::undo ? step.from : step.to);
    const int k = step.card_count;
    if (!giver || !taker || *giver < k) return false;
    // The turned card lies just under the moved cards in the source lane.
    const int source_rest = dir == Direction::undo ? *taker : *giver - k;
    // A redo that moves 3 cards from a lane of 5 leaves 2, so there is a card to turn; from a lane
    // of 3 it leaves none, and a step marked as revealing is refused.
    if (step.revealed && source_rest < 1) return false;
    *giver -= k;
    *taker += k;
    return true;
}

// Needs k to be no more than the list's size, which step_fits has checked. The result is a copy,
// so it stays valid while the list itself loses those cards.
CardList last_cards(const CardList& list, int k) { return CardList(list.end() - k, list.end()); }

void flip_top(Game_spider& game, CardList& list, Orientation orientation) {
    if (Card* card = game.engine().get(list.back())) spd_flip_card(game, *card, orientation);
}

void apply_step(Game_spider& game, const SpiderHistoryStep& step, Direction dir) {
    Runtime& rt = game.rt();
    start_game(rt);
    if (step.is_stock_step()) {
        if (dir == Direction::undo) {
            spd_take_back_stock_group(game);
            aud_play_card_place(rt);
        } else {
            spd_deal_stock_group(game);
            aud_play_card_shuffle(rt);
        }
        return;
    }
    // Neither pointer is tested: step_fits has already found both lists under the same codes, and
    // a walk that fails there never gets here.
    CardList& source = *spd_list_by_code(game, step.from);
    CardList& target = *spd_list_by_code(game, step.to);
    if (dir == Direction::undo) {
        // Turn first, then the cards come back on top: the turned card is the one just under them.
        if (step.revealed) flip_top(game, source, Orientation::down);
        transfer_cards(target, source, last_cards(target, step.card_count));
    } else {
        // The reverse order of undo: the moved cards must leave before the card beneath them is
        // last in the source and can be turned.
        transfer_cards(source, target, last_cards(source, step.card_count));
        if (step.revealed) flip_top(game, source, Orientation::up);
    }
    spd_reposition_table(game);
    aud_play_card_place(rt);
}

} // namespace

std::string spider_list_code_text(SpiderListCode code) {
    switch (code.kind) {
    case SpiderListCode::Kind::stock: return std::string(kStockCode);
    case SpiderListCode::Kind::all_lanes: return std::string(kAllLanesCode);
    // Lane 3 becomes "T3", the form parse_spider_list_code reads back.
    case SpiderListCode::Kind::lane: return kLanePrefix + std::to_string(code.index);
    case SpiderListCode::Kind::pile: return kPilePrefix + std::to_string(code.index);
    }
    return "";
}

std::optional<SpiderListCode> parse_spider_list_code(std::string_view text) {
    if (text == kStockCode) return SpiderListCode::stock();
    if (text == kAllLanesCode) return SpiderListCode::all_lanes();
    // Past this test an index must follow the letter: "T9" is the last lane, and "T10" is refused.
    if (text.size() < 2) return std::nullopt;
    if (text[0] == kLanePrefix)
        if (auto i = parse_index(text.substr(1), kSpiderLaneCount - 1)) return SpiderListCode::lane(*i);
    if (text[0] == kPilePrefix)
        if (auto k = parse_index(text.substr(1), kMaxPileIndex)) return SpiderListCode::pile(*k);
    return std::nullopt;
}

// Accepts two shapes only: the stock to all lanes with exactly ten cards and nothing revealed, or
// a lane to a different lane or a pile with at least one card. Whether the lists hold enough cards
// is left to step_fits.
std::optional<SpiderHistoryStep> parse_spider_history_step(std::string_view entry) {
    const std::optional<HistoryFields> fields = split_history_entry(entry);
    if (!fields) return std::nullopt;
    const std::optional<SpiderListCode> from = parse_spider_list_code(fields->from);
    const std::optional<SpiderListCode> to = parse_spider_list_code(fields->to);
    if (!from || !to) return std::nullopt;
    const SpiderHistoryStep step{*from, *to, fields->card_count, fields->revealed};
    using Kind = SpiderListCode::Kind;
    if (step.is_stock_step()) {
        if (step.to.kind != Kind::all_lanes || step.card_count != kSpiderGroupSize || step.revealed) return std::nullopt;
        return step;
    }
    const bool target_ok = (step.to.kind == Kind::lane || step.to.kind == Kind::pile) && step.to != step.from;
    if (step.from.kind != Kind::lane || !target_ok || step.card_count < 1) return std::nullopt;
    return step;
}

// The pointer leads into the table's own lists. One to a pile goes stale if foundation_list grows,
// so it should not be kept across such a change.
CardList* spd_list_by_code(Game_spider& game, SpiderListCode code) {
    if (code.kind == SpiderListCode::Kind::lane && code.index >= 0 && code.index < kSpiderLaneCount)
        return &game.tableau_list[code.index];
    if (code.kind == SpiderListCode::Kind::pile && code.index >= 0 && code.index < static_cast<int>(game.foundation_list.size()))
        return &game.foundation_list[code.index];
    return nullptr;
}

void spd_add_history_step(Game_spider& game, SpiderListCode from, SpiderListCode to, const CardList& cards, bool revealed) {
    append_history_entry(game.rt(), game.history, game.history_last_move,
                         create_history_string(spider_list_code_text(from), spider_list_code_text(to),
                                               create_card_list_string(game.rt(), cards), revealed));
}

// A positive n undoes, a negative one redoes, and the walk stops at either end of the history.
// With 5 entries and position 3, n = 2 goes to 1 and undoes entries 3 and 2; n = -9 is cut to 4
// and redoes entry 4 alone.
bool spd_undo(Runtime& rt, int n) {
    Game_spider* game = get_game_spider(rt);
    if (!game || n == 0 || game->history.empty() || get_game_phase(rt) == GamePhase::ended) return false;
    const int size = static_cast<int>(game->history.size());
    const int from = game->history_last_move;
    if (from < -1 || from >= size) return false;
    const int to = std::clamp(from - n, -1, size - 1);
    if (to == from) return false;
    const Direction dir = n > 0 ? Direction::undo : Direction::redo;
    std::vector<SpiderHistoryStep> steps;
    // Undo goes from the newest entry back and stops before the target, which stays applied; redo
    // goes forward and includes it.
    if (dir == Direction::undo) {
        for (int i = from; i > to; --i)
            if (auto step = parse_spider_history_step(game->history[i])) steps.push_back(*step);
    } else {
        for (int i = from + 1; i <= to; ++i)
            if (auto step = parse_spider_history_step(game->history[i])) steps.push_back(*step);
    }
    TableSizes sizes = current_sizes(*game);
    const bool fits = std::all_of(steps.begin(), steps.end(), [&](const SpiderHistoryStep& s) { return step_fits(sizes, s, dir); });
    // Unreadable entries were left out of steps, so a count short of the distance gives them away.
    if (static_cast<int>(steps.size()) != std::abs(to - from) || !fits) {
        rt.log("Undo refused: the history does not fit the table");
        return false;
    }
    for (const SpiderHistoryStep& step : steps) apply_step(*game, step, dir);
    game->history_last_move = to;
    // Both directions add to the moves, only undo adds to the undos: two steps back and two
    // forward again cost 4 moves and 2 undos.
    set_game_moves(rt, get_game_moves(rt) + std::abs(to - from));
    if (dir == Direction::undo) set_game_undos(rt, get_game_undos(rt) + (from - to));
    // Saved only once the position and counters match the moved cards.
    save_game_spider(rt);
    spd_check_for_end_game(rt);
    return true;
}

// The wait for animations is made here and not in spd_undo, so a direct caller of spd_undo can
// walk while cards are still moving.
bool spd_press_undo(Runtime& rt) {
    if (spd_is_card_animation_playing(rt)) return false;
    return spd_undo(rt, 1);
}

} // namespace kl
