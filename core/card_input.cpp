/*
 * Turns pointer input and move strings into Klondike moves. In each step press fills touch_list
 * and from_list, hold moves those cards with the pointer, and release decides between a tap and a
 * drop and looks for a pile that accepts them. Held cards stay in their source list until
 * apply_move transfers them, so a refused move needs nothing but an animation back. Move strings
 * end in the same apply_move and press_stock, which keeps history, saving and the end check alike
 * for both. The hit tests work on plain numbers and change nothing.
 */
#include "core/card_input.hpp"

#include <algorithm>
#include <cmath>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/developer_keys.hpp"
#include "core/end_of_game.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/history.hpp"
#include "core/move_rules.hpp"
#include "core/saved_game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "hints/move_finder.hpp"
#include "screen/card_animation.hpp"
#include "screen/deal_animation.hpp"
#include "screen/foundation_burst.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {


Card* card_of(const Game& game, Handle<Card> h) { return game.engine().get(h); }

BoardList board_list_of(const Game& game, const CardList& list) {
    BoardList out;
    for (Handle<Card> h : list)
        if (const Card* card = card_of(game, h)) out.push_back({card->card_id, card->card_orientation});
    return out;
}

// ---- The stock ---------------------------------------------------------------------------------------

bool is_stock_press_allowed(const Game& game) {
    Board board;
    board.stock = game.deck_list;
    board.waste.resize(game.open_deck_list.size());
    board.draw_amount = game.draw_card_amount;
    board.deck_pass_through = game.deck_pass_through;
    return is_stock_press_allowed(board, is_game_mode_klondike_vegas(game.rt()));
}

void draw_cards(Game& game, bool with_sound) {
    Runtime& rt = game.rt();
    const int depth = get_current_highest_card_depth(game);
    // At least one card, and no more than the stock holds: a draw of 3 with 2 left gives 2.
    const int count = std::min<int>(std::max(game.draw_card_amount, 1), static_cast<int>(game.deck_list.size()));
    for (int i = 0; i < count; ++i) {
        const Handle<Card> h = create_card(rt, draw_from_deck(game), Orientation::up);
        Card* card = card_of(game, h);
        if (!card) continue;
        game.open_deck_list.push_back(h);
        // A lower depth lies nearer the viewer, so each later card covers the one before: from
        // depth -20, three cards get -20, -21 and -22.
        set_card_position(*card, game.deck_x, game.deck_y, depth - i);
        game.touch_list.push_back(h);
    }
    reposition_open_deck_fwd(game, true);
    start_game(rt);
    if (with_sound) aud_play_card_pick_up(rt);
}

// The waste goes back face down in its own order, so the card drawn first is drawn first again.
void recycle_waste(Game& game, bool with_sound) {
    Runtime& rt = game.rt();
    for (Handle<Card> h : game.open_deck_list) {
        if (const Card* card = card_of(game, h)) game.deck_list.push_back(card->card_id);
        game.engine().destroy(h);
    }
    game.open_deck_list.clear();
    reposition_open_deck_rev(game, static_cast<int>(game.deck_list.size()));
    start_game(rt);
    ++game.deck_pass_through;
    if (with_sound) aud_play_card_shuffle(rt);
}

// touch_list must be empty on entry. draw_cards fills it and recycle_waste leaves it empty, and
// the history step is recorded from it, so it is cleared only at the end. pressed is not set, so
// release has nothing to do after a stock press.
void press_stock(Game& game, bool with_sound = true) {
    if (!is_stock_press_allowed(game)) return;
    Runtime& rt = game.rt();
    // Running waste animations are ended before the list changes, as a recycle destroys the cards
    // they move.
    terminate_card_animation(rt, card_animation_kind::open_deck, false);
    terminate_card_animation(rt, card_animation_kind::open_deck_reverse, false);
    terminate_card_animation_of_card_list(game, card_animation_kind::wiggle, game.open_deck_list, true);
    terminate_card_animation_of_card_list(game, card_animation_kind::depth, game.open_deck_list, true);
    if (!game.deck_list.empty()) draw_cards(game, with_sound);
    else recycle_waste(game, with_sound);
    add_history_step(rt, ListCode::stock, ListCode::waste, game.touch_list, false);
    save_game_klondike(rt);
    check_for_end_game(rt);
    game.touch_list.clear();
}

// ---- Picking up ------------------------------------------------------------------------------------

void take_in_hand(Game& game, CardList& from, double offset_x, double offset_y) {
    // from_list points at the source so that release can find and check it again. The callers have
    // already filled touch_list and set the depths, which set_list_shadow needs to separate raised
    // from resting cards.
    game.from_list = &from;
    game.pressed = true;
    game.mouse_offset_x = offset_x;
    game.mouse_offset_y = offset_y;
    set_list_shadow(game, from);
    play_card_animation_click_up(game, game.touch_list);
}

// The waste top or a foundation top.
void pick_up_top_card(Game& game, CardList& from, double card_x, double px, double py) {
    if (from.empty()) return;
    game.touch_list.push_back(from.back());
    terminate_all_card_animations_of_card_list(game, game.touch_list);
    if (Card* card = card_of(game, from.back())) card->depth = get_current_highest_card_depth(game);
    // The offset is the card's resting place minus the pointer: card at 300 and pointer at 310
    // give -10, which hold adds back so the card does not jump. The waste and the foundations
    // share deck_y.
    take_in_hand(game, from, card_x - px, game.deck_y - py);
}

// A face-up lane card with every card above it, raised in lane order.
void pick_up_from_lane(Game& game, int lane, int index, double px, double py) {
    CardList& list = game.tableau_list[lane];
    game.touch_list.assign(list.begin() + index, list.end());
    terminate_all_card_animations_of_card_list(game, game.touch_list);
    const int depth = get_current_highest_card_depth(game);
    // depth is one start value and j the lane index: from -50, cards 2 and 3 get -52 and -53, so
    // the later card stays in front.
    for (int j = index; j < static_cast<int>(list.size()); ++j)
        if (Card* card = card_of(game, list[j])) card->depth = depth - j;
    const Card* picked = card_of(game, list[index]);
    game.touch_card_seperation = game.open_card_seperation[lane];
    take_in_hand(game, list, game.tableau_x[lane] - px, (picked ? picked->y : py) - py);
}

void press_top_row(Game& game, double px, double py) {
    game.touch_list.clear();
    const double half_w = game.card_w / 2;
    if (std::abs(px - game.deck_x) < half_w) {
        press_stock(game);
    } else if (std::abs(px - game.open_deck_x) < half_w) {
        pick_up_top_card(game, game.open_deck_list, game.open_deck_x, px, py);
    } else if (auto pile = hit_pile_column(game, game.foundation_x[0], kFoundationCount, px)) {
        pick_up_top_card(game, game.foundation_list[*pile], game.foundation_x[*pile], px, py);
    }
}

void press_lane_zone(Game& game, double px, double py) {
    game.touch_list.clear();
    const std::optional<int> lane = hit_pile_column(game, game.tableau_x[0], kLaneCount, px);
    if (!lane) return;
    if (const std::optional<int> index = hit_lane_row(game, *lane, py))
        pick_up_from_lane(game, *lane, *index, px, py);
}

bool in_lane_zone(const Game& game, double py) {
    const double top = game.tableau_y - game.card_h / 2;
    return py > top && py < top + get_max_allowed_lane_height(game);
}

void press(Game& game) {
    Runtime& rt = game.rt();
    const Input& in = game.engine().input();
    if (!in.pointer_pressed() || !is_card_touch_enabled(rt)) return;
    const double px = in.pointer_x(), py = in.pointer_y();
    // Clears what an earlier hold left before anything is hit. A press on empty table then leaves
    // pressed false, and hold and release do nothing.
    game.pressed = false;
    game.mouse_offset_x = game.mouse_offset_y = 0;
    // With tap_to_move a press counts as a tap until hold sees enough travel; without it the press
    // is a drag from the start.
    game.drag = !game.tap_to_move;
    game.from_list = game.to_list = nullptr;
    game.initial_mouse_x = px;
    game.initial_mouse_y = py;
    // This is -1 when the lanes run to the left, else 1. The column tests below read it, so it is
    // set first.
    game.left_hand_coeff = game.tableau_x[1] - game.tableau_x[0] < 0 ? -1 : 1;
    if (std::abs(py - game.deck_y) < game.card_h / 2) press_top_row(game, px, py);
    else if (in_lane_zone(game, py)) press_lane_zone(game, px, py);
}

// ---- Holding ---------------------------------------------------------------------------------------

void hold(Game& game) {
    const Input& in = game.engine().input();
    if (!game.pressed || !in.pointer_held()) return;
    const double px = in.pointer_x(), py = in.pointer_y();
    move_held_cards(game.engine(), game.touch_list, px, py, game.mouse_offset_x, game.mouse_offset_y,
                    game.touch_card_seperation);
    // Set but not cleared here, so a hand that travels out and back still ends as a drop.
    if (is_past_drag_offset(px, py, game.initial_mouse_x, game.initial_mouse_y, game.drag_offset)) game.drag = true;
}

// ---- A move ----------------------------------------------------------------------------------------

void apply_move(Game& game, ListCode from, ListCode to, const CardList& cards) {
    Runtime& rt = game.rt();
    // Both codes must name card lists. On release the card rules are settled before this call, in
    // try_targets.
    CardList& source = *get_card_list(game, from);
    CardList& target = *get_card_list(game, to);
    transfer_cards(source, target, cards);
    terminate_all_card_animations_of_card_list(game, cards);
    add_card_transfer_points(rt, from, to);
    // The transfer has to come first, since it exposes the card to turn. The result goes into the
    // history step, and the save follows once that step is recorded.
    const bool revealed = reveal_last_card_of_lane(game, source, true);
    add_history_step(rt, from, to, cards, revealed);
    save_game_klondike(rt);
    check_for_end_game(rt);
    if (foundation_index(to)) set_ace_animation_flag(rt, true);
    play_card_animation_basic(game, &source, target, &cards);
    start_game(rt);
}

// Plays the move onto the first of the targets that takes the cards; false when none does.
bool try_targets(Game& game, ListCode source, const std::vector<ListCode>& targets, const CardList& cards) {
    // The order of targets is the preference: where two would take the cards, the earlier wins.
    // The source is skipped so that a card is not moved onto its own pile.
    for (ListCode target : targets) {
        if (target == source || !card_list_accepts(game, target, cards)) continue;
        apply_move(game, source, target, cards);
        return true;
    }
    return false;
}

std::vector<ListCode> all_foundations() {
    return {foundation_code(0), foundation_code(1), foundation_code(2), foundation_code(3)};
}

std::vector<ListCode> all_lanes() {
    std::vector<ListCode> out;
    for (int i = 0; i < kLaneCount; ++i) out.push_back(lane_code(i));
    return out;
}

template <class Code>
std::vector<ListCode> codes_of(const std::vector<int>& indices, Code code) {
    std::vector<ListCode> out;
    for (int i : indices) out.push_back(code(i));
    return out;
}

// A tap: a single card tries the foundations first, then every card tries the lanes.
bool release_tap(Game& game, ListCode source, const CardList& cards) {
    if (cards.size() == 1 && try_targets(game, source, all_foundations(), cards)) return true;
    return try_targets(game, source, all_lanes(), cards);
}

// A drop: the lanes under the lead card, or in the top row a foundation for a single card.
bool release_drop(Game& game, ListCode source, const CardList& cards) {
    const Card* lead = card_of(game, cards.front());
    if (!lead) return false;
    // The lead card's centre decides, not the pointer. In the lane area the lanes have the final
    // word: if none accepts, no foundation is tried.
    if (lead->y > game.tableau_y - game.card_h / 2 && lead->y < game.engine().room_height()) {
        const auto lanes = drop_candidates(game, game.tableau_x[0], kLaneCount, lead->x);
        return try_targets(game, source, codes_of(lanes, lane_code), cards);
    }
    if (std::abs(lead->y - game.deck_y) < game.card_h / 2 && cards.size() == 1) {
        const auto piles = drop_candidates(game, game.foundation_x[0], kFoundationCount, lead->x);
        return try_targets(game, source, codes_of(piles, foundation_code), cards);
    }
    return false;
}

// Lays out again the list that now holds cards that left the hand without a move.
void put_back_where_they_lie(Game& game, const CardList& cards) {
    CardList alive;
    for (Handle<Card> h : cards)
        if (card_of(game, h)) alive.push_back(h);
    if (alive.empty()) return;
    if (CardList* list = find_belonging_card_list(game, alive.front())) play_card_animation_basic(game, nullptr, *list, &alive);
}

void release(Game& game) {
    if (!game.pressed || !game.engine().input().pointer_released()) return;
    const CardList cards = game.touch_list;
    const std::optional<ListCode> source = game.from_list ? find_list_code(game, *game.from_list) : std::nullopt;
    const bool tap = !game.drag;
    // The source list can change while the cards are held. Unless they still form its top end, no
    // move is tried, and they return to whichever list holds them now.
    if (!source || !still_in_source(*game.from_list, cards)) {
        put_back_where_they_lie(game, cards);
    } else if (is_game_ended(game.rt())) {
        // The game ended while the cards were held: they go back without a move.
        play_card_animation_basic(game, nullptr, *get_card_list(game, *source), &cards);
    } else {
        const bool moved = tap ? release_tap(game, *source, cards) : release_drop(game, *source, cards);
        if (!moved) {
            play_card_animation_basic(game, nullptr, *get_card_list(game, *source), &cards);
            if (tap) play_card_animation_wiggle(game, cards);
        }
    }
    game.pressed = false;
    game.touch_list.clear();
    game.drag = false;
}

// The named card and every card above it in the source list, or none when the card is not there face up.
std::optional<CardList> cards_from(const Game& game, const CardList& source, int card_id) {
    // For a list of 7d, 12u, 24u, 10u, card 24 gives the last two cards, card 7 gives none because
    // it lies face down, and card 30 none because it is absent.
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Card* card = card_of(game, source[i]);
        if (card && card->card_id == card_id) {
            if (!card->face_up()) return std::nullopt;
            return CardList(source.begin() + static_cast<std::ptrdiff_t>(i), source.end());
        }
    }
    return std::nullopt;
}

// ---- Clock and back key ----------------------------------------------------------------------------

void run_clock(Game& game) {
    if (get_game_phase(game.rt()) == GamePhase::running) update_game_clock(game.rt());
}

void android_back_key(Game& game) {
    Runtime& rt = game.rt();
    if (rt.os() != OsType::android || !game.engine().input().key_pressed(kKeyBack)) return;
    if (!game.android_back_button_undo) {
        game.engine().request_quit();
        return;
    }
    if (is_card_touch_enabled(rt)) kln_press_undo(rt);
}

} // namespace

// ---- Public ----------------------------------------------------------------------------------------

bool is_card_touch_enabled(Runtime& rt) {
    // Tested when a press begins and before the back key's undo, but not by hold or release, so
    // cards already in hand can still be put down.
    return get_game_phase(rt) != GamePhase::ended && !is_control_panel_animation_playing(rt) &&
           !is_any_window_open(rt) && !is_auto_complete_running(rt) && !is_card_deal_animation_playing(rt);
}

void game_step_input(Game& game) {
    // press, hold and release run in this order, so a press and a release seen in one step still
    // make a complete tap.
    press(game);
    hold(game);
    release(game);
    run_clock(game);
    android_back_key(game);
    game_step_developer_keys(game);
}

bool kln_play_move_string(Game& game, std::string_view move_string) {
    const std::optional<Move> move = parse_move_string(move_string);
    if (!move || is_game_ended(game.rt())) return false;
    if (move->is_stock_click()) {
        if (!is_stock_press_allowed(game)) return false;
        game.touch_list.clear();
        press_stock(game, false);
        return true;
    }
    CardList* source = get_card_list(game, move->from);
    if (!source || !move->card_id || !get_card_list(game, move->to)) return false;
    const std::optional<CardList> cards = cards_from(game, *source, *move->card_id);
    if (!cards) return false;
    apply_move(game, move->from, move->to, *cards);
    return true;
}

std::optional<int> hit_pile_column(const PileRow& row, double x) {
    const double c = row.hand, step = row.step;
    if (step <= 0) return std::nullopt;
    // m counts steps from the outer edge of the first card. With first_x 50, card_w 80 and step
    // 100, x = 170 gives 1.6, column 1; x = 195 gives 1.85, whose fraction exceeds 80 / 100, so it
    // falls in the gap. With hand -1 the row is mirrored: first_x 650 and x = 530 also give 1.6.
    const double m = c * (x - (row.first_x - c * row.card_w / 2)) / step;
    if (!(m > 0 && m < row.count)) return std::nullopt;
    if (m - std::floor(m) > row.card_w / step) return std::nullopt;
    return static_cast<int>(std::floor(m));
}

std::optional<int> hit_pile_column(const Game& game, double first_x, int count, double x) {
    return hit_pile_column(PileRow{first_x, game.lane_seperation, game.card_w, game.left_hand_coeff, count}, x);
}

std::optional<int> hit_lane_row(const Game& game, int lane, double y) {
    if (lane < 0 || lane >= kLaneCount) return std::nullopt;
    const CardList& list = game.tableau_list[lane];
    const int first_open = find_first_open_card_index(game, list);
    const Card* first = list.empty() ? nullptr : card_of(game, list[first_open]);
    if (!first || !first->face_up()) return std::nullopt;
    // Face-down cards push the first face-up one lower: tableau_y 300, card_h 120 and three steps
    // of 10 give 240 + 30 = 270.
    const double top = game.tableau_y - game.card_h / 2 + first_open * game.closed_card_seperation[lane];
    return hit_lane_card(top, game.open_card_seperation[lane], game.card_h, first_open, static_cast<int>(list.size()), y);
}

std::optional<int> hit_lane_card(double top, double open_step, double card_h, int first_open, int size, double y) {
    const int open_count = size - first_open;
    if (open_count <= 0) return std::nullopt;
    // With no face-up step the face-up cards lie on one another and only the last one shows.
    if (open_step <= 0) return y > top && y < top + card_h ? std::optional<int>(size - 1) : std::nullopt;
    // k counts face-up steps below top. With top 270, step 30, card_h 120, first_open 3 and size
    // 6, y = 310 gives 1.33 and index 4. The last card shows in full, so k may run up to 6, and y
    // = 400 gives 4.33, clamped to 2, index 5.
    const double k = (y - top) / open_step;
    if (!(k > 0 && k < open_count - 1 + card_h / open_step)) return std::nullopt;
    return first_open + std::clamp(static_cast<int>(std::floor(k)), 0, open_count - 1);
}

std::vector<int> drop_candidates(const PileRow& row, double x) {
    const double c = row.hand, step = row.step;
    if (step <= 0) return {};
    // A column owns a slot one step wide around its centre, so gaps are covered too. With first_x
    // 50, step 100 and card_w 80, x = 180 gives m = 1.8: column 1, with an offset of 0.3 past the
    // gap of 0.2, so column 2 follows as second choice.
    const double m = c * (x - (row.first_x - c * step / 2)) / step;
    const int first = static_cast<int>(std::floor(m));
    std::vector<int> candidates{first};
    // The card's edge reaches the neighbouring card once its centre is a gap's width off the column's.
    const double gap = 1 - row.card_w / step;
    const double offset = m - (first + 0.5);
    if (gap > 0 && offset >= gap) candidates.push_back(first + 1);
    if (gap > 0 && offset < -gap) candidates.push_back(first - 1);
    // Filtered last, so a card just outside the row still finds the end column: in the same row x
    // = -20 gives -1 and its neighbour 0, and 0 remains.
    std::erase_if(candidates, [count = row.count](int i) { return i < 0 || i >= count; });
    return candidates;
}

std::vector<int> drop_candidates(const Game& game, double first_x, int count, double x) {
    return drop_candidates(PileRow{first_x, game.lane_seperation, game.card_w, game.left_hand_coeff, count}, x);
}

void move_held_cards(Engine& engine, const CardList& cards, double px, double py, double offset_x, double offset_y,
                     double step) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (Card* card = engine.get(cards[i])) {
            card->x = px + offset_x;
            // i counts missing cards too, so the others keep their places. A single card is
            // unaffected by step.
            card->y = py + offset_y + static_cast<double>(i) * step;
        }
    }
}

bool is_past_drag_offset(double px, double py, double press_x, double press_y, double drag_offset) {
    return std::abs(px - press_x) > drag_offset || std::abs(py - press_y) > drag_offset;
}

// An empty hand is refused, which lets release_drop read the front card. The size test keeps the
// iterator from going before the beginning. In a source A B C D, the hand C D passes and B C does
// not.
bool still_in_source(const CardList& source, const CardList& cards) {
    if (cards.empty() || cards.size() > source.size()) return false;
    return std::equal(cards.begin(), cards.end(), source.end() - static_cast<std::ptrdiff_t>(cards.size()));
}

bool card_list_accepts(Game& game, ListCode target, const CardList& cards) {
    const CardList* list = get_card_list(game, target);
    const Card* lead = cards.empty() ? nullptr : card_of(game, cards.front());
    if (!list || !lead) return false;
    if (foundation_index(target)) return cards.size() == 1 && foundation_accepts(board_list_of(game, *list), lead->card_id);
    // Only the lead has to fit; the cards above it follow. The stock and the waste are never
    // targets.
    if (lane_index(target)) return lane_accepts(board_list_of(game, *list), lead->card_id);
    return false;
}

} // namespace kl
