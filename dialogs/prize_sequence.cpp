/*
 * Moves three prizes through a fixed chain of stages, each of which turns its elapsed time into a
 * ratio from 0 to 1 and reads curves at that ratio. One step works on one stage, and a stage that
 * ends hands over to the next with the timer at zero. Depths, dimming and shines are advanced
 * after the stage work in each step, whatever the stage. Stages write only the fields they move,
 * so a later stage relies on the places and scales left by the earlier ones.
 */
#include "dialogs/prize_sequence.hpp"

#include <algorithm>

#include "engine/curves.hpp"
#include "engine/random.hpp"

namespace kl {

namespace {

// The tables below are indexed by prize, as is the layout's largest_scale, so their order must
// match; index 1 has to stay the day prize named by kDayPrize.
constexpr std::array<const char*, kTotalPrizes> kPrizeTexts = {"+500", "+1 Day", "+2000"};
constexpr std::array<double, kTotalPrizes> kBurstStartY = {-200, -220, -200};
constexpr std::array<double, kTotalPrizes> kBurstEndY = {-460, -550, -460};
constexpr double kBurstStartStep = 25, kBurstEndStep = 275;
constexpr double kColumnStep = 280, kColumnShift = -50;
constexpr double kIconHalf = 115, kTextFromLeft = 250;
constexpr double kWindUpX = 15, kWindUpY = 30;
constexpr double kBoxTextAfterIcon = 50;
constexpr double kBurstLength = 300000, kPauseAfterBurst = 1250000, kGatherLength = 600000,
                 kLineUpLength = 500000, kPauseAfterLine = 1000000, kDayLeavesLength = 250000,
                 kPauseAfterDay = 100000, kWindUpLength = 175000, kIntoBoxLength = 1100000;
// Both waits far exceed the roughly 5.4 million that the stages after the gift's opening add up
// to.
constexpr double kFirstShineWait = 100e6, kBurstShineWait = 150e6;
constexpr int kDayPrize = 1;
constexpr double kPrizeAngleStep = 15;

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Maps prizes 0, 1 and 2 to -1, 0 and 1, which keeps the middle one on the axis and mirrors the
// outer two. This holds only for three prizes.
double offset(int i) { return i - 1; }

} // namespace

PrizeSequence::PrizeSequence(const PrizeLayout& layout) : m_layout(layout) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        PrizeView& p = m_prizes[i];
        p.text = kPrizeTexts[i];
        p.is_coin = i != kDayPrize;
        p.largest_scale = layout.largest_scale[i];
        // Gives -15, 0 and 15, so the outer prizes tilt in opposite directions and the middle one
        // stays upright.
        p.largest_angle = offset(i) * kPrizeAngleStep;
        p.shine.wait_lim = kFirstShineWait;
    }
}

// The three rows lie at -330, -50 and 230.
double PrizeSequence::column_y(int i) const { return offset(i) * kColumnStep + kColumnShift; }
// The line is centred on the window: with a width of 600 it starts at -300, which puts the icon's
// centre at -185 and the text's left edge at -50.
double PrizeSequence::line_icon_x() const { return -m_layout.line_width / 2 + kIconHalf; }
double PrizeSequence::line_text_x() const { return -m_layout.line_width / 2 + kTextFromLeft; }

// Holding the time at the length makes the last step read the curves at exactly 1. With 290000
// elapsed of 300000, a dt of 16000 gives 300000, not 306000; the excess is dropped and not carried
// into the next stage.
bool PrizeSequence::timed(double dt, double length) {
    m_time = std::min(m_time + dt, length);
    return m_time >= length;
}

// No curve is read during a pause, so the time may run past the length.
bool PrizeSequence::waited(double dt, double length) {
    m_time += dt;
    return m_time >= length;
}

bool PrizeSequence::step(double dt, double gift_head, const CurveTable& c, Random& random, int coin_frames,
                         int day_frames) {
    bool reached_box = false;
    switch (m_stage) {
    case PrizeStage::wait_for_gift:
        if (gift_head >= kGiftPrizeFrame) next(PrizeStage::burst);
        break;
    case PrizeStage::burst: {
        const bool end = timed(dt, kBurstLength);
        burst(m_time / kBurstLength, c);
        if (end) {
            for (int i = 0; i < kTotalPrizes; ++i) {
                PrizeView& p = m_prizes[i];
                p.shine.frame = 0;
                p.shine.wait_lim = kBurstShineWait;
                p.shine.shine_now();
                // The text's height is set here because neither the gather nor the line-up writes
                // it; it then stays until the wind-up.
                p.text_y = column_y(i);
            }
            next(PrizeStage::pause_after_burst);
        }
        break;
    }
    case PrizeStage::pause_after_burst:
        if (waited(dt, kPauseAfterBurst)) next(PrizeStage::gather);
        break;
    case PrizeStage::gather: {
        const bool end = timed(dt, kGatherLength);
        gather(m_time / kGatherLength, c);
        if (end) next(PrizeStage::line_up);
        break;
    }
    case PrizeStage::line_up:
        line_up(dt, c, random);
        // The last prize starts latest and all timers grow by the same dt, so once it is done the
        // others are too.
        if (m_line_done[kTotalPrizes - 1]) next(PrizeStage::pause_after_line);
        break;
    case PrizeStage::pause_after_line:
        if (waited(dt, kPauseAfterLine)) next(PrizeStage::day_leaves);
        break;
    case PrizeStage::day_leaves: {
        const bool end = timed(dt, kDayLeavesLength);
        day_leaves(m_time / kDayLeavesLength, c);
        if (end) next(PrizeStage::pause_after_day);
        break;
    }
    case PrizeStage::pause_after_day:
        if (waited(dt, kPauseAfterDay)) next(PrizeStage::wind_up);
        break;
    case PrizeStage::wind_up: {
        const bool end = timed(dt, kWindUpLength);
        wind_up(m_time / kWindUpLength, c);
        if (end) {
            // Restarting the fade time while reversing the direction makes the dimming begin at
            // its full value and fall. The fade of 400000 ends well within the 1100000 of the
            // flight.
            m_dim_time = 0;
            m_dim_reverse = true;
            next(PrizeStage::into_coin_box);
        }
        break;
    }
    case PrizeStage::into_coin_box: {
        const bool end = timed(dt, kIntoBoxLength);
        into_box(m_time / kIntoBoxLength, c);
        if (end) {
            // True for one step only, since the stage moves on to done at once.
            reached_box = true;
            next(PrizeStage::done);
        }
        break;
    }
    case PrizeStage::done: break;
    }
    // Runs outside the switch because the dimming begins at frame 167, while the stage still waits
    // for frame 185.
    step_depths_and_dim(dt, gift_head, c);
    for (PrizeView& p : m_prizes) p.shine.step(dt, p.is_coin ? coin_frames : day_frames, random);
    return reached_box;
}

void PrizeSequence::burst(double r, const CurveTable& c) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        PrizeView& p = m_prizes[i];
        p.alpha = c.value(curve_prize_burst, "alpha", r);
        p.angle = c.value(curve_prize_burst, "angle", r) * p.largest_angle;
        p.xscale = c.value(curve_prize_burst, "xscale", r) * p.largest_scale;
        p.yscale = c.value(curve_prize_burst, "yscale", r) * p.largest_scale;
        p.x = lerp(offset(i) * kBurstStartStep, offset(i) * kBurstEndStep, c.value(curve_prize_burst, "pos_x", r));
        p.y = lerp(kBurstStartY[i], kBurstEndY[i], c.value(curve_prize_burst, "pos_y", r));
    }
}

void PrizeSequence::gather(double r, const CurveTable& c) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        PrizeView& p = m_prizes[i];
        p.x = lerp(offset(i) * kBurstEndStep, 0, c.value(curve_prize_gather, "pos_x", r));
        p.y = lerp(kBurstEndY[i], column_y(i), c.value(curve_prize_gather, "pos_y", r));
    }
    m_gift_moved = true;
    m_gift_scale = c.value(curve_prize_gift, "scale", r);
    // The distance from the gift's place to half the room's height below the centre. With a height
    // of 1000 and an offset of 100 it is 1000 - 600 = 400, so a curve value of 1 gives a y of 500.
    const double travel = m_layout.room_height - (m_layout.room_height / 2 + m_layout.gift_offset_y);
    m_gift_y = m_layout.gift_offset_y + c.value(curve_prize_gift, "pos_y", r) * travel;
}

void PrizeSequence::line_up(double dt, const CurveTable& c, Random& random) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        if (m_line_done[i]) continue;
        m_line_time[i] += dt;
        // Each timer counts from the start of the stage, delay included: prize 2 begins at 150000
        // and is done at 650000.
        const double start = i * kLineUpStagger;
        if (m_line_time[i] < start) continue;
        const double t = std::min(m_line_time[i] - start, kLineUpLength);
        const double r = t / kLineUpLength;
        PrizeView& p = m_prizes[i];
        p.x = lerp(0, line_icon_x(), c.value(curve_prize_line, "prize_pos_x", r));
        p.text_x = lerp(0, line_text_x(), c.value(curve_prize_line, "text_pos_x", r));
        p.text_alpha = c.value(curve_prize_line, "text_alpha", r);
        p.text_scale = c.value(curve_prize_line, "text_scale", r) * kTextScale;
        if (t >= kLineUpLength) {
            m_line_done[i] = true;
            p.shine.restart(random);
        }
    }
}

void PrizeSequence::day_leaves(double r, const CurveTable& c) {
    PrizeView& p = m_prizes[kDayPrize];
    p.alpha = p.text_alpha = c.value(curve_prize_leave, "alpha", r);
    p.xscale = p.yscale = c.value(curve_prize_leave, "scale", r) * p.largest_scale;
    p.text_scale = c.value(curve_prize_leave, "scale", r) * kTextScale;
}

void PrizeSequence::wind_up(double r, const CurveTable& c) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        // The day prize has already left, and writing its scale would undo the end of day_leaves.
        if (i == kDayPrize) continue;
        PrizeView& p = m_prizes[i];
        const double s = c.value(curve_prize_windup, "scale", r);
        p.xscale = p.yscale = s * p.largest_scale;
        p.text_scale = s * kTextScale;
        const double px = c.value(curve_prize_windup, "pos_x", r) * kWindUpX;
        const double py = c.value(curve_prize_windup, "pos_y", r) * kWindUpY;
        p.x = line_icon_x() + px;
        p.text_x = line_text_x() + px;
        p.y = column_y(i) - py;
        p.text_y = column_y(i) - py;
    }
}

void PrizeSequence::into_box(double r, const CurveTable& c) {
    for (int i = 0; i < kTotalPrizes; ++i) {
        // This stage writes alpha as well, so without the skip the day prize would take part in
        // the flight.
        if (i == kDayPrize) continue;
        PrizeView& p = m_prizes[i];
        p.alpha = c.value(curve_prize_box, "alpha", r);
        p.white_alpha = c.value(curve_prize_box, "white_alpha", r);
        p.shine_alpha = c.value(curve_prize_box, "shine_alpha", r);
        p.xscale = p.yscale = c.value(curve_prize_box, "scale", r) * p.largest_scale;
        const double pos = c.value(curve_prize_box, "pos", r);
        // Starts from the full wind-up shift, 30 up and 15 right, so that the flight joins the
        // wind-up without a jump when those curves end at 1.
        const double from_y = column_y(i) - kWindUpY;
        p.x = lerp(line_icon_x() + kWindUpX, m_layout.coin_box_icon_x, pos);
        p.y = lerp(from_y, m_layout.coin_box_y, pos);
        p.text_x = lerp(line_text_x() + kWindUpX, m_layout.coin_box_icon_x + kBoxTextAfterIcon, pos);
        p.text_y = lerp(from_y, m_layout.coin_box_y, pos);
        p.text_alpha = c.value(curve_prize_box, "text_alpha", r);
        p.text_scale = c.value(curve_prize_box, "text_scale", r) * kTextScale;
    }
}

void PrizeSequence::step_depths_and_dim(double dt, double gift_head, const CurveTable& c) {
    if (gift_head >= kGiftHandsBackFrame) {
        m_depths.left_hand = 3;
        m_depths.right_hand = 2;
    } else if (gift_head >= kGiftDimFrame) {
        m_depths.gift = -101;
        m_depths.left_hand = -100;
        m_depths.right_hand = -102;
        m_dim_on = true;
    }
    if (!m_dim_on) return;
    m_dim_time = std::min(m_dim_time + dt, kDimFade);
    const double t = m_dim_time / kDimFade;
    // Reversing reads the same curve backwards: 100000 into the fade, t is 0.25 and the curve is
    // read at 0.75.
    m_dim_alpha = kDimAlphaMax * c.value(curve_prize_dim, "alpha", m_dim_reverse ? 1 - t : t);
}

} // namespace kl
