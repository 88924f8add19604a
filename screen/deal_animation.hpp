#pragma once
// The deal and replay animations. A new deal comes off the stock card by card, row by row across the
// lanes, face-up cards turning over on the way. A replay of a deal in progress first sends the old waste
// and foundation tops back to the stock and folds each old lane up into its top card, which turns into
// the new lane's top card before the new lane spreads out. A driver counts steps and starts one short
// animation per card or lane; while any of them lives, card input, undo, redo and hints stay idle.
//
// The replay's old board is made of card instances outside the game's lists. Each old card has exactly
// one owner at a time (the driver, then the flight or lane animation it is handed to), which destroys it
// when its part is over or when the owner itself goes, so leaving the room mid-replay leaves nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "core/card.hpp"
#include "engine/handle.hpp"
#include "engine/instance.hpp"
#include "screen/card_animation.hpp"

namespace kl {

class Game;
class Runtime;

// Steps waited between two starts: a card every 4th step, every 2nd after a tap.
inline constexpr int kDealInterval = 3;
inline constexpr int kDealIntervalAfterTap = 1;
// Replay: a flight every 6th step (4th after a tap), a lane every 3rd (2nd after a tap).
inline constexpr int kReplayFlightInterval = 5;
inline constexpr int kReplayFlightIntervalAfterTap = 3;
inline constexpr int kReplayLaneInterval = 2;
inline constexpr int kReplayLaneIntervalAfterTap = 1;
// The replay lane's stages keep their own times, whatever the animation-speed setting.
inline constexpr std::int64_t kReplayLaneMoveUs = 100000;
inline constexpr std::int64_t kReplayLaneFlipUs = 70000;
// Of the old waste only its top cards fly back.
inline constexpr int kReplayWasteCardsShown = 4;
inline constexpr double kDealFlipAmplitude = 0.5;

// ---- The new deal ---------------------------------------------------------------------------------

// Puts the lane cards on the stock, hidden, and then deals one every interval: row r to lanes r..6.
class deal_cards : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    void setup(Game& game);
    // From now on a card every step (the developer's auto-solve key).
    void deal_every_step() { m_cur_time_lim = 0; }
    // False once the game it deals or a card of its deal is gone: a table loaded over the fresh deal
    // leaves it nothing to deal.
    bool is_dealing() const;

    int cur_time_lim() const { return m_cur_time_lim; }

private:
    void deal_next(Game& game);
    // Moves to the next lane and row that hold a card; false when the deal is through.
    bool advance();
    void place_undealt_cards(Game& game);

    Handle<Game> m_game;
    std::array<CardList, 7> m_lanes; // the lanes' cards as they were when the deal started
    int m_cur_time = 0;
    int m_cur_time_lim = kDealInterval;
    int m_row_index = 0;
    int m_col_index = 0;
};

// The deal and replay kinds end in the step in which the eased progress reaches 1 (or, should a curve
// fall short of 1, when their time is up).
class deal_animation_base : public card_animation {
protected:
    void finish_when_eased_through() {
        if (anim_ratio() >= 1) set_anim_time(anim_time_lim());
    }
};

// One dealt card sliding from the stock to its lane place; its depth is set at the end.
class card_animation_deal : public deal_animation_base {
public:
    void set_end_state(Game& game) override;
    void setup(Handle<Card> card, int lane, double final_x, double final_y, int final_depth);
    Handle<Card> card() const { return m_card; }

protected:
    void step_kind(Game& game) override;

private:
    Handle<Card> m_card;
    int m_card_list = 0; // the lane
    double m_initial_x = 0, m_initial_y = 0;
    double m_final_x = 0, m_final_y = 0;
    int m_final_depth = -1;
};

// A dealt face-up card turning over on its way: the back closes, the face opens.
class card_animation_deal_flip : public card_animation {
public:
    void set_end_state(Game& game) override;
    void setup(Handle<Card> card, int lane);
    Handle<Card> card() const { return m_card; }
    bool flipped() const { return m_flipped; }

protected:
    void step_kind(Game& game) override;

private:
    void show_own_side(Game& game);

    Handle<Card> m_card;
    Orientation m_card_orientation = Orientation::up; // a record: the picture follows the card's own side
    int m_card_list = 0;
    bool m_flipped = false;
};

// ---- The replay ------------------------------------------------------------------------------------

// Rebuilds the old board beside the replayed deal, then starts the flights back to the stock and the
// lane animations, lanes 6 down to 0.
class deal_cards_replay : public Instance {
public:
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    void setup(Game& game);

    int cur_found_open_deck_index() const { return m_cur_found_open_deck_index; }
    int tableau_index() const { return m_tableau_index; }

private:
    void build_old_board(Game& game);
    void place_old_board(Game& game);
    void build_pool();
    void start_next_flight(Game& game);
    void start_next_lane(Game& game);

    Handle<Game> m_game;
    CardList m_open_deck_list;                 // the old waste's top cards
    std::array<CardList, 4> m_foundation_list; // each old pile's top card
    std::array<CardList, 7> m_tableau_list;    // every card of each old lane, until its lane starts
    std::array<double, 7> m_closed_card_seperation{};
    std::array<double, 7> m_open_card_seperation{};
    CardList m_foundation_and_open_deck_list;  // the pool; entries up to the index are still owned here

    int m_found_open_deck_time_lim = kReplayFlightInterval;
    int m_found_open_deck_time = kReplayFlightInterval;
    int m_cur_found_open_deck_index = -1;
    int m_tableau_time_lim = kReplayLaneInterval;
    int m_tableau_time = kReplayLaneInterval;
    int m_tableau_index = 6;
};

// One old waste or foundation card flying back to the stock, turning face down; it owns the card and
// destroys it at the end.
class card_animation_deal_replay_top : public deal_animation_base {
public:
    void on_destroy() override;
    void set_end_state(Game& game) override;
    void setup(Handle<Card> card, const CardList& pool, double final_x, double final_y);
    Handle<Card> card() const { return m_card; }

protected:
    void step_kind(Game& game) override;

private:
    void show_back(Game& game);

    Handle<Card> m_card;
    CardList m_card_list; // the pool, for its shadows; cards already flown are gone and skipped
    double m_initial_x = 0, m_initial_y = 0;
    double m_final_x = 0, m_final_y = 0;
    int m_final_depth = 0;
    bool m_flipped = false;
};

// One lane of the replay: the old lane folds up into its top card (stage collapse), that card turns
// into the new lane's top card (stage flip), the new lane spreads out (stage spread).
class card_animation_deal_replay_tableau : public deal_animation_base {
public:
    enum class Stage { collapse = 0, flip = 1, spread = 2 };

    void on_create() override;
    void on_destroy() override;
    void set_end_state(Game& game) override;
    // Takes over the old lane's cards; the game's lane is gathered, hidden, at the lane's top.
    void setup(Game& game, int lane, CardList old_cards);
    int lane() const { return m_lane; }
    Stage stage() const { return m_stage; }
    Handle<Card> card() const { return m_card; }

protected:
    void step_kind(Game& game) override;

private:
    void step_collapse(Game& game);
    void step_flip(Game& game);
    void step_spread(Game& game);
    bool stage_done() const { return anim_ratio() >= 1 || anim_time() >= anim_time_lim(); }
    void start_stage(Stage stage, std::int64_t time_lim);
    void make_flip_card(Game& game);
    void spread_to(Game& game, double ratio);
    const CardList& new_lane(const Game& game) const;

    int m_lane = 0;
    CardList m_card_list_before; // owned: the old lane's cards
    std::vector<double> m_initial_y_before;
    double m_final_x_before = 0, m_final_y_before = 0; // the lane's top
    std::vector<double> m_initial_y_after, m_final_y_after;
    Handle<Card> m_card; // owned: the card shown during the flip
    Stage m_stage = Stage::collapse;
    bool m_flipped = false;
};

// ---- Starting and asking ---------------------------------------------------------------------------

void play_card_deal_animation(Game& game);
void play_card_deal_animation_replay(Game& game);
// True while any of the deal and replay objects lives (a deal driver only while it still has a deal).
bool is_card_deal_animation_playing(Runtime& rt);
// Makes a running deal deal one card every step from now on.
void deal_cards_every_step(Runtime& rt);
// Ends the deal and the replay at once (the old board goes), every lane card shown as it rests; the
// caller then lays the table out. A switch of hands does so, since every place of the deal moves.
void end_deal_animations(Game& game);

} // namespace kl
