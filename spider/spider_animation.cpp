/*
 * Animates the cards of a Spider table: slides, lifts and drops, wiggles and flips. Each animation
 * is an instance whose shared step advances its clock, passes the ratio to step_kind and, once
 * time is up, applies set_end_state, settles the table and destroys itself. The spd_play functions
 * create an animation and then call its setup, which records the cards and, where needed, their
 * start. Since the end state can be applied at any moment, a running animation can also be cut
 * short with the cards where they belong.
 */
#include "spider/spider_animation.hpp"

#include <algorithm>

#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/card_animation.hpp"
#include "spider/spider_game.hpp"

namespace kl {

namespace {

// The ratio is not clamped, so a value outside 0 to 1 would overshoot the ends.
double lerp(double from, double to, double ratio) { return from + (to - from) * ratio; }

// The caller must still run setup on the result. A lift's setup reads the time limit that
// on_create sets, so the two cannot be swapped.
template <class T>
T& create_animation(Game_spider& game) {
    Engine& engine = game.engine();
    return *engine.get(engine.create<T>(0, 0, 0));
}

// The table after a step of its animations: every run's shadow, the completed piles out of sight.
void settle(Game_spider& game) {
    spd_hide_pile_cards(game);
    spd_set_all_card_shadows(game);
}

} // namespace

// ---- The base ------------------------------------------------------------------------------------

void spd_card_animation::on_create() { m_anim_time_lim = get_setting_animation_speed(rt()); }

void spd_card_animation::on_step() {
    // Animations reach their cards through the game, so one that outlives it just removes itself.
    Game_spider* game = get_game_spider(rt());
    if (!game) {
        engine().destroy(id());
        return;
    }
    step_kind(*game, advance_card_animation_time(rt(), m_anim_time, m_anim_time_lim));
    // While time remains only the shadows follow the cards; hiding the completed piles waits for
    // the end.
    if (m_anim_time < m_anim_time_lim) {
        spd_set_all_card_shadows(*game);
        return;
    }
    // Applied even when the last step reached a ratio of 1, because the end state may hold more
    // than step_kind sets, such as a slide's depths.
    set_end_state(*game);
    settle(*game);
    engine().destroy(id());
}

// ---- Slide ----------------------------------------------------------------------------------------

void spd_card_slide::setup(Game_spider& game, const std::vector<SpiderPlacement>& ends) {
    m_final = ends;
    m_initial.clear();
    for (const SpiderPlacement& end : ends) {
        const Card* card = game.engine().get(end.card);
        // A card that no longer exists still gets an entry, so m_initial and m_final stay matched
        // by index.
        m_initial.push_back(card ? Point{card->x, card->y} : Point{end.x, end.y});
    }
}

// Only x and y change on the way; the cards keep their present depth until the end state gives
// them the final one.
void spd_card_slide::step_kind(Game_spider& game, double ratio) {
    for (std::size_t i = 0; i < m_final.size(); ++i) {
        if (Card* card = game.engine().get(m_final[i].card)) {
            card->x = lerp(m_initial[i].x, m_final[i].x, ratio);
            card->y = lerp(m_initial[i].y, m_final[i].y, ratio);
        }
    }
}

void spd_card_slide::set_end_state(Game_spider& game) {
    for (const SpiderPlacement& end : m_final)
        if (Card* card = game.engine().get(end.card)) set_card_position(*card, end.x, end.y, end.depth);
}

// ---- Lift and drop --------------------------------------------------------------------------------

void spd_card_lift::setup(Game_spider& game, const CardList& cards, Direction direction) {
    m_cards = cards;
    const CardLift rest = card_rest_lift(game), lifted = card_raised_lift(game);
    m_init = direction == Direction::lift ? rest : lifted;
    m_final = direction == Direction::lift ? lifted : rest;
    if (direction == Direction::lift) return;
    // A drop starts where the lift has got to, so cards at rest have nothing left to do.
    const Card* first = cards.empty() ? nullptr : game.engine().get(cards.front());
    // The first card stands for all, as the whole list shares one lift. If it is missing, the
    // clock starts at its limit and the drop ends on its next step.
    set_anim_time(first ? card_drop_start_time(first->card_x_offset, rest.card_x, lifted.card_x, anim_time_lim())
                        : anim_time_lim());
}

void spd_card_lift::step_kind(Game_spider& game, double ratio) {
    set_card_lift(game.engine(), m_cards, lerp_card_lift(m_init, m_final, ratio));
}

void spd_card_lift::set_end_state(Game_spider& game) { set_card_lift(game.engine(), m_cards, m_final); }

// ---- Wiggle -----------------------------------------------------------------------------------------

void spd_card_wiggle::on_create() {
    spd_card_animation::on_create();
    // Must follow the base's on_create, which sets the limit from the animation speed setting; a
    // wiggle always lasts the same time.
    set_anim_time_lim(kWiggleDurationUs);
}

// Writes only the separate wiggle offset and leaves x and y alone, so the card's place on the
// table is not disturbed.
void spd_card_wiggle::set_offset(Game_spider& game, double offset) {
    for (Handle<Card> h : m_cards)
        if (Card* card = game.engine().get(h)) card->wiggle_offset = offset;
}

void spd_card_wiggle::step_kind(Game_spider& game, double ratio) {
    set_offset(game, card_wiggle_offset(ratio));
}

void spd_card_wiggle::set_end_state(Game_spider& game) { set_offset(game, 0); }

// ---- Flip -------------------------------------------------------------------------------------------

void spd_card_flip::step_kind(Game_spider& game, double ratio) {
    Card* card = game.engine().get(m_card);
    if (!card) return;
    card->image_xscale = game.cards_scale * card_flip_xscale(ratio);
    // The face changes once, at the first step at or past the middle: steps at 0.45 and 0.6 change
    // it at 0.6. It takes the orientation the card holds by then.
    if (!m_flipped && ratio >= 0.5) {
        m_flipped = true;
        set_card_visual(*card, card->card_id, card->card_orientation);
    }
}

void spd_card_flip::set_end_state(Game_spider& game) {
    Card* card = game.engine().get(m_card);
    if (!card) return;
    card->image_xscale = game.cards_scale;
    // Repeated here because a flip cut short before its middle has not yet changed the face.
    set_card_visual(*card, card->card_id, card->card_orientation);
}

// ---- Starting ---------------------------------------------------------------------------------------

// A slide still running (an undo of several steps starts one per step) is put at its end first, so the
// new one starts from where the cards rest.
void spd_play_card_slide(Game_spider& game, const std::vector<SpiderPlacement>& ends) {
    // With nothing to move, a slide already running is left to finish.
    if (ends.empty()) return;
    game.engine().for_each<spd_card_slide>([&](spd_card_slide& a) {
        a.set_end_state(game);
        game.engine().destroy(a.id());
    });
    // Setup reads the cards' present x and y as its start, so it has to run after the loop above
    // has put them at rest.
    create_animation<spd_card_slide>(game).setup(game, ends);
}

void spd_play_card_animation_click_up(Game_spider& game, const CardList& cards) {
    // An empty list makes no sound either.
    if (cards.empty()) return;
    create_animation<spd_card_lift>(game).setup(game, cards, spd_card_lift::Direction::lift);
    aud_play_card_pick_up(game.rt());
}

void spd_play_card_animation_click_down(Game_spider& game, const CardList& cards) {
    if (cards.empty()) return;
    // The lift still running stops where it is, and the drop takes over from there.
    game.engine().for_each<spd_card_lift>([&](spd_card_lift& a) { game.engine().destroy(a.id()); });
    // The old lift was destroyed without its end state, so the first card's offset still shows how
    // far it had risen. Setup turns that into the drop's starting time, and the cards do not jump
    // to full height first.
    create_animation<spd_card_lift>(game).setup(game, cards, spd_card_lift::Direction::drop);
    aud_play_card_place(game.rt());
}

void spd_play_card_animation_wiggle(Game_spider& game, const CardList& cards) {
    if (!cards.empty()) create_animation<spd_card_wiggle>(game).setup(cards);
}

void spd_play_card_animation_flip(Game_spider& game, Handle<Card> card) {
    // A handle to a card that is gone starts nothing.
    if (game.engine().get(card)) create_animation<spd_card_flip>(game).setup(card);
}

// ---- Stopping and asking ----------------------------------------------------------------------------

void spd_terminate_card_animations(Runtime& rt) {
    if (!rt.has_engine()) return;
    Game_spider* game = get_game_spider(rt);
    rt.engine().for_each<spd_card_animation>([&](spd_card_animation& a) {
        // Each kind finishes in its own way: slides land with their depths, wiggles return to zero
        // and flips show their face. Without a game the animations are simply destroyed.
        if (game) a.set_end_state(*game);
        rt.engine().destroy(a.id());
    });
    // Once is enough, after every animation has put its cards in place.
    if (game) settle(*game);
}

bool spd_is_card_animation_playing(Runtime& rt) {
    // Also true while is_card_animation_playing reports an animation outside the Spider ones. The
    // engine is tested first because the search needs it.
    return rt.has_engine() && (rt.engine().any<spd_card_animation>() || is_card_animation_playing(rt));
}

} // namespace kl
