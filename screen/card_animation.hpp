#pragma once
// The card animations of play: short-lived instances that change fields of cards every step and destroy
// themselves when their time is up. Six kinds: the slide of a lane or foundation to its laid-out places,
// the same slide for the waste, the card backs returning from the waste to the stock, the lift and drop
// of held cards, the wiggle of a refused move, and the flip of one card. Each lasts the animation-speed
// setting on the "movement" channel of curve 2 (the wiggle 0.2 s) and, stopped or finished, leaves its
// cards exactly at their end values (the wiggle and the flip back at rest).
//
// An animation never owns the cards it moves: it keeps handles, and a slide names the game list it lays
// out by its list code, so a card or list that is gone is simply skipped.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"
#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Engine;
class Game;
class Runtime;

// The six kinds of play; other is any further kind built on the same base (the deal, replay and burst
// animations), which the stop functions and the playing test leave alone.
enum class card_animation_kind { basic, open_deck, open_deck_reverse, depth, wiggle, flip, other };

inline constexpr int kAnimationCurve = 2;
inline constexpr const char* kAnimationChannel = "movement";
inline constexpr std::int64_t kWiggleDurationUs = 200000;

// ---- The timing and shapes every card animation shares (the Spider table's too) ---------------------

// One step of an animation's time: advanced by the step time, held within 0 .. lim; returns the
// "movement" curve's value for the share gone (1 for a limit of 0).
double advance_card_animation_time(Runtime& rt, std::int64_t& time, std::int64_t lim);
// Where a drop starts, so that cards lifted part-way drop from where they are: the share of the lift
// that the card's x offset shows (between rest and lifted), as a time within lim.
std::int64_t card_drop_start_time(double x_offset, double rest_x, double lifted_x, std::int64_t lim);
// The wiggle's offset and the flip's width share at a ratio of the animation.
double card_wiggle_offset(double ratio);
double card_flip_xscale(double ratio);

// A card's lift: the offsets of its face and of its shadow.
struct CardLift {
    double card_x = 0, card_y = 0, shadow_x = 0, shadow_y = 0;
};
CardLift lerp_card_lift(const CardLift& from, const CardLift& to, double ratio);
// Every card of the list that is there takes the lift.
void set_card_lift(Engine& engine, const CardList& cards, const CardLift& lift);
// A table's lift constants at rest and raised (the Klondike and the Spider tables name them alike).
template <class Table>
CardLift card_rest_lift(const Table& t) {
    return {t.card_x_offset_min, t.card_y_offset_min, t.card_shadow_x_offset_min, t.card_shadow_y_offset_min};
}
template <class Table>
CardLift card_raised_lift(const Table& t) {
    return {t.card_x_offset_max, t.card_y_offset_max, t.card_shadow_x_offset_max, t.card_shadow_y_offset_max};
}

// ---- The base ------------------------------------------------------------------------------------

class card_animation : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    virtual card_animation_kind kind() const { return card_animation_kind::other; }
    // Puts every card to the animation's end values (the snap), without destroying it.
    virtual void set_end_state(Game& game) {}
    // The card whose list is this animation's list, and the card whose depth raised cards must pass.
    virtual Handle<Card> first_card(const Game& game) const { return {}; }
    virtual Handle<Card> top_card(const Game& game) const { return {}; }

    std::int64_t anim_time_lim() const { return m_anim_time_lim; }
    void set_anim_time_lim(std::int64_t us) { m_anim_time_lim = us; }
    std::int64_t anim_time() const { return m_anim_time; }
    double anim_ratio() const { return m_anim_ratio; }

protected:
    void set_anim_time(std::int64_t us) { m_anim_time = us; }
    // The kind's own work in each step, after the progress was advanced.
    virtual void step_kind(Game& game) = 0;
    // What a kind adds when it runs to its end by itself (never on a snap).
    virtual void on_finished(Game& game) {}

private:
    std::int64_t m_anim_time_lim = 0;
    std::int64_t m_anim_time = 0;
    double m_anim_ratio = 0;
};

// ---- The kinds ------------------------------------------------------------------------------------

// Where a card of a slide comes to rest.
struct CardSlideEnd {
    double x = 0, y = 0;
    int depth = 0;
};

// Slides the cards of one game list from where they are to their places; depths change at the end.
class card_animation_basic : public card_animation {
public:
    card_animation_kind kind() const override { return card_animation_kind::basic; }
    void set_end_state(Game& game) override;
    Handle<Card> first_card(const Game& game) const override;
    Handle<Card> top_card(const Game& game) const override;

    // The live list is laid out position by position: whichever card lies at index i goes to ends[i], so
    // cards that leave the list meanwhile are not pulled back.
    void setup(Game& game, ListCode list, const std::vector<CardSlideEnd>& ends);
    ListCode card_list() const { return m_card_list; }
    int list_size() const { return static_cast<int>(m_final.size()); }

protected:
    void step_kind(Game& game) override;
    void on_finished(Game& game) override;

private:
    struct Point {
        double x = 0, y = 0;
    };
    ListCode m_card_list = ListCode::waste;
    std::vector<Point> m_initial;
    std::vector<CardSlideEnd> m_final;
};

// The slide of the waste, a kind of its own so that a stock press can stop it alone.
class open_deck_animation : public card_animation_basic {
public:
    card_animation_kind kind() const override { return card_animation_kind::open_deck; }
};

// One to three card backs sliding from the waste fan to the stock after a recycle; it moves no card.
class open_deck_animation_reverse : public card_animation {
public:
    static constexpr int kMaxBacks = 3;

    void on_draw() override;
    card_animation_kind kind() const override { return card_animation_kind::open_deck_reverse; }
    void set_end_state(Game& game) override;
    void setup(Game& game, int backs);
    const std::vector<double>& card_x() const { return m_card_x; }

protected:
    void step_kind(Game& game) override;

private:
    std::vector<double> m_initial_x, m_card_x;
    double m_final_x = 0, m_card_y = 0;
    double m_card_w = 0, m_card_h = 0;
    double m_shadow_x_offset = 0, m_shadow_y_offset = 0, m_shadow_alpha = 0;
    bool m_forward_draw_direction = false;
    int m_cardback_sprite = -1;
};

// Lifts held cards off the table or drops them back: their lift offsets and shadow offsets.
class card_animation_depth : public card_animation {
public:
    card_animation_kind kind() const override { return card_animation_kind::depth; }
    void set_end_state(Game& game) override;
    Handle<Card> first_card(const Game& game) const override;
    Handle<Card> top_card(const Game& game) const override;

    enum class Direction { lift, drop };
    void setup(Game& game, const CardList& cards, Direction direction);

protected:
    void step_kind(Game& game) override;

private:
    CardList m_card_list;
    CardLift m_init, m_final;
};

// Shakes the cards of a refused move left, right and left, back to rest.
class card_animation_wiggle : public card_animation {
public:
    static constexpr double kWiggleOffsetMax = 20;
    static constexpr double kTotalCycles = 1.5;

    void on_create() override;
    card_animation_kind kind() const override { return card_animation_kind::wiggle; }
    void set_end_state(Game& game) override;
    Handle<Card> first_card(const Game& game) const override;
    Handle<Card> top_card(const Game& game) const override;

    void setup(Game& game, const CardList& cards);

protected:
    void step_kind(Game& game) override;

private:
    void set_offset(Game& game, double offset);

    CardList m_card_list;
    std::optional<ListCode> m_orig_card_list;
};

// Turns one card over: its width closes to nothing and opens again, the picture changing half-way.
class card_animation_flip : public card_animation {
public:
    static constexpr double kAmplitude = 0.5;

    card_animation_kind kind() const override { return card_animation_kind::flip; }
    void set_end_state(Game& game) override;
    Handle<Card> first_card(const Game& game) const override { return m_card; }
    Handle<Card> top_card(const Game& game) const override { return m_card; }

    void setup(Game& game, Handle<Card> card, Orientation orientation);
    bool flipped() const { return m_flipped; }
    Orientation card_orientation() const { return m_card_orientation; }

protected:
    void step_kind(Game& game) override;

private:
    void show_own_side(Game& game);

    Handle<Card> m_card;
    Orientation m_card_orientation = Orientation::down;
    std::optional<ListCode> m_orig_card_list;
    bool m_flipped = false;
};

// ---- Starting ---------------------------------------------------------------------------------------

// The move animation: the held cards drop, the source list (a lane or the waste) is laid out again and
// the target list slides into place. from and cards may be none.
void play_card_animation_basic(Game& game, CardList* from, CardList& to, const CardList* cards);
// The lift, with the pick-up sound and vibration.
void play_card_animation_click_up(Game& game, const CardList& cards);
// The drop, with the place sound and vibration; cards lifted part-way drop from where they are.
void play_card_animation_click_down(Game& game, const CardList& cards);
// Silent.
void play_card_animation_wiggle(Game& game, const CardList& cards);
// Changes the picture only; the caller has set the card's side already.
void play_card_animation_flip(Game& game, Handle<Card> card, Orientation orientation);

// The slides the table layout starts when it lays a list out with animation: the waste gets the waste's
// own slide, a lane or foundation the basic one. ends[i] is where the list's card i comes to rest.
void start_card_list_slide(Game& game, const CardList& list, const std::vector<CardSlideEnd>& ends);
// The card backs of a recycle (cards_taken_back is clamped to 1..3), drawn above every moving card.
void start_open_deck_reverse_slide(Game& game, int cards_taken_back);

// ---- Stopping ---------------------------------------------------------------------------------------

// Every live animation of the kind (the basic kind includes the waste's slide); with snap, each sets its
// end state first. Without snap, cards keep the values they have.
void terminate_card_animation(Runtime& rt, card_animation_kind kind, bool snap);
void terminate_card_animation(Runtime& rt, Handle<card_animation> animation, bool snap);
// With snap: basic, open-deck, reverse, depth, flip and wiggle, in this order.
void terminate_all_card_animations(Runtime& rt);
// The animations of the kind that work on the game list holding the first card of the given list.
void terminate_card_animation_of_card_list(Game& game, card_animation_kind kind, const CardList& list, bool snap);
// With snap: basic, open-deck, depth, flip and wiggle of that list.
void terminate_all_card_animations_of_card_list(Game& game, const CardList& list);

// ---- Queries ----------------------------------------------------------------------------------------

// True while an animation of the six kinds lives, or the deal or replay animation plays. Undo and redo
// refuse meanwhile; auto-complete waits.
bool is_card_animation_playing(Runtime& rt);
// The smallest of bound and the depths of the top cards of every running slide, lift, drop and wiggle
// and of every flipping card: get_current_highest_card_depth is one less than this with the click depth.
int get_lowest_animated_card_depth(const Game& game, int bound);

} // namespace kl
