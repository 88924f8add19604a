/*
 * Records each change to the table as a text entry and replays entries backwards or forwards.
 * Recording drops the entries after the current position, appends the new one and counts a move. A
 * walk first parses the entries between the current position and the goal, then tries them on bare
 * card counts, and touches the real lists only when all of them fit. Recording and walking share
 * the game's history and history_last_move, the index of the last entry in effect, or -1 when none
 * is.
 */
#include "core/history.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/saved_game.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"

namespace kl {

namespace {

// A card list holds only digits and "a", so this separator can never appear inside one and the
// fields can be cut apart without escaping.
constexpr char kFieldSeparator = '|';
constexpr char kCardSeparator = 'a';
constexpr std::string_view kRevealedYes = "y";
constexpr std::string_view kRevealedNo = "n";

enum class Direction { undo, redo };

// One id of a card list string: one or two digits without a leading zero, 0..51.
bool is_card_id_text(std::string_view text) {
    // "0" passes but "07" does not, so an id has a single spelling. These tests also leave atoi at
    // most two digits to convert.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return is_valid_card_id(std::atoi(std::string(text).c_str()));
}

bool is_card_list_string(std::string_view text) {
    // Empty text skips the loop and is valid: it is the card list of a recycle. For "12a25" the
    // first pass checks "12" and leaves "25"; the second finds no separator and ends the list.
    while (!text.empty()) {
        const std::size_t cut = text.find(kCardSeparator);
        if (!is_card_id_text(text.substr(0, cut))) return false;
        if (cut == std::string_view::npos) return true;
        text.remove_prefix(cut + 1);
        if (text.empty()) return false; // a trailing separator
    }
    return true;
}

// The entries a walk replays, in the order it replays them.
std::vector<HistoryStep> walk_steps(const Game& game, int from, int to, Direction dir) {
    std::vector<HistoryStep> steps;
    // An entry that does not parse is left out here without a word; kln_undo notices because there
    // are then fewer steps than positions to cross.
    auto take = [&](int index) {
        if (auto step = parse_history_step(game.history[index])) steps.push_back(*step);
    };
    // Position i means entry i is in effect, so the entry at the goal stays applied. Undoing from
    // 5 to 3 takes 5, then 4; redoing from 3 to 5 takes 4, then 5.
    if (dir == Direction::undo) {
        for (int i = from; i > to; --i) take(i);
    } else {
        for (int i = from + 1; i <= to; ++i) take(i);
    }
    return steps;
}

// Card counts of the thirteen lists, by list code, to test a walk before it changes anything.
using ListSizes = std::array<int, kFoundationCount + kLaneCount + 2>;

// The code's numeric value is the index, so the list codes must run from 0 without gaps and match
// the array's length.
int& size_of(ListSizes& sizes, ListCode code) { return sizes[static_cast<std::size_t>(code)]; }

ListSizes current_sizes(Game& game) {
    ListSizes sizes{};
    size_of(sizes, ListCode::stock) = static_cast<int>(game.deck_list.size());
    // The loop starts at the waste because get_list_by_code gives nullptr for the stock, whose
    // size was read from deck_list above.
    for (int c = static_cast<int>(ListCode::waste); c < static_cast<int>(sizes.size()); ++c) {
        const auto code = static_cast<ListCode>(c);
        size_of(sizes, code) = static_cast<int>(get_list_by_code(game, code)->size());
    }
    return sizes;
}

// Whether one step applies to lists of these sizes; if so the sizes become those after it.
bool step_fits(ListSizes& sizes, const HistoryStep& step, Direction dir) {
    // The sizes change only when the step fits; a refused step leaves them as they were.
    int& stock = size_of(sizes, ListCode::stock);
    int& waste = size_of(sizes, ListCode::waste);
    const int k = step.card_count;
    if (step.is_stock_step()) {
        // A draw undone gives cards back to the stock; a recycle undone gives them all to the waste.
        const bool to_stock = (dir == Direction::undo) == (k > 0);
        // Undoing a draw (k = 3) and redoing a recycle (k = 0) both move cards from waste to
        // stock; the other two cases go from stock to waste.
        int& giver = to_stock ? waste : stock;
        int& taker = to_stock ? stock : waste;
        // A recycle stores no count and moves whatever the giver holds, so it fits at any size,
        // zero included.
        if (k == 0) {
            taker += giver;
            giver = 0;
            return true;
        }
        if (giver < k) return false;
        giver -= k;
        taker += k;
        return true;
    }
    // The entry keeps its recorded direction, so for an undo the recorded target gives and the
    // recorded source takes.
    int& giver = size_of(sizes, dir == Direction::undo ? step.to : step.from);
    int& taker = size_of(sizes, dir == Direction::undo ? step.from : step.to);
    if (giver < k) return false;
    // The turned card lies just under the moved cards in the source lane.
    const int source_rest = dir == Direction::undo ? taker : giver - k;
    // flip_top reads the last card of the source lane, which must therefore exist. Redoing a move
    // of 4 cards that reveals one needs a lane of at least 5; with exactly 4 nothing is left to
    // turn.
    if (step.revealed && source_rest < 1) return false;
    giver -= k;
    taker += k;
    return true;
}

bool walk_fits(Game& game, const std::vector<HistoryStep>& steps, Direction dir) {
    // One set of sizes runs through the whole walk, so each step is tested against what the
    // earlier steps leave. A lane that is empty now may still give cards later in the walk.
    ListSizes sizes = current_sizes(game);
    return std::all_of(steps.begin(), steps.end(), [&](const HistoryStep& s) { return step_fits(sizes, s, dir); });
}

// k must not exceed the list's size, which walk_fits has established. The result is a copy, so
// transfer_cards can shrink the list while it goes through the selection.
CardList last_cards(const CardList& list, int k) { return CardList(list.end() - k, list.end()); }

// A face-up card for the stock's next id, placed on the stock and added to the waste.
void draw_card_to_waste(Runtime& rt, Game& game, int depth) {
    // The stock must not be empty, or draw_from_deck gives -1 instead of a card id; the loop in
    // draw_cards_to_waste sees to that.
    Handle<Card> handle = create_card(rt, draw_from_deck(game), Orientation::up);
    if (Card* card = rt.engine().get(handle)) set_card_position(*card, game.deck_x, game.deck_y, depth);
    game.open_deck_list.push_back(handle);
}

void draw_cards_to_waste(Runtime& rt, Game& game, int k) {
    // The depth is read once, before any card is added. Lower depths lie in front, so three cards
    // at depth, depth - 1 and depth - 2 stack in the order drawn.
    const int depth = get_current_highest_card_depth(game);
    for (int i = 0; i < k && !game.deck_list.empty(); ++i) draw_card_to_waste(rt, game, depth - i);
    reposition_open_deck_fwd(game, true);
}

// The waste card at index i goes back to the stock as an id, before the stock's first card or after its last.
void return_waste_card(Runtime& rt, Game& game, std::size_t i, bool to_front) {
    // The id has to be read before the card is destroyed. A handle whose card is gone adds no id
    // but still leaves the waste, so each call shortens the list by one and the loop in
    // redo_stock_step ends.
    Handle<Card> handle = game.open_deck_list[i];
    if (const Card* card = rt.engine().get(handle)) {
        game.deck_list.insert(to_front ? game.deck_list.begin() : game.deck_list.end(), card->card_id);
    }
    rt.engine().destroy(handle);
    game.open_deck_list.erase(game.open_deck_list.begin() + static_cast<std::ptrdiff_t>(i));
}

// The list must not be empty, since back() has no meaning there; step_fits refuses a revealing
// step that would leave the source lane without a card.
void flip_top(Runtime& rt, CardList& list, Orientation orientation) {
    if (Card* card = rt.engine().get(list.back())) flip_card(*card, orientation);
}

void undo_stock_step(Runtime& rt, Game& game, const HistoryStep& step) {
    if (step.card_count == 0) {
        // The recycle put the waste into the stock bottom card first, so drawing the entire stock
        // from its front rebuilds the waste in its old order. The size is passed by value and
        // stays fixed while the stock shrinks.
        draw_cards_to_waste(rt, game, static_cast<int>(game.deck_list.size()));
        game.deck_pass_through -= 1;
        aud_play_card_shuffle(rt);
        return;
    }
    // Last card first, each to the front: a waste ending in 12, 25, 3 returns 3, then 25, then 12,
    // and the stock begins with 12, 25, 3 as it did before the draw.
    for (int i = 0; i < step.card_count; ++i) return_waste_card(rt, game, game.open_deck_list.size() - 1, true);
    reposition_open_deck_rev(game, step.card_count);
    aud_play_card_place(rt);
}

void redo_stock_step(Runtime& rt, Game& game, const HistoryStep& step) {
    // Taking index 0 each time and adding at the end keeps the order: the bottom card of the waste
    // becomes the next one drawn.
    if (step.card_count == 0) {
        while (!game.open_deck_list.empty()) return_waste_card(rt, game, 0, false);
        reposition_open_deck_rev(game, static_cast<int>(game.deck_list.size()));
        game.deck_pass_through += 1;
        aud_play_card_shuffle(rt);
        return;
    }
    // The count comes from the entry and not from draw_card_amount, so a draw cut short by a
    // nearly empty stock is repeated at its own size.
    draw_cards_to_waste(rt, game, step.card_count);
    aud_play_card_pick_up(rt);
}

// Turn first, then the cards come back on top: the turned card is the one just under them.
void undo_card_move(Runtime& rt, Game& game, const HistoryStep& step) {
    // Both pointers can be used unchecked: stock steps branch off in apply_step, and
    // parse_history_step refuses the stock as a target. Source and target keep their recorded
    // meaning, so here the target gives the cards back.
    CardList& source = *get_list_by_code(game, step.from);
    CardList& target = *get_list_by_code(game, step.to);
    if (step.revealed) {
        flip_top(rt, source, Orientation::down);
        subtract_card_flip_points(rt);
    }
    transfer_cards(target, source, last_cards(target, step.card_count));
    // The codes are passed in their recorded order, not swapped, although the cards travel the
    // other way.
    subtract_card_transfer_points(rt, step.from, step.to);
    play_card_animation_basic(game, &target, source, nullptr);
    aud_play_card_place(rt);
}

// The cards leave first, then the card they uncover turns up.
void redo_card_move(Runtime& rt, Game& game, const HistoryStep& step) {
    CardList& source = *get_list_by_code(game, step.from);
    CardList& target = *get_list_by_code(game, step.to);
    transfer_cards(source, target, last_cards(source, step.card_count));
    add_card_transfer_points(rt, step.from, step.to);
    // The transfer must come first: until the moved cards are gone, the last card of the source is
    // one of them and not the card they uncover.
    if (step.revealed) {
        flip_top(rt, source, Orientation::up);
        add_card_flip_points(rt);
    }
    play_card_animation_basic(game, &source, target, nullptr);
    aud_play_card_place(rt);
}

void apply_step(Runtime& rt, Game& game, const HistoryStep& step, Direction dir) {
    start_game(rt);
    if (step.is_stock_step()) {
        dir == Direction::undo ? undo_stock_step(rt, game, step) : redo_stock_step(rt, game, step);
    } else {
        dir == Direction::undo ? undo_card_move(rt, game, step) : redo_card_move(rt, game, step);
    }
}

} // namespace

// ---- Entry texts ----

std::string create_card_list_string(const std::vector<int>& card_ids) {
    std::string text;
    // The separator goes in front of each id but the first, so none trails, which
    // is_card_list_string would refuse. No ids give the empty text.
    for (int id : card_ids) {
        if (!text.empty()) text += kCardSeparator;
        text += std::to_string(id);
    }
    return text;
}

std::string create_card_list_string(Runtime& rt, const CardList& cards) {
    // Handles whose card is gone are left out, so the text can name fewer cards than the list has
    // entries.
    std::vector<int> ids;
    for (Handle<Card> handle : cards) {
        if (const Card* card = rt.engine().get(handle)) ids.push_back(card->card_id);
    }
    return create_card_list_string(ids);
}

int get_card_count_from_card_string(std::string_view text) {
    // Empty text needs its own case, because text without a separator otherwise counts as one
    // card.
    if (text.empty()) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), kCardSeparator)) + 1;
}

std::string_view get_revealed_code(bool revealed) { return revealed ? kRevealedYes : kRevealedNo; }

bool was_last_card_revealed(std::string_view code) { return code == kRevealedYes; }

std::string create_history_string(ListCode from, ListCode to, std::string_view card_list, bool revealed) {
    return create_history_string(list_code_text(from), list_code_text(to), card_list, revealed);
}

std::string create_history_string(std::string_view from, std::string_view to, std::string_view card_list, bool revealed) {
    // The field order here must match the one split_history_entry reads.
    std::string entry(from);
    entry += kFieldSeparator;
    entry += to;
    entry += kFieldSeparator;
    entry += card_list;
    entry += kFieldSeparator;
    entry += get_revealed_code(revealed);
    return entry;
}

std::optional<HistoryFields> split_history_entry(std::string_view entry) {
    // Three cuts fill the first three fields and the remainder is the fourth. A surplus separator
    // thus ends up in the last field, which then is neither "y" nor "n". The returned views point
    // into the caller's text and are valid only as long as it is.
    std::array<std::string_view, 4> fields;
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = entry.find(kFieldSeparator);
        if (cut == std::string_view::npos) return std::nullopt;
        fields[i] = entry.substr(0, cut);
        entry.remove_prefix(cut + 1);
    }
    fields[3] = entry;
    if (!is_card_list_string(fields[2])) return std::nullopt;
    if (fields[3] != kRevealedYes && fields[3] != kRevealedNo) return std::nullopt;
    return HistoryFields{fields[0], fields[1], get_card_count_from_card_string(fields[2]), was_last_card_revealed(fields[3])};
}

std::optional<HistoryStep> parse_history_step(std::string_view entry) {
    const std::optional<HistoryFields> fields = split_history_entry(entry);
    if (!fields) return std::nullopt;
    const std::optional<ListCode> from = parse_list_code(fields->from);
    const std::optional<ListCode> to = parse_list_code(fields->to);
    if (!from || !to) return std::nullopt;
    HistoryStep step{*from, *to, fields->card_count, fields->revealed};
    // A count of zero is accepted only on this path, where it means a recycle.
    if (step.is_stock_step()) {
        if (step.to != ListCode::waste || step.revealed) return std::nullopt;
        return step;
    }
    const bool target_ok = step.to != ListCode::stock && step.to != ListCode::waste && step.to != step.from;
    // Only lanes hold face-down cards to uncover, so a turn-up from the waste or a foundation is
    // refused. The card rules are not tested; this looks at the form of the entry alone.
    if (!target_ok || step.card_count < 1 || (step.revealed && !lane_index(step.from))) return std::nullopt;
    return step;
}

// ---- Lists by code ----

std::optional<ListCode> get_list_code(const Game& game, const CardList* list) {
    if (!list) return std::nullopt;
    return find_list_code(game, *list);
}

std::optional<ListCode> get_list_code(const Game& game, const std::vector<int>* list) {
    // The address is compared, not the content: a copy of the stock has no code.
    if (list != &game.deck_list) return std::nullopt;
    return ListCode::stock;
}

CardList* get_list_by_code(Game& game, ListCode code) { return get_card_list(game, code); }

// ---- Recording, undo and redo ----

void add_history_step(Runtime& rt, ListCode from, ListCode to, const std::vector<int>& card_ids, bool revealed) {
    Game* game = get_game(rt);
    if (!game) return;
    append_history_entry(rt, game->history, game->history_last_move,
                         create_history_string(from, to, create_card_list_string(card_ids), revealed));
}

void append_history_entry(Runtime& rt, std::vector<std::string>& history, int& last_move, std::string entry) {
    // With last_move 2 and five entries, entries 0 to 2 stay and the new one gets index 3. With
    // last_move -1 nothing stays.
    const auto kept = static_cast<std::size_t>(std::max(last_move + 1, 0));
    if (history.size() > kept) history.resize(kept);
    history.push_back(std::move(entry));
    // Taken from the size after the append, so the index is valid even if last_move had pointed
    // past the end.
    last_move = static_cast<int>(history.size()) - 1;
    increment_game_moves(rt);
}

void add_history_step(Runtime& rt, ListCode from, ListCode to, const CardList& cards, bool revealed) {
    std::vector<int> ids;
    for (Handle<Card> handle : cards) {
        if (const Card* card = rt.engine().get(handle)) ids.push_back(card->card_id);
    }
    add_history_step(rt, from, to, ids, revealed);
}

bool kln_undo(Runtime& rt, int n) {
    Game* game = get_game(rt);
    if (!game || n == 0 || game->history.empty() || is_game_ended(rt)) return false;
    const int size = static_cast<int>(game->history.size());
    const int from = game->history_last_move;
    if (from < -1 || from >= size) return false; // a position the loader would have refused
    // With five entries and position 2, n = 1 leads to 1 and n = -1 to 3, while n = 10 stops at -1
    // and n = -10 at 4. A walk with nowhere to go ends at the next test.
    const int to = std::clamp(from - n, -1, size - 1);
    if (to == from) return false;
    const Direction dir = n > 0 ? Direction::undo : Direction::redo;
    const std::vector<HistoryStep> steps = walk_steps(*game, from, to, dir);
    // Both tests must come before the first apply_step, since the steps change cards, points and
    // counters with no way to stop halfway and roll back.
    if (static_cast<int>(steps.size()) != std::abs(to - from) || !walk_fits(*game, steps, dir)) {
        rt.log("Undo refused: the history does not fit the table");
        return false;
    }
    for (const HistoryStep& step : steps) apply_step(rt, *game, step, dir);
    // The position and the counters are brought up to date before the save, so that it runs on the
    // finished state.
    game->history_last_move = to;
    // Undo does not take moves back: undoing three entries adds three to the moves and three to
    // the undos, while a redo adds to the moves only.
    set_game_moves(rt, get_game_moves(rt) + std::abs(to - from));
    if (dir == Direction::undo) set_game_undos(rt, get_game_undos(rt) + (from - to));
    save_game_klondike(rt);
    check_for_end_game(rt);
    return true;
}

bool kln_press_undo(Runtime& rt) {
    // kln_undo does not look at animations itself, so this test belongs to the single-press
    // functions.
    if (is_card_animation_playing(rt)) return false;
    return kln_undo(rt, 1);
}

void kln_press_redo(Runtime& rt) {
    if (is_card_animation_playing(rt)) return;
    kln_undo(rt, -1);
}

} // namespace kl
