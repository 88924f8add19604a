#pragma once
// The prize show of the challenge-completed window: once the gift has opened, three prizes burst out,
// pause, gather in a column, line up with their texts, the day prize leaves and the two coin prizes fly
// into the coin box while the dimming behind them lifts. Only shown: nothing is credited or stored.
// A stage machine advanced by the window's step time and the gift sequence's playhead frame.
#include <array>
#include <string>

#include "dialogs/dialog_common.hpp"

namespace kl {

class CurveTable;
class Random;

inline constexpr int kTotalPrizes = 3;
inline constexpr int kGiftDimFrame = 167;
inline constexpr int kGiftHandsBackFrame = 172;
inline constexpr int kGiftPrizeFrame = 185;
inline constexpr int kGiftStartBeforeFrame = 150;

enum class PrizeStage {
    wait_for_gift, burst, pause_after_burst, gather, line_up, pause_after_line, day_leaves, pause_after_day,
    wind_up, into_coin_box, done,
};

struct PrizeView {
    std::string text;
    bool is_coin = true;
    double x = 0, y = 0, alpha = 0, angle = 0, xscale = 0, yscale = 0;
    double text_x = 0, text_y = 0, text_alpha = 0, text_scale = 0; // text_x: its left edge
    double white_alpha = 0, shine_alpha = 0;
    double largest_scale = 1, largest_angle = 0;
    ShineTimer shine;
};

// Where the prizes go, relative to the window's centre.
struct PrizeLayout {
    std::array<double, kTotalPrizes> largest_scale{1, 1, 1}; // 230 / the larger side of each icon
    double line_width = 0;         // 230 + 20 + the widest text at 2.1
    double coin_box_icon_x = 0, coin_box_y = 0;
    double gift_offset_y = 0;      // the gift's y offset from the window's centre
    double room_height = 0;
};

// Depth offsets from the window's depth of the gift and the king's hands.
struct GiftDepths {
    int gift = 2, left_hand = 3, right_hand = 1;
};

class PrizeSequence {
public:
    static constexpr double kTextScale = 2.1;
    static constexpr double kDimAlphaMax = 0.7;
    static constexpr double kDimFade = 400000;
    static constexpr double kLineUpStagger = 75000;

    explicit PrizeSequence(const PrizeLayout& layout);

    // One step: the gift's playhead frame before the step's stage work. Returns true when the coin prizes
    // reached the coin box in this step (its coin shines then).
    bool step(double dt, double gift_head, const CurveTable& curves, Random& random, int coin_frames, int day_frames);

    PrizeStage stage() const { return m_stage; }
    const PrizeView& prize(int i) const { return m_prizes[static_cast<std::size_t>(i)]; }
    const GiftDepths& depths() const { return m_depths; }
    double dim_alpha() const { return m_dim_alpha; }
    // While the gather moves the gift: its scale and its y offset from the window's centre.
    bool gift_moved() const { return m_gift_moved; }
    double gift_scale() const { return m_gift_scale; }
    double gift_y() const { return m_gift_y; }

private:
    bool timed(double dt, double length); // adds dt to the stage timer, held at length; true at the end
    bool waited(double dt, double length);
    void next(PrizeStage stage) { m_stage = stage; m_time = 0; }
    void burst(double r, const CurveTable& c);
    void gather(double r, const CurveTable& c);
    void line_up(double dt, const CurveTable& c, Random& random);
    void day_leaves(double r, const CurveTable& c);
    void wind_up(double r, const CurveTable& c);
    void into_box(double r, const CurveTable& c);
    void step_depths_and_dim(double dt, double gift_head, const CurveTable& c);
    double column_y(int i) const;
    double line_icon_x() const;
    double line_text_x() const;

    PrizeLayout m_layout;
    std::array<PrizeView, kTotalPrizes> m_prizes{};
    std::array<double, kTotalPrizes> m_line_time{};
    std::array<bool, kTotalPrizes> m_line_done{};
    PrizeStage m_stage = PrizeStage::wait_for_gift;
    double m_time = 0;
    GiftDepths m_depths;
    bool m_dim_on = false, m_dim_reverse = false;
    double m_dim_time = 0, m_dim_alpha = 0;
    bool m_gift_moved = false;
    double m_gift_scale = 1, m_gift_y = 0;
};

} // namespace kl
