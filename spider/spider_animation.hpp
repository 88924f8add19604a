#pragma once
// The card animations of the Spider table, with the timing of the Klondike ones: each lasts the
// animation-speed setting on the "movement" channel of curve 2 (the wiggle 0.2 s) and, finished or
// stopped, leaves its cards exactly at their end values. Four kinds: the slide of cards to their resting
// places (a move, a stock press, a refused move), the lift and drop of held cards, the wiggle of a refused
// tap and the turn of one card. They keep card handles only, so a card that is gone is skipped.
#include <cstdint>
#include <vector>

#include "core/board.hpp"
#include "core/card.hpp"
#include "engine/instance.hpp"
#include "screen/card_animation.hpp"
#include "spider/spider_layout.hpp"

namespace kl {

class Game_spider;
class Runtime;

class spd_card_animation : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    // Puts every card at the animation's end values, without destroying the animation.
    virtual void set_end_state(Game_spider& game) = 0;

    std::int64_t anim_time_lim() const { return m_anim_time_lim; }
    void set_anim_time_lim(std::int64_t us) { m_anim_time_lim = us; }

protected:
    void set_anim_time(std::int64_t us) { m_anim_time = us; }
    // The kind's own work in each step, at the curve's value for the time gone.
    virtual void step_kind(Game_spider& game, double ratio) = 0;

private:
    std::int64_t m_anim_time_lim = 0;
    std::int64_t m_anim_time = 0;
};

// Cards slide from where they are to their placements; each takes its resting depth at the end.
class spd_card_slide : public spd_card_animation {
public:
    void set_end_state(Game_spider& game) override;
    void setup(Game_spider& game, const std::vector<SpiderPlacement>& ends);

protected:
    void step_kind(Game_spider& game, double ratio) override;

private:
    struct Point {
        double x = 0, y = 0;
    };
    std::vector<Point> m_initial;
    std::vector<SpiderPlacement> m_final;
};

// Lifts held cards off the table or drops them back: their lift offsets and shadow offsets.
class spd_card_lift : public spd_card_animation {
public:
    enum class Direction { lift, drop };
    void set_end_state(Game_spider& game) override;
    void setup(Game_spider& game, const CardList& cards, Direction direction);

protected:
    void step_kind(Game_spider& game, double ratio) override;

private:
    CardList m_cards;
    CardLift m_init, m_final;
};

// Shakes the cards of a refused tap left, right and left, back to rest.
class spd_card_wiggle : public spd_card_animation {
public:
    void on_create() override;
    void set_end_state(Game_spider& game) override;
    void setup(const CardList& cards) { m_cards = cards; }

protected:
    void step_kind(Game_spider& game, double ratio) override;

private:
    void set_offset(Game_spider& game, double offset);
    CardList m_cards;
};

// Turns one card over: its width closes to nothing and opens again, the picture changing half-way.
class spd_card_flip : public spd_card_animation {
public:
    void set_end_state(Game_spider& game) override;
    void setup(Handle<Card> card) { m_card = card; }

protected:
    void step_kind(Game_spider& game, double ratio) override;

private:
    Handle<Card> m_card;
    bool m_flipped = false;
};

// ---- Starting ----
// One slide for all the given cards; a slide still running is put at its end first.
void spd_play_card_slide(Game_spider& game, const std::vector<SpiderPlacement>& ends);
// The lift, with the pick-up sound and vibration; the drop, with the place sound and vibration (cards
// lifted part-way drop from where they are).
void spd_play_card_animation_click_up(Game_spider& game, const CardList& cards);
void spd_play_card_animation_click_down(Game_spider& game, const CardList& cards);
void spd_play_card_animation_wiggle(Game_spider& game, const CardList& cards);
// Changes the picture only; the caller has set the card's side already.
void spd_play_card_animation_flip(Game_spider& game, Handle<Card> card);

// ---- Stopping and asking ----
// Every Spider card animation snaps to its end and goes.
void spd_terminate_card_animations(Runtime& rt);
// True while a Spider card animation lives, or any card or deal animation of the shared ones.
bool spd_is_card_animation_playing(Runtime& rt);

} // namespace kl
