/*
 * Moves, lifts, shakes and turns cards over time by writing their fields once per step, and
 * starts, stops and queries these animations. A play function creates an instance and calls its
 * setup, which records start and end values; the base step then advances the time, lets the kind
 * write in-between values and, at the limit, writes the end state, runs the finishing hook and
 * destroys the instance. Setup has to follow on_create, because a drop reads the time limit set
 * there. The stop functions take a shorter path: an optional end state, then destruction, without
 * the finishing hook. Cards and lists are looked up again in each step, so play may change them
 * while an animation runs.
 */
#include "screen/card_animation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/deal_animation.hpp"
#include "screen/foundation_burst.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

// The ratio is not clamped, so a curve value outside 0..1 carries the result past an end. Rounding
// can also leave it slightly off at ratio 1, so the end states write the stored targets directly.
double lerp(double from, double to, double ratio) { return from + (to - from) * ratio; }

// Gives null both for an empty handle and for a card the engine no longer finds, so one test by
// the caller covers both.
Card* card_of(const Game& game, Handle<Card> h) { return h ? game.engine().get(h) : nullptr; }

// The pointer leads into the live game, not to a copy. A code that is neither the waste, a lane
// nor a foundation gives null, which callers must test.
const CardList* list_by_code(const Game& game, ListCode code) {
    if (code == ListCode::waste) return &game.open_deck_list;
    if (auto i = lane_index(code)) return &game.tableau_list[*i];
    if (auto i = foundation_index(code)) return &game.foundation_list[*i];
    return nullptr;
}

// A missing list and an empty one both give an empty handle, which card_of turns into null.
Handle<Card> front_of(const CardList* list) { return list && !list->empty() ? list->front() : Handle<Card>{}; }
Handle<Card> back_of(const CardList* list) { return list && !list->empty() ? list->back() : Handle<Card>{}; }

void shadow_list(Game& game, std::optional<ListCode> code) {
    if (!code) return;
    if (const CardList* list = list_by_code(game, *code)) set_list_shadow(game, *list);
}

// The code of the game list that holds the card, if any does.
std::optional<ListCode> holding_list_code(Game& game, Handle<Card> card) {
    const CardList* list = find_belonging_card_list(game, card);
    return list ? find_list_code(game, *list) : std::nullopt;
}

void shadow_holding_list(Game& game, Handle<Card> card) {
    if (const CardList* list = find_belonging_card_list(game, card)) set_list_shadow(game, *list);
}

// The match works one way: asking for basic also finds the waste's slide, but asking for open_deck
// does not find a lane's slide. An animation of kind other never matches, even when other is asked
// for.
bool is_of_kind(const card_animation& animation, card_animation_kind kind) {
    const card_animation_kind own = animation.kind();
    if (own == card_animation_kind::other) return false;
    return own == kind || (kind == card_animation_kind::basic && own == card_animation_kind::open_deck);
}

// The snap needs a game; without one the animation is still destroyed, and the cards keep their
// current values. on_finished is not called on this path.
void stop(Runtime& rt, card_animation& animation, bool snap) {
    if (snap)
        if (Game* game = get_game(rt)) animation.set_end_state(*game);
    rt.engine().destroy(animation.id());
}

template <class T>
T& create_animation(Game& game, int depth = 0) {
    Engine& engine = game.engine();
    return *engine.get(engine.create<T>(0, 0, depth));
}

} // namespace

// ---- Timing and shapes ------------------------------------------------------------------------------

double advance_card_animation_time(Runtime& rt, std::int64_t& time, std::int64_t lim) {
    // lim must not be negative, as std::clamp needs ordered bounds. With time 190000, a step of
    // 16000 and lim 200000, the time stops at 200000 and the curve is read at exactly 1.
    time = std::clamp<std::int64_t>(time + ms_passed_since_last_step(rt), 0, lim);
    const double position = lim > 0 ? static_cast<double>(time) / lim : 1.0;
    return rt.engine().curves().value(kAnimationCurve, kAnimationChannel, position);
}

std::int64_t card_drop_start_time(double x_offset, double rest_x, double lifted_x, std::int64_t lim) {
    // The share runs from lifted to rest, the way a drop goes. With rest 0, lifted -10, an offset
    // of -4 and lim 200000, it is (-4 + 10) / 10 = 0.6, so the drop starts at 120000. Equal ends
    // would divide by zero; they count as done and give the whole limit.
    const double span = rest_x - lifted_x;
    const double done = span != 0 ? std::clamp((x_offset - lifted_x) / span, 0.0, 1.0) : 1.0;
    return std::llround(done * static_cast<double>(lim));
}

double card_wiggle_offset(double ratio) {
    using W = card_animation_wiggle;
    // With 1.5 cycles this is -20 * sin(3 * pi * ratio): -20 at ratio 1/6, +20 at 1/2, -20 at 5/6
    // and back to about 0 at 1. A whole number of half cycles is what brings the card back to rest
    // at the end.
    return -W::kWiggleOffsetMax * std::sin(2 * std::numbers::pi * W::kTotalCycles * ratio);
}

double card_flip_xscale(double ratio) {
    using F = card_animation_flip;
    // The quarter-turn phase makes this a cosine raised to stay within 0..1: 1 at ratio 0, 0.5 at
    // 0.25, 0 at 0.5 and 1 again at 1. It does not go negative, so the card is not mirrored.
    return F::kAmplitude * std::sin(2 * std::numbers::pi * ratio + std::numbers::pi / 2) + F::kAmplitude;
}

CardLift lerp_card_lift(const CardLift& from, const CardLift& to, double ratio) {
    return {lerp(from.card_x, to.card_x, ratio), lerp(from.card_y, to.card_y, ratio),
            lerp(from.shadow_x, to.shadow_x, ratio), lerp(from.shadow_y, to.shadow_y, ratio)};
}

// Sets absolute offsets rather than adding to them, so repeating a call does no harm. Handles
// whose card is gone are passed over.
void set_card_lift(Engine& engine, const CardList& cards, const CardLift& lift) {
    for (Handle<Card> h : cards) {
        if (Card* card = engine.get(h)) {
            card->card_x_offset = lift.card_x;
            card->card_y_offset = lift.card_y;
            card->shadow_x_offset = lift.shadow_x;
            card->shadow_y_offset = lift.shadow_y;
        }
    }
}

// ---- The base ------------------------------------------------------------------------------------

void card_animation::on_create() { m_anim_time_lim = get_setting_animation_speed(rt()); }

void card_animation::on_step() {
    // Without a game there is nothing to write to, so the instance removes itself with neither an
    // end state nor a finishing hook.
    Game* game = get_game(rt());
    if (!game) {
        engine().destroy(id());
        return;
    }
    // The ratio is the curve's value, not the plain share of time, so a kind's half-way point is
    // half-way along the curve. The end of the animation is decided by the time alone.
    m_anim_ratio = advance_card_animation_time(rt(), m_anim_time, m_anim_time_lim);
    step_kind(*game);
    if (m_anim_time < m_anim_time_lim) return;
    // The exact end values go in before the hook, so whatever on_finished starts finds the cards
    // at their places. Destruction comes last because both calls still use this instance.
    set_end_state(*game);
    on_finished(*game);
    engine().destroy(id());
}

// ---- Slides of a lane, a foundation or the waste ----------------------------------------------------

void card_animation_basic::setup(Game& game, ListCode list, const std::vector<CardSlideEnd>& ends) {
    m_card_list = list;
    m_final = ends;
    m_initial.clear();
    const CardList* cards = list_by_code(game, list);
    // One start point is stored per end, so both vectors share their indexes. With five ends but
    // three cards in the list, the last two start at their own ends, and a card arriving there
    // later does not slide from a stray point.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const Card* card = cards && i < cards->size() ? card_of(game, (*cards)[i]) : nullptr;
        m_initial.push_back(card ? Point{card->x, card->y} : Point{ends[i].x, ends[i].y});
    }
}

void card_animation_basic::step_kind(Game& game) {
    const CardList* cards = list_by_code(game, m_card_list);
    if (!cards) return;
    // The list may have grown or shrunk since setup. With four ends, a list of six moves only its
    // first four cards, and a list of two moves both without reading past its end.
    const std::size_t n = std::min(m_final.size(), cards->size());
    for (std::size_t i = 0; i < n; ++i) {
        if (Card* card = card_of(game, (*cards)[i])) {
            card->x = lerp(m_initial[i].x, m_final[i].x, anim_ratio());
            card->y = lerp(m_initial[i].y, m_final[i].y, anim_ratio());
        }
    }
    set_list_shadow(game, *cards);
}

// Besides the exact places this sets the depths, which the steps leave alone. It depends only on
// the stored ends, so it gives the same result at any moment of the slide.
void card_animation_basic::set_end_state(Game& game) {
    const CardList* cards = list_by_code(game, m_card_list);
    if (!cards) return;
    const std::size_t n = std::min(m_final.size(), cards->size());
    for (std::size_t i = 0; i < n; ++i)
        if (Card* card = card_of(game, (*cards)[i])) set_card_position(*card, m_final[i].x, m_final[i].y, m_final[i].depth);
    set_list_shadow(game, *cards);
}

void card_animation_basic::on_finished(Game& game) {
    // Only a foundation's slide passes this test. Since a stopped slide does not get here, code
    // that snaps one cannot count on this call to start the burst.
    if (foundation_index(m_card_list)) start_pending_foundation_burst(game, m_card_list);
}

Handle<Card> card_animation_basic::first_card(const Game& game) const {
    return front_of(list_by_code(game, m_card_list));
}

// Read from the live list, so it is whichever card lies last now, not the one that lay there at
// setup.
Handle<Card> card_animation_basic::top_card(const Game& game) const {
    return back_of(list_by_code(game, m_card_list));
}

// ---- Card backs back to the stock -------------------------------------------------------------------

void open_deck_animation_reverse::setup(Game& game, int backs) {
    Runtime& r = game.rt();
    const int n = std::clamp(backs, 1, kMaxBacks);
    m_initial_x.clear();
    // The fan positions are stored in reverse: with three backs, entries 0, 1 and 2 take positions
    // 2, 1 and 0. The shadow and the drawing order below both depend on this order.
    for (int i = 0; i < n; ++i) m_initial_x.push_back(calc_open_deck_card_x(game, n - 1 - i));
    // Lets a draw that comes before the first step show the backs at their start places.
    m_card_x = m_initial_x;
    // The layout values from here on are copied once, so a change of the table's layout during the
    // slide is not followed.
    m_final_x = game.deck_x;
    m_card_y = game.deck_y;
    m_card_w = game.card_w;
    m_card_h = game.card_h;
    m_shadow_x_offset = game.card_shadow_x_offset_min;
    m_shadow_y_offset = game.card_shadow_y_offset_min;
    m_shadow_alpha = game.card_shadow_alpha;
    m_forward_draw_direction = is_player_left_handed(r);
    m_cardback_sprite = get_cardback_sprite(r);
}

void open_deck_animation_reverse::step_kind(Game&) {
    for (std::size_t i = 0; i < m_card_x.size(); ++i) m_card_x[i] = lerp(m_initial_x[i], m_final_x, anim_ratio());
}

void open_deck_animation_reverse::set_end_state(Game&) { std::fill(m_card_x.begin(), m_card_x.end(), m_final_x); }

void open_deck_animation_reverse::on_draw() {
    if (m_card_x.empty()) return;
    const double half_w = m_card_w / 2, half_h = m_card_h / 2;
    // One shadow covers the whole group, from the first back's left edge to the last back's right
    // edge. With x values 100, 120 and 140 and a width of 60 it spans 70 to 170 before the offset,
    // and it narrows to one card's width as the backs meet.
    draw_card_shadow(rt(), m_card_x.front() - half_w + m_shadow_x_offset, m_card_y - half_h + m_shadow_y_offset,
                     m_card_x.back() + half_w + m_shadow_x_offset, m_card_y + half_h + m_shadow_y_offset, 0,
                     m_shadow_alpha);
    Graphics& gfx = engine().gfx();
    const int n = static_cast<int>(m_card_x.size());
    for (int k = 0; k < n; ++k) {
        // Later sprites cover earlier ones. Forward order leaves the last entry on top; otherwise
        // three backs are drawn as 2, 1, 0 and entry 0 ends on top.
        const int i = m_forward_draw_direction ? k : n - 1 - k;
        gfx.draw_sprite(m_cardback_sprite, 0, m_card_x[i], m_card_y);
    }
}

// ---- Lift and drop ----------------------------------------------------------------------------------

void card_animation_depth::setup(Game& game, const CardList& cards, Direction direction) {
    // Keeps its own list of handles, so the held cards stay known even when the caller's list
    // changes or the cards move to another game list.
    m_card_list = cards;
    const CardLift rest = card_rest_lift(game), lifted = card_raised_lift(game);
    m_init = direction == Direction::lift ? rest : lifted;
    m_final = direction == Direction::lift ? lifted : rest;
    if (direction == Direction::lift) return;
    // A drop starts where the lift has got to, so cards at rest have nothing left to do.
    const Card* first = card_of(game, front_of(&m_card_list));
    // The first card stands for the whole group, which is lifted together. If it is gone the time
    // starts at the limit, and the next step writes the rest values and ends the animation.
    set_anim_time(first ? card_drop_start_time(first->card_x_offset, rest.card_x, lifted.card_x, anim_time_lim())
                        : anim_time_lim());
}

void card_animation_depth::step_kind(Game& game) {
    set_card_lift(game.engine(), m_card_list, lerp_card_lift(m_init, m_final, anim_ratio()));
}

void card_animation_depth::set_end_state(Game& game) {
    set_card_lift(game.engine(), m_card_list, m_final);
    // The holding list is looked up now rather than at setup, because the cards may have changed
    // lists in between. The steps themselves do not redo this shadow.
    shadow_holding_list(game, front_of(&m_card_list));
}

Handle<Card> card_animation_depth::first_card(const Game&) const { return front_of(&m_card_list); }
Handle<Card> card_animation_depth::top_card(const Game&) const { return back_of(&m_card_list); }

// ---- Wiggle -----------------------------------------------------------------------------------------

void card_animation_wiggle::on_create() {
    // The base has to run first: it sets the limit from the animation-speed setting, which would
    // otherwise overwrite the fixed wiggle duration.
    card_animation::on_create();
    set_anim_time_lim(kWiggleDurationUs);
}

void card_animation_wiggle::setup(Game& game, const CardList& cards) {
    m_card_list = cards;
    // The list is found through the first card and kept as a code. If no game list holds that
    // card, the code stays empty and the shadow updates are skipped.
    m_orig_card_list = holding_list_code(game, front_of(&m_card_list));
}

void card_animation_wiggle::set_offset(Game& game, double offset) {
    for (Handle<Card> h : m_card_list)
        if (Card* card = card_of(game, h)) card->wiggle_offset = offset;
    shadow_list(game, m_orig_card_list);
}

void card_animation_wiggle::step_kind(Game& game) {
    set_offset(game, card_wiggle_offset(anim_ratio()));
}

// An explicit 0 is needed because a wiggle may be stopped mid-swing, and the sine at the full
// ratio is only nearly 0.
void card_animation_wiggle::set_end_state(Game& game) { set_offset(game, 0); }

Handle<Card> card_animation_wiggle::first_card(const Game&) const { return front_of(&m_card_list); }
Handle<Card> card_animation_wiggle::top_card(const Game&) const { return back_of(&m_card_list); }

// ---- Flip -------------------------------------------------------------------------------------------

void card_animation_flip::setup(Game& game, Handle<Card> card, Orientation orientation) {
    m_card = card;
    m_card_orientation = orientation;
    m_orig_card_list = holding_list_code(game, card);
}

// Takes the side from the card itself, not from m_card_orientation, so a card whose side changes
// during the flip shows its current one.
void card_animation_flip::show_own_side(Game& game) {
    if (Card* card = card_of(game, m_card)) set_card_visual(*card, card->card_id, card->card_orientation);
}

void card_animation_flip::step_kind(Game& game) {
    Card* card = card_of(game, m_card);
    if (!card) return;
    card->image_xscale = card_flip_xscale(anim_ratio());
    shadow_list(game, m_orig_card_list);
    // The flag makes the change happen once, in the first step at or past the middle, when the
    // card is almost closed. If the ratio jumps from 0.46 to 0.55, the picture changes at about 2%
    // of the width.
    if (!m_flipped && anim_ratio() >= 0.5) {
        m_flipped = true;
        show_own_side(game);
    }
}

void card_animation_flip::set_end_state(Game& game) {
    if (Card* card = card_of(game, m_card)) card->image_xscale = 1;
    // Repeated here because a flip stopped before the middle has not changed its picture yet.
    show_own_side(game);
    shadow_list(game, m_orig_card_list);
}

// ---- Starting ---------------------------------------------------------------------------------------

void play_card_animation_basic(Game& game, CardList* from, CardList& to, const CardList* cards) {
    if (cards) {
        // The unfinished lift is stopped without a snap so that the cards keep their part-way
        // offsets, from which the drop works out its start time. A snap would first jump them to
        // the fully raised position.
        terminate_card_animation_of_card_list(game, card_animation_kind::depth, *cards, false);
        play_card_animation_click_down(game, *cards);
    }
    // Only the waste or a lane is laid out again as a source; a foundation, or a list that is not
    // one of the game's, is left as it is.
    if (from && !from->empty()) {
        const std::optional<ListCode> code = find_list_code(game, *from);
        if (code == ListCode::waste) reposition_open_deck_fwd(game, true);
        else if (code && lane_index(*code)) reposition_tableau(game, *from, false);
    }
    const std::optional<ListCode> to_code = find_list_code(game, to);
    // An unknown target ends the call here, but the drop and the source's new layout have already
    // been started.
    if (!to_code) return;
    if (*to_code == ListCode::waste) reposition_open_deck_fwd(game, false);
    else if (lane_index(*to_code)) reposition_tableau(game, to, true);
    else reposition_foundation(game, to);
}

void play_card_animation_click_up(Game& game, const CardList& cards) {
    // An empty list gives no animation and no sound. The drop and the wiggle below have the same
    // guard.
    if (cards.empty()) return;
    create_animation<card_animation_depth>(game).setup(game, cards, card_animation_depth::Direction::lift);
    aud_play_card_pick_up(game.rt());
}

void play_card_animation_click_down(Game& game, const CardList& cards) {
    if (cards.empty()) return;
    create_animation<card_animation_depth>(game).setup(game, cards, card_animation_depth::Direction::drop);
    aud_play_card_place(game.rt());
}

void play_card_animation_wiggle(Game& game, const CardList& cards) {
    if (cards.empty()) return;
    create_animation<card_animation_wiggle>(game).setup(game, cards);
}

void play_card_animation_flip(Game& game, Handle<Card> card, Orientation orientation) {
    // Checked before creation so that no instance is made for a card that is already gone.
    if (!card_of(game, card)) return;
    create_animation<card_animation_flip>(game).setup(game, card, orientation);
}

void start_card_list_slide(Game& game, const CardList& list, const std::vector<CardSlideEnd>& ends) {
    const std::optional<ListCode> code = find_list_code(game, list);
    // The slide finds its list by code in each step, so a list without a code cannot be animated.
    // Its cards are then not moved here at all.
    if (!code || ends.empty()) return;
    if (*code == ListCode::waste) create_animation<open_deck_animation>(game).setup(game, *code, ends);
    else create_animation<card_animation_basic>(game).setup(game, *code, ends);
}

void start_open_deck_reverse_slide(Game& game, int cards_taken_back) {
    // Smaller depths are drawn on top. If the lowest animated depth is -50 and lies below the
    // click depth, the highest card depth is -51 and the backs get -52.
    const int depth = get_current_highest_card_depth(game) - 1;
    create_animation<open_deck_animation_reverse>(game, depth).setup(game, cards_taken_back);
}

// ---- Stopping ---------------------------------------------------------------------------------------

void terminate_card_animation(Runtime& rt, card_animation_kind kind, bool snap) {
    if (!rt.has_engine()) return;
    // Instances are destroyed while the engine is still walking over them, so for_each has to
    // allow that.
    rt.engine().for_each<card_animation>([&](card_animation& a) {
        if (is_of_kind(a, kind)) stop(rt, a, snap);
    });
}

void terminate_card_animation(Runtime& rt, Handle<card_animation> animation, bool snap) {
    if (!rt.has_engine()) return;
    card_animation* a = rt.engine().get(animation);
    // A handle to an animation that has already ended does nothing, so callers may keep one past
    // its life.
    if (a && a->kind() != card_animation_kind::other) stop(rt, *a, snap);
}

void terminate_all_card_animations(Runtime& rt) {
    for (card_animation_kind kind : {card_animation_kind::basic, card_animation_kind::open_deck,
                                     card_animation_kind::open_deck_reverse, card_animation_kind::depth,
                                     card_animation_kind::flip, card_animation_kind::wiggle})
        terminate_card_animation(rt, kind, true);
}

void terminate_card_animation_of_card_list(Game& game, card_animation_kind kind, const CardList& list, bool snap) {
    // The reverse slide names no first card and so could not be matched to a list.
    if (list.empty() || kind == card_animation_kind::open_deck_reverse) return;
    // The given list may be just the held cards. If three cards of a lane are passed, the target
    // is that whole lane.
    const CardList* target = find_belonging_card_list(game, list.front());
    if (!target) return;
    Runtime& r = game.rt();
    game.engine().for_each<card_animation>([&](card_animation& a) {
        if (!is_of_kind(a, kind)) return;
        const Handle<Card> first = a.first_card(game);
        // Compares the addresses of the game's own lists, so it asks for the same list, not for
        // equal contents. An animation whose first card is gone or lies in no list is left
        // running.
        if (first && find_belonging_card_list(game, first) == target) stop(r, a, snap);
    });
}

void terminate_all_card_animations_of_card_list(Game& game, const CardList& list) {
    // The card backs' slide is left out because it belongs to no card list; only
    // terminate_all_card_animations or a call for its kind stops it.
    for (card_animation_kind kind : {card_animation_kind::basic, card_animation_kind::open_deck,
                                     card_animation_kind::depth, card_animation_kind::flip,
                                     card_animation_kind::wiggle})
        terminate_card_animation_of_card_list(game, kind, list, true);
}

// ---- Queries ----------------------------------------------------------------------------------------

bool is_card_animation_playing(Runtime& rt) {
    if (!rt.has_engine()) return false;
    bool playing = false;
    rt.engine().for_each<card_animation>([&](card_animation& a) {
        if (a.kind() != card_animation_kind::other) playing = true;
    });
    // The deal animation is of kind other and so is not counted by the loop; it has to be asked
    // separately.
    return playing || is_card_deal_animation_playing(rt);
}

int get_lowest_animated_card_depth(const Game& game, int bound) {
    // Starting from bound gives the answer when nothing is animated. With bound 0 and top cards at
    // depths -3 and -7 the result is -7. Animations without a top card, such as the card backs'
    // slide, do not count.
    int lowest = bound;
    game.engine().for_each<card_animation>([&](card_animation& a) {
        if (const Card* card = card_of(game, a.top_card(game))) lowest = std::min(lowest, card->depth);
    });
    return lowest;
}

} // namespace kl
