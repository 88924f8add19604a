/*
 * Plays the deal of a new game, and the change from the old board to the fresh one for a replay. A
 * driver instance steps through the cards and starts small animations that each handle one card's
 * slide or turn, or one whole lane; the driver ends once it has handed everything out, while its
 * animations run on. Target places come from the game's layout variables. Both drivers hide the
 * real lane cards at first, so a deal cut short needs end_deal_animations to make them visible
 * again.
 */
#include "screen/deal_animation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "core/board.hpp"
#include "core/game.hpp"
#include "core/saved_game.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {


// A tap with no window open hurries the rest of the animation along.
bool tapped(Instance& self) {
    return self.engine().input().pointer_pressed() && !is_any_window_open(self.rt());
}

double lerp(double from, double to, double ratio) { return from + (to - from) * ratio; }

// The width of a turning card: full, closing to nothing at half time, full again.
double flip_xscale(double ratio) {
    // A sine shifted by a quarter turn: with amplitude A the width is 2A at ratio 0, A at 0.25, 0
    // at 0.5 and 2A again at 1. It does not go below 0, so the card is not mirrored.
    return kDealFlipAmplitude * std::sin(2 * std::numbers::pi * ratio + std::numbers::pi / 2) + kDealFlipAmplitude;
}

Card* card_of(const Engine& engine, Handle<Card> h) { return h ? engine.get(h) : nullptr; }

// The card's shadow box follows its drawn width while it turns.
void fit_shadow_width(Card& card) {
    const double half = card.drawn_width() / 2;
    card.shadow_width_left = -half;
    card.shadow_width_right = half;
}

void fit_shadow_box(Card& card) {
    fit_shadow_width(card);
    const double half = card.drawn_height() / 2;
    card.shadow_height_top = -half;
    card.shadow_height_bottom = half;
    card.draw_shadow = true;
}

void destroy_cards(Engine& engine, CardList& cards) {
    for (Handle<Card> h : cards) engine.destroy(h);
    // Cleared as well as destroyed, so a second call on the same list, as from on_destroy, finds
    // nothing to do.
    cards.clear();
}

void set_alpha(Engine& engine, const CardList& cards, double alpha) {
    for (Handle<Card> h : cards)
        if (Card* card = card_of(engine, h)) card->image_alpha = alpha;
}

// Index of the first face-up card of a lane; 0 when none is, as the table layout counts it.
int first_open_index(const BoardList& lane) {
    for (std::size_t i = 0; i < lane.size(); ++i)
        if (lane[i].face_up()) return static_cast<int>(i);
    return 0;
}

// The steps of an old lane, fitted as the table layout fits the game's lanes: face-down steps shrink
// first, face-up steps then, so the lane ends above the bottom bar; an empty lane keeps the maxima.
std::pair<double, double> fit_old_lane(const Game& game, const BoardList& lane) {
    if (lane.empty()) return {game.closed_card_seperation_max, game.open_card_seperation_max};
    const double h = get_max_allowed_lane_height(game);
    const int f = first_open_index(lane);
    // The f closed cards account for f closed steps, the last one leading to the first open card;
    // the rest of the size - 1 steps are open.
    const int open_steps = static_cast<int>(lane.size()) - 1 - f;
    const double full_open = std::max(0, open_steps) * game.open_card_seperation_max + game.card_h;
    // An example: height 500, cards 200 high, closed steps 10 to 30, open steps at most 50, 3
    // closed and 8 open cards. The open part alone needs 7 * 50 + 200 = 550, so closed is clamped
    // up to 10, and open becomes (500 - 30 - 200) / 7, about 38.6.
    const double closed = f > 0 ? std::clamp((h - full_open) / f, game.closed_card_seperation_min,
                                             game.closed_card_seperation_max)
                                : game.closed_card_seperation_max;
    const double open = open_steps > 0
                            ? std::clamp((h - closed * f - game.card_h) / open_steps, 0.0, game.open_card_seperation_max)
                            : game.open_card_seperation_max;
    return {closed, open};
}

CardList create_cards(Runtime& rt, BoardList::const_iterator from, BoardList::const_iterator to) {
    CardList cards;
    for (auto it = from; it != to; ++it)
        if (Handle<Card> h = create_card(rt, it->id, it->orientation)) cards.push_back(h);
    return cards;
}

void place(Engine& engine, Handle<Card> h, double x, double y, int depth) {
    if (Card* card = card_of(engine, h)) set_card_position(*card, x, y, depth);
}

template <class T>
T& create_part(Engine& engine) {
    // The part is made at 0, 0 and knows no card yet; each caller runs setup on it at once.
    return *engine.get(engine.create<T>(0, 0, 0));
}

} // namespace

// ---- The new deal -------------------------------------------------------------------------------

void deal_cards::setup(Game& game) {
    m_game = game.handle<Game>();
    for (int i = 0; i < kLaneCount; ++i) {
        // A copy of the handles: the deal keeps its own order even if the game's lists change
        // meanwhile.
        m_lanes[i] = game.tableau_list[i];
        for (int j = 0; j < static_cast<int>(m_lanes[i].size()); ++j) {
            Card* card = card_of(engine(), m_lanes[i][j]);
            if (!card) continue;
            // The cards start on the stock, invisible and face down, with later rows in front.
            // Only the look is turned; deal_next still asks face_up() for the real side.
            set_card_position(*card, game.deck_x, game.deck_y, game.base_depth - j);
            card->image_alpha = 0;
            set_card_visual(*card, card->card_id, Orientation::down);
        }
    }
    // Without a card in lane 0 the first slot is empty, so the position moves on to the first slot
    // that has one.
    if (m_lanes[0].empty()) advance();
}

bool deal_cards::is_dealing() const {
    if (!engine().exists(m_game)) return false;
    for (const CardList& lane : m_lanes)
        for (Handle<Card> h : lane)
            if (!engine().exists(h)) return false;
    return true;
}

void deal_cards::on_step() {
    if (!is_dealing()) {
        engine().destroy(id());
        return;
    }
    Game& game = *engine().get(m_game);
    // min keeps an interval that is already shorter, and the new limit holds for the rest of the
    // deal.
    if (tapped(*this)) m_cur_time_lim = std::min(m_cur_time_lim, kDealIntervalAfterTap);
    // Counts steps, not time: a limit of 3 means three waiting steps and a card on the fourth.
    if (m_cur_time < m_cur_time_lim) {
        ++m_cur_time;
        return;
    }
    m_cur_time = 0;
    deal_next(game);
    if (advance()) return;
    place_undealt_cards(game);
    engine().destroy(id());
}

void deal_cards::deal_next(Game& game) {
    const int r = m_row_index, c = m_col_index;
    if (c >= kLaneCount || r >= static_cast<int>(m_lanes[c].size())) return;
    Card* card = card_of(engine(), m_lanes[c][r]);
    if (!card) return;
    const CardList& lane = game.tableau_list[c];
    // The target uses the game's lane and steps as they are now, so a lane is spread for its full
    // length from the first card on.
    const double final_y = get_card_lane_y(game.tableau_y, r, find_first_open_card_index(game, lane),
                                           game.closed_card_seperation[c], game.open_card_seperation[c]);
    card->image_alpha = 1;
    create_part<card_animation_deal>(engine()).setup(card->handle<Card>(), c, game.tableau_x[c], final_y, card->depth);
    set_list_shadow(game, lane);
    // The slide changes x and y and the flip only the width and look, so both can run on one card
    // at the same time.
    if (card->face_up()) create_part<card_animation_deal_flip>(engine()).setup(card->handle<Card>(), c);
}

// Moves to the next slot that holds a card, row by row: columns 0 to 6, then 1 to 6, and so on.
// Lanes of 1 to 7 cards give 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 slots. False means that no slot is
// left.
bool deal_cards::advance() {
    do {
        if (++m_col_index >= kLaneCount) {
            ++m_row_index;
            m_col_index = m_row_index;
        }
        // Checked before the lane is read, because after the last row the column index is past the
        // end as well.
        if (m_row_index >= kLaneCount) return false;
    } while (m_row_index >= static_cast<int>(m_lanes[m_col_index].size()));
    return true;
}

// Row r is dealt to lanes r..6 only, so a lane longer than a dealt one keeps cards the rows never
// reach; they are put in place at once rather than left hidden on the stock.
void deal_cards::place_undealt_cards(Game& game) {
    for (int c = 0; c < kLaneCount; ++c) {
        const CardList& lane = game.tableau_list[c];
        const int first_open = find_first_open_card_index(game, lane);
        bool placed = false;
        // Lane c got rows 0 to c from the deal. With 5 cards, lane 2 has rows 3 and 4 left for
        // this loop.
        for (int r = c + 1; r < static_cast<int>(m_lanes[c].size()); ++r) {
            Card* card = card_of(engine(), m_lanes[c][r]);
            if (!card) continue;
            const double y = get_card_lane_y(game.tableau_y, r, first_open, game.closed_card_seperation[c],
                                             game.open_card_seperation[c]);
            set_card_position(*card, game.tableau_x[c], y, game.base_depth - r);
            set_card_visual(*card, card->card_id, card->card_orientation);
            card->image_alpha = 1;
            placed = true;
        }
        if (placed) set_list_shadow(game, lane);
    }
}

// ---- The deal slide and flip ----------------------------------------------------------------------

void card_animation_deal::setup(Handle<Card> card, int lane, double final_x, double final_y, int final_depth) {
    m_card = card;
    m_card_list = lane;
    if (const Card* c = card_of(engine(), card)) {
        m_initial_x = c->x;
        m_initial_y = c->y;
    }
    m_final_x = final_x;
    m_final_y = final_y;
    m_final_depth = final_depth;
}

void card_animation_deal::step_kind(Game&) {
    if (Card* card = card_of(engine(), m_card)) {
        card->x = lerp(m_initial_x, m_final_x, anim_ratio());
        card->y = lerp(m_initial_y, m_final_y, anim_ratio());
    }
    finish_when_eased_through();
}

void card_animation_deal::set_end_state(Game& game) {
    // Sets the exact target and depth, whatever ratio the last step reached.
    if (Card* card = card_of(engine(), m_card)) set_card_position(*card, m_final_x, m_final_y, m_final_depth);
    set_list_shadow(game, game.tableau_list[m_card_list]);
}

void card_animation_deal_flip::setup(Handle<Card> card, int lane) {
    m_card = card;
    m_card_list = lane;
}

void card_animation_deal_flip::show_own_side(Game&) {
    if (Card* card = card_of(engine(), m_card)) set_card_visual(*card, card->card_id, card->card_orientation);
}

void card_animation_deal_flip::step_kind(Game& game) {
    Card* card = card_of(engine(), m_card);
    if (!card) return;
    card->image_xscale = flip_xscale(anim_ratio());
    fit_shadow_width(*card);
    // At half time the width is about 0, so the change of side is hardly seen; the flag makes it
    // happen once.
    if (!m_flipped && anim_ratio() >= 0.5) {
        m_flipped = true;
        show_own_side(game);
    }
}

void card_animation_deal_flip::set_end_state(Game& game) {
    if (Card* card = card_of(engine(), m_card)) card->image_xscale = 1;
    show_own_side(game);
    set_list_shadow(game, game.tableau_list[m_card_list]);
}

// ---- The replay driver ------------------------------------------------------------------------------

void deal_cards_replay::setup(Game& game) {
    m_game = game.handle<Game>();
    // The new lanes are laid out first, because the lane animations later read each card's y as
    // the target of the spread. build_pool comes last, as it empties lists that place_old_board
    // goes through.
    set_all_card_positions(game);
    build_old_board(game);
    place_old_board(game);
    for (const CardList& lane : game.tableau_list) set_alpha(engine(), lane, 0);
    build_pool();
}

// The old board as the replay found it: the waste's top cards, each pile's top, every lane card.
void deal_cards_replay::build_old_board(Game& game) {
    Runtime& r = game.rt();
    // Without a saved board everything below is empty: nothing flies, and each lane runs its
    // animation with no old cards.
    const Board old = load_game_klondike_for_replay_anim(r).value_or(Board{});
    const BoardList& waste = old.waste;
    const std::size_t shown = std::min<std::size_t>(waste.size(), kReplayWasteCardsShown);
    m_open_deck_list = create_cards(r, waste.end() - static_cast<std::ptrdiff_t>(shown), waste.end());
    for (int i = 0; i < kFoundationCount; ++i) {
        const BoardList& pile = old.foundations[i];
        if (!pile.empty()) m_foundation_list[i] = create_cards(r, pile.end() - 1, pile.end());
    }
    for (int i = 0; i < kLaneCount; ++i) {
        const BoardList& lane = old.lanes[i];
        m_tableau_list[i] = create_cards(r, lane.begin(), lane.end());
        std::tie(m_closed_card_seperation[i], m_open_card_seperation[i]) = fit_old_lane(game, lane);
    }
}

void deal_cards_replay::place_old_board(Game& game) {
    Engine& e = engine();
    for (int i = 0; i < kLaneCount; ++i) {
        const CardList& lane = m_tableau_list[i];
        const int first_open = find_first_open_card_index(game, lane);
        for (int j = 0; j < static_cast<int>(lane.size()); ++j) {
            const double y = get_card_lane_y(game.tableau_y, j, first_open, m_closed_card_seperation[i],
                                             m_open_card_seperation[i]);
            place(e, lane[j], game.tableau_x[i], y, -j);
        }
        set_list_shadow(game, lane);
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        for (Handle<Card> h : m_foundation_list[i]) place(e, h, game.foundation_x[i], game.deck_y, 0);
        set_list_shadow(game, m_foundation_list[i]);
    }
    const int n = static_cast<int>(m_open_deck_list.size());
    // The top card is last in the list and gets slot 0; three cards ask for slots 2, 1 and 0.
    for (int i = 0; i < n; ++i) place(e, m_open_deck_list[i], calc_open_deck_card_x(game, n - 1 - i), game.deck_y, -i);
    set_list_shadow(game, m_open_deck_list);
}

// The pool flies from its last entry down: the waste's top card first, pile 0's top last.
void deal_cards_replay::build_pool() {
    for (CardList& pile : m_foundation_list) {
        m_foundation_and_open_deck_list.insert(m_foundation_and_open_deck_list.end(), pile.begin(), pile.end());
        // Moved rather than shared: each card now stands in one of the driver's lists only, so
        // on_destroy does not meet it twice.
        pile.clear();
    }
    m_foundation_and_open_deck_list.insert(m_foundation_and_open_deck_list.end(), m_open_deck_list.begin(),
                                           m_open_deck_list.end());
    m_open_deck_list.clear();
    // -1 for an empty pool, which on_step takes as all flights started.
    m_cur_found_open_deck_index = static_cast<int>(m_foundation_and_open_deck_list.size()) - 1;
}

void deal_cards_replay::on_step() {
    Game* game = engine().get(m_game);
    if (!game) {
        engine().destroy(id());
        return;
    }
    if (tapped(*this)) {
        // A wait that has already reached the new limit ends in this same step, as the tests below
        // use >=.
        m_found_open_deck_time_lim = kReplayFlightIntervalAfterTap;
        m_tableau_time_lim = kReplayLaneIntervalAfterTap;
    }
    if (m_cur_found_open_deck_index >= 0) {
        if (m_found_open_deck_time >= m_found_open_deck_time_lim) start_next_flight(*game);
        else ++m_found_open_deck_time;
    }
    if (m_tableau_index >= 0) {
        if (m_tableau_time >= m_tableau_time_lim) start_next_lane(*game);
        else ++m_tableau_time;
    }
    if (m_cur_found_open_deck_index < 0 && m_tableau_index < 0) engine().destroy(id());
}

void deal_cards_replay::start_next_flight(Game& game) {
    m_found_open_deck_time = 0;
    // Stepping the index down hands the card over: the flight destroys it, and the driver's
    // on_destroy stops at the index.
    const Handle<Card> card = m_foundation_and_open_deck_list[m_cur_found_open_deck_index--];
    create_part<card_animation_deal_replay_top>(engine()).setup(card, m_foundation_and_open_deck_list, game.deck_x,
                                                                game.deck_y);
}

void deal_cards_replay::start_next_lane(Game& game) {
    m_tableau_time = 0;
    const int lane = m_tableau_index--;
    // exchange leaves an empty list here, so the old cards belong to the lane animation alone.
    create_part<card_animation_deal_replay_tableau>(engine()).setup(game, lane, std::exchange(m_tableau_list[lane], {}));
}

// What was not handed to a flight or a lane animation is still the driver's.
void deal_cards_replay::on_destroy() {
    Engine& e = engine();
    // Entries above the index have been handed over. With 5 in the pool and two started the index
    // is 2, so 0, 1 and 2 are destroyed here.
    for (int i = 0; i <= m_cur_found_open_deck_index; ++i) e.destroy(m_foundation_and_open_deck_list[i]);
    m_foundation_and_open_deck_list.clear();
    destroy_cards(e, m_open_deck_list);
    for (CardList& pile : m_foundation_list) destroy_cards(e, pile);
    for (CardList& lane : m_tableau_list) destroy_cards(e, lane);
}

// ---- The replay flight ------------------------------------------------------------------------------

void card_animation_deal_replay_top::setup(Handle<Card> card, const CardList& pool, double final_x, double final_y) {
    m_card = card;
    m_card_list = pool;
    if (const Card* c = card_of(engine(), card)) {
        m_initial_x = c->x;
        m_initial_y = c->y;
        m_final_depth = c->depth;
    }
    m_final_x = final_x;
    m_final_y = final_y;
}

void card_animation_deal_replay_top::show_back(Game&) {
    if (Card* card = card_of(engine(), m_card)) set_card_visual(*card, card->card_id, Orientation::down);
}

void card_animation_deal_replay_top::step_kind(Game& game) {
    if (Card* card = card_of(engine(), m_card)) {
        card->x = lerp(m_initial_x, m_final_x, anim_ratio());
        card->y = lerp(m_initial_y, m_final_y, anim_ratio());
        card->image_xscale = flip_xscale(anim_ratio());
    }
    set_list_shadow(game, m_card_list);
    if (!m_flipped && anim_ratio() >= 0.5) {
        m_flipped = true;
        show_back(game);
    }
    finish_when_eased_through();
}

void card_animation_deal_replay_top::set_end_state(Game& game) {
    if (Card* card = card_of(engine(), m_card)) {
        set_card_position(*card, m_final_x, m_final_y, m_final_depth);
        card->image_xscale = 1;
    }
    show_back(game);
    set_list_shadow(game, m_card_list);
}

// The card leaves the pool with its flight, whether the flight ended or the room went first.
void card_animation_deal_replay_top::on_destroy() { engine().destroy(m_card); }

// ---- The replay lane --------------------------------------------------------------------------------

void card_animation_deal_replay_tableau::on_create() {
    deal_animation_base::on_create();
    // Set after the base's on_create, so that nothing there can replace the limit of the first
    // stage.
    set_anim_time_lim(kReplayLaneMoveUs);
}

void card_animation_deal_replay_tableau::setup(Game& game, int lane, CardList old_cards) {
    Engine& e = engine();
    m_lane = lane;
    m_card_list_before = std::move(old_cards);
    m_final_x_before = game.tableau_x[lane];
    m_final_y_before = game.tableau_y;
    for (Handle<Card> h : m_card_list_before) {
        const Card* card = card_of(e, h);
        // One entry per handle even if the card is gone, so the indexes stay equal to those of the
        // list.
        m_initial_y_before.push_back(card ? card->y : m_final_y_before);
    }
    for (Handle<Card> h : new_lane(game)) {
        Card* card = card_of(e, h);
        m_initial_y_after.push_back(game.tableau_y);
        // The laid-out y has to be read before the card is moved to the lane's top just below, or
        // the spread would have nowhere to go.
        m_final_y_after.push_back(card ? card->y : game.tableau_y);
        if (card) {
            card->x = game.tableau_x[lane];
            card->y = game.tableau_y;
        }
    }
}

const CardList& card_animation_deal_replay_tableau::new_lane(const Game& game) const {
    return game.tableau_list[m_lane];
}

void card_animation_deal_replay_tableau::step_kind(Game& game) {
    switch (m_stage) {
    case Stage::collapse: step_collapse(game); break;
    case Stage::flip: step_flip(game); break;
    case Stage::spread: step_spread(game); break;
    }
}

void card_animation_deal_replay_tableau::start_stage(Stage stage, std::int64_t time_lim) {
    m_stage = stage;
    set_anim_time(0);
    set_anim_time_lim(time_lim);
}

void card_animation_deal_replay_tableau::step_collapse(Game& game) {
    for (std::size_t i = 0; i < m_card_list_before.size(); ++i)
        if (Card* card = card_of(engine(), m_card_list_before[i]))
            card->y = lerp(m_initial_y_before[i], m_final_y_before, anim_ratio());
    set_list_shadow(game, m_card_list_before);
    if (!stage_done()) return;
    // The turning card takes its face from the old top card, so it must be made before that one is
    // destroyed.
    make_flip_card(game);
    destroy_cards(engine(), m_card_list_before);
    start_stage(Stage::flip, kReplayLaneFlipUs);
}

// The old lane's top card, face up, or an invisible stand-in when the old lane was empty.
void card_animation_deal_replay_tableau::make_flip_card(Game& game) {
    const Card* top = m_card_list_before.empty() ? nullptr : card_of(engine(), m_card_list_before.back());
    // Id 0 only fills the place; at alpha 0 the card stays unseen until half time in step_flip.
    m_card = create_card(game.rt(), top ? top->card_id : 0, Orientation::up);
    Card* card = card_of(engine(), m_card);
    if (!card) return;
    set_card_position(*card, m_final_x_before, m_final_y_before, game.base_depth - 1);
    if (!top) card->image_alpha = 0;
    // This card is in no lane list, so the set_list_shadow calls do not reach it and it needs a
    // shadow box of its own.
    fit_shadow_box(*card);
}

void card_animation_deal_replay_tableau::step_flip(Game& game) {
    Engine& e = engine();
    if (Card* card = card_of(e, m_card)) {
        card->image_xscale = flip_xscale(anim_ratio());
        fit_shadow_width(*card);
        if (!m_flipped && anim_ratio() >= 0.5) {
            m_flipped = true;
            card->image_alpha = 1;
            const CardList& lane = new_lane(game);
            if (const Card* top = lane.empty() ? nullptr : card_of(e, lane.back()))
                set_card_visual(*card, top->card_id, Orientation::up);
        }
    }
    if (!stage_done()) return;
    e.destroy(m_card);
    m_card.reset();
    // The new cards lie stacked at the lane's top, the last one with the face the turning card
    // took on, so the exchange is not noticed.
    set_alpha(e, new_lane(game), 1);
    set_list_shadow(game, new_lane(game));
    start_stage(Stage::spread, kReplayLaneMoveUs);
}

void card_animation_deal_replay_tableau::spread_to(Game& game, double ratio) {
    const CardList& lane = new_lane(game);
    // The lane may have changed length since setup; only cards with a stored target move.
    const std::size_t n = std::min(lane.size(), m_final_y_after.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Card* card = card_of(engine(), lane[i])) card->y = lerp(m_initial_y_after[i], m_final_y_after[i], ratio);
    set_list_shadow(game, lane);
}

void card_animation_deal_replay_tableau::step_spread(Game& game) {
    spread_to(game, anim_ratio());
    finish_when_eased_through();
}

void card_animation_deal_replay_tableau::set_end_state(Game& game) { spread_to(game, 1); }

// Both are empty by the time the flip is over; they matter when the animation is ended in an
// earlier stage.
void card_animation_deal_replay_tableau::on_destroy() {
    destroy_cards(engine(), m_card_list_before);
    engine().destroy(m_card);
}

// ---- Starting and asking ----------------------------------------------------------------------------

void play_card_deal_animation(Game& game) { create_part<deal_cards>(game.engine()).setup(game); }

void play_card_deal_animation_replay(Game& game) { create_part<deal_cards_replay>(game.engine()).setup(game); }

bool is_card_deal_animation_playing(Runtime& rt) {
    if (!rt.has_engine()) return false;
    Engine& e = rt.engine();
    bool dealing = false;
    // A driver whose cards are gone does not count, even though it lives until its next step. The
    // animations are asked for as well, since they outlast their drivers.
    e.for_each<deal_cards>([&](deal_cards& d) { dealing = dealing || d.is_dealing(); });
    return dealing || e.any<card_animation_deal>() || e.any<card_animation_deal_flip>() || e.any<deal_cards_replay>() ||
           e.any<card_animation_deal_replay_top>() || e.any<card_animation_deal_replay_tableau>();
}

void end_deal_animations(Game& game) {
    Engine& e = game.engine();
    e.destroy_all<deal_cards>();
    e.destroy_all<card_animation_deal>();
    e.destroy_all<card_animation_deal_flip>();
    e.destroy_all<deal_cards_replay>();
    e.destroy_all<card_animation_deal_replay_top>();
    e.destroy_all<card_animation_deal_replay_tableau>();
    // Undoes the look of a stop midway: cards not yet dealt are at alpha 0, and a turning card is
    // narrow or shows its back. This loop does not touch x and y.
    for (const CardList& lane : game.tableau_list) {
        for (Handle<Card> h : lane) {
            Card* card = card_of(e, h);
            if (!card) continue;
            card->image_alpha = 1;
            card->image_xscale = 1;
            set_card_visual(*card, card->card_id, card->card_orientation);
        }
    }
}

void deal_cards_every_step(Runtime& rt) {
    // Only deals of a new game are reached; a running replay keeps its intervals.
    if (rt.has_engine()) rt.engine().for_each<deal_cards>([](deal_cards& d) { d.deal_every_step(); });
}

} // namespace kl
