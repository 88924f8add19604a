#pragma once
// The challenge-completed window: the end-game window's results in their left-to-right form under a
// "Challenge Completed" ribbon, one coin wave, and a gift the king holds up that opens into three prizes
// (shown only, never credited). Only a developer key opens it.
#include <array>
#include <memory>

#include "dialogs/prize_sequence.hpp"
#include "dialogs/window_end_game.hpp"

namespace kl {

// The full-screen dimming behind the gift; the window sets its alpha.
class challengecompleted_anim_black_bg : public Instance {
public:
    void on_create() override { image_alpha = 0; }
    void on_draw() override;
};

// Draws the three prizes as the window's prize stages leave them.
class prize_anim_challengecompleted : public Instance {
public:
    void on_draw() override;
    const PrizeSequence* prizes = nullptr;
    double origin_x = 0, origin_y = 0;
};

class window_challenge_completed : public EndWindow {
public:
    void on_create() override;
    void on_destroy() override;

    const PrizeSequence& prizes() const { return *m_prizes; }
    Handle<SequenceLayer> ribbon, gift, king, left_hand, right_hand, big_shine;
    Handle<challengecompleted_anim_black_bg> black_bg;
    Handle<prize_anim_challengecompleted> prize_anim_object;
    int gift_number = 2;

protected:
    void step_sequences() override;
    void place_sequences() override;

private:
    std::unique_ptr<PrizeSequence> m_prizes;
    bool m_started = false;
};

// The gift sequence's name for a gift number (any number outside 0..2 gives that of 0).
std::string challenge_completed_gift_sequence(int gift_number);
void create_challenge_completed_window(Runtime& rt);
void close_challenge_completed_window(Runtime& rt);

} // namespace kl
