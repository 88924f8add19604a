#pragma once
// The ending of a won deal. A delayer waits until the last card slide has had time to finish, then starts
// the king waterfall: the 52 cards leave the foundations one after another, kings first, at a quickening
// pace; each falls, bounces on the bottom of the room and runs off the side, leaving a trail of its
// pictures on a surface that is never cleared. The end-game window opens at the first press, or 5 s
// after the waterfall began; the waterfall keeps running under it until the game room is left.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/instance.hpp"

namespace kl {

class Game;
class Runtime;

inline constexpr std::int64_t kDelayerDefaultUs = 400000;
// Added to the animation-speed setting before the ending starts.
inline constexpr std::int64_t kEndingDelayExtraUs = 100000;
inline constexpr std::int64_t kEndingDefaultTotalUs = 5000000;
inline constexpr int kWaterfallDepth = -400;
inline constexpr int kWaterfallCardCount = 52;

// ---- Delayers -------------------------------------------------------------------------------------

// Waits its delay, then reports perform_action in every step until its child acts on it.
class delayer_generic : public Instance {
public:
    void on_step() override;
    void on_draw() override {}

    void set_delay(std::int64_t delay_us) { m_delay = delay_us; }
    std::int64_t delay() const { return m_delay; }
    std::int64_t time() const { return m_time; }
    bool perform_action() const { return m_perform_action; }

private:
    std::int64_t m_delay = kDelayerDefaultUs;
    std::int64_t m_time = 0;
    bool m_perform_action = false;
};

// The ending animations by the code the registry key KLONDIKE_ENDING_ANIMATION holds.
enum class EndingAnimation { king_waterfall = 0 };

// Any code without an animation of its own gives the king waterfall, the only one there is.
EndingAnimation get_ending_animation_object(int code);

// Creates the ending animation once its delay is over, then destroys itself.
class kln_ending_animation_delayer : public delayer_generic {
public:
    void on_step() override;

    void set_animation_object(EndingAnimation animation) { m_animation_object = animation; }
    EndingAnimation animation_object() const { return m_animation_object; }

private:
    EndingAnimation m_animation_object = EndingAnimation::king_waterfall;
};

// ---- Ending animations ----------------------------------------------------------------------------

// Counts its time up to a limit; at the limit (in every step from then on) or at a press it asks for the
// end-game window, which opens only once.
class kln_ending_anim_generic : public Instance {
public:
    void on_step() override;

    std::int64_t cur_time() const { return m_cur_time; }
    std::int64_t total_time() const { return m_total_time; }

private:
    std::int64_t m_cur_time = 0;
    std::int64_t m_total_time = kEndingDefaultTotalUs;
};

struct TrailPoint {
    double x = 0, y = 0;
};

// One card of the waterfall: every position since its release (frame 0 the foundation), its speed in
// pixels per step (y downwards), how much of its speed a bounce keeps, and the deck frame it shows.
struct WaterfallCard {
    std::vector<TrailPoint> points;
    double x_speed = 0, y_speed = 0;
    double y_bounce_ratio = 0;
    int card_sprite_index = 0;

    int card_total_frames() const { return static_cast<int>(points.size()) - 1; }
};

class kln_anim_king_waterfall : public kln_ending_anim_generic {
public:
    static constexpr int kFirstTimeLimit = 60;
    static constexpr int kLeastTimeLimit = 12;
    static constexpr double kTimeLimitFactor = 0.75;
    static constexpr int kSuitTurns = 4;
    static constexpr double kStartYSpeed = 10;
    static constexpr double kXSpeedSpread = 2;
    static constexpr double kScreenSideDropProbability = 0.7;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    const WaterfallCard& card(int i) const { return m_cards[static_cast<std::size_t>(i)]; }
    int start_index() const { return m_start_index; }
    int end_index() const { return m_end_index; }
    int time_limit() const { return m_time_limit; }
    double y_acc() const { return m_y_acc; }
    int surface() const { return m_surf; }

private:
    void set_up_cards(const Game* game, double base_x_speed);
    void release_next_card();
    void move_cards();
    void move_card(int i);
    void rebuild_trails();
    void draw_card_at(const WaterfallCard& card, const TrailPoint& at);

    std::array<WaterfallCard, kWaterfallCardCount> m_cards;
    int m_surf = -1;
    double m_y_acc = 4;
    int m_time = 0;
    int m_time_limit = kFirstTimeLimit;
    int m_suit_turn = 0;
    int m_start_index = 0;
    int m_end_index = 0;
    int m_card_sprite = -1;
    double m_card_sprite_width = 0, m_card_sprite_height = 0;
};

// ---- Starting and asking --------------------------------------------------------------------------

// Unless an ending delayer exists, starts one that creates the ending after the animation time + 0.1 s.
void start_ending_animation(Runtime& rt);
// True while the ending delayer or the waterfall exists.
bool is_ending_animation_playing(Runtime& rt);

} // namespace kl
