/*
 * Computes the animation state of the end-game figures from elapsed time and curves; it draws
 * nothing. Each step moves the sliding elements, then the rows, then the coins, then the earned
 * count, and last the shines. Rows run on fixed delays from the start, while the count waits for
 * the first coin and, when the reward is doubled, sends the coins off a second time. The step's
 * result tells the caller that a coin of that second flight has just left.
 */
#include "dialogs/end_game_reveal.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "engine/curves.hpp"
#include "engine/random.hpp"

namespace kl {

namespace {

// All four waits run from the same start. The last element also finishes last, at about 640000,
// and step_elements relies on that.
constexpr std::array<double, kRevealElements> kElementWait = {140000, 170000, 200000, 200000};
constexpr std::array<double, kRevealElements> kElementLength = {320000, 360000, 400000, 440000};
constexpr double kIconScale = 0.6;
constexpr double kIconAngle = 30;
constexpr double kTitleScale = 1.32;
constexpr double kTrophyScale = 0.56;
constexpr double kTrophyAngle = -18;
constexpr double kBadgeScale = 0.64;
constexpr double kBadgeAngle = -18;
constexpr double kCoinScaleStart = 0.4;
constexpr double kCoinScaleEnd = 0.8;
constexpr double kCoinShineFirst = 1300000;
constexpr double kTrophyShineAfterStart = 250000;
constexpr double kTrophyShineMin = 2000000, kTrophyShineMax = 6000000;
constexpr int kTimeRow = 1;

// Adds dt to a timer held at its length; the ratio of the way done.
double advance(double& time, double dt, double length) {
    time = std::min(time + dt, length);
    // A length of zero counts as finished and avoids a division by zero.
    return length > 0 ? time / length : 1;
}

double trophy_start(int i) {
    // The row index counts twice, so neighbouring trophies start kRowStep + kTrophyRowStep apart,
    // further than the rows themselves.
    return EndGameReveal::kIconStart + i * EndGameReveal::kRowStep + EndGameReveal::kTitleAfterIcon +
           EndGameReveal::kValueAfterTitle + EndGameReveal::kTrophyAfterValue + i * EndGameReveal::kTrophyRowStep;
}

} // namespace

EndGameReveal::EndGameReveal(const RevealSetup& setup) : m_setup(setup) {
    // Elements start fully displaced, so they do not show at their final place while they wait.
    for (int i = 0; i < kRevealElements; ++i) m_element_offset[i] = kElementDisplacement;
    for (int i = 0; i < kRevealRows; ++i) {
        set_value(i, 0);
        RevealRow& row = m_rows[i];
        // The first timed shine is set from the trophy's own start, so a change to the row delays
        // moves both.
        row.trophy_shine.wait_lim = trophy_start(i) + kTrophyShineAfterStart;
        row.trophy_shine.next_min = kTrophyShineMin;
        row.trophy_shine.next_max = kTrophyShineMax;
    }
    for (int i = 0; i < kRevealCoins; ++i) m_coins[i].wait_lim = kFirstCoinWait + i * kCoinGap;
    m_count_end = setup.coin_earnings;
    m_earned_text = plus_number_text(0, setup.right_to_left);
    m_coin_shine.wait_lim = kCoinShineFirst;
}

void EndGameReveal::set_value(int i, std::int64_t value) {
    RevealRow& row = m_rows[i];
    row.value = value;
    // One row holds a time and is formatted as such; the others show the plain number.
    row.value_text = i == kTimeRow ? string_ms_to_game_time(value) : std::to_string(value);
}

bool EndGameReveal::step(double dt, const CurveTable& curves, Random& random) {
    step_elements(dt, curves);
    for (int i = 0; i < kRevealRows; ++i) step_row(i, dt, curves);
    // The coins go before the count, which reads their waits and times. A second flight started by
    // the count therefore begins moving in the next step.
    const bool bounce = step_coins(dt, curves);
    step_count(dt, curves);
    m_coin_shine.step(dt, m_setup.coin_frames, random);
    for (RevealRow& row : m_rows) row.trophy_shine.step(dt, m_setup.trophy_frames, random);
    return bounce;
}

void EndGameReveal::step_elements(double dt, const CurveTable& curves) {
    if (!m_play_element_delay) return;
    for (int i = 0; i < kRevealElements; ++i) {
        m_element_wait[i] += dt;
        if (m_element_wait[i] < kElementWait[i]) continue;
        const double r = advance(m_element_time[i], dt, kElementLength[i]);
        m_element_offset[i] = curves.value(curve_slide_up, "delay", r) * kElementDisplacement;
        // The last element's end stops the stage for all of them. Give another element a later end
        // and it would freeze on its way.
        if (i == kRevealElements - 1 && r >= 1) m_play_element_delay = false;
    }
}

void EndGameReveal::step_row(int i, double dt, const CurveTable& curves) {
    RevealRow& row = m_rows[i];
    row.wait += dt;
    const double icon_start = kIconStart + i * kRowStep;
    const double title_start = icon_start + kTitleAfterIcon;
    const double value_start = title_start + kValueAfterTitle;
    // The stages overlap: each one starts at its own point in the row's wait and keeps its own
    // timer, so a later stage does not wait for an earlier one to finish.
    if (row.wait >= icon_start) {
        const double r = advance(row.icon_time, dt, kIconLength);
        row.icon_scale = curves.value(curve_row_icon, "scale", r) * kIconScale;
        row.icon_angle = curves.value(curve_row_icon, "angle", r) * kIconAngle;
    }
    if (row.wait >= title_start) {
        const double r = advance(row.title_time, dt, kTitleLength);
        row.title_alpha = curves.value(curve_row_title, "alpha", r);
        row.title_scale = curves.value(curve_row_title, "scale", r) * kTitleScale;
        row.title_pos = curves.value(curve_row_title, "pos_x", r);
    }
    if (row.wait >= value_start) {
        const double r = advance(row.value_time, dt, kValueLength);
        row.value_alpha = curves.value(curve_row_value, "alpha", r);
        const std::int64_t end = m_setup.values[i];
        const std::int64_t shown = round_nearest(curves.value(curve_row_value, "value", r) * static_cast<double>(end));
        // Stops a curve that overshoots from showing more than the result: with end 200, a curve
        // value of 1.05 gives 210 and is cut to 200. The two bounds also let a negative end count
        // down from 0.
        const std::int64_t value = std::clamp<std::int64_t>(shown, std::min<std::int64_t>(0, end), std::max<std::int64_t>(0, end));
        // The text is rebuilt only when the shown number changes, or when there is none yet.
        if (value != row.value || row.value_text.empty()) set_value(i, value);
    }
    if (m_setup.records[i] && row.play_trophy_anim && row.wait >= trophy_start(i)) {
        const double r = advance(row.trophy_time, dt, kTrophyLength);
        row.trophy_alpha = curves.value(curve_trophy, "alpha", r);
        row.trophy_angle = curves.value(curve_trophy, "angle", r) * kTrophyAngle;
        row.trophy_scale = curves.value(curve_trophy, "scale", r) * kTrophyScale;
        row.white_trophy_alpha = curves.value(curve_trophy, "white_alpha", r);
        row.badge_alpha = curves.value(curve_record_badge, "alpha", r);
        row.badge_scale = curves.value(curve_record_badge, "scale", r) * kBadgeScale;
        // Kept without kBadgeScale, so the text can be sized apart from the badge.
        row.badge_text_scale_ratio = curves.value(curve_record_badge, "scale", r);
        row.badge_angle = curves.value(curve_record_badge, "angle", r) * kBadgeAngle;
        row.badge_pos_x = curves.value(curve_record_badge, "pos_x", r);
        row.badge_pos_y = curves.value(curve_record_badge, "pos_y", r);
        if (r >= 1) {
            // Once the trophy has landed it shines from frame 0, and clearing the flag keeps this
            // from repeating on later steps.
            row.trophy_shine.frame = 0;
            row.trophy_shine.shine_now();
            row.play_trophy_anim = false;
        }
    }
}

bool EndGameReveal::step_coins(double dt, const CurveTable& curves) {
    if (!m_show_coin_anim || m_coin_stage > 1) return false;
    bool bounce = false;
    const char* y_channel = m_double_channel ? "pos_y_double" : "pos_y";
    for (int i = 0; i < kRevealCoins; ++i) {
        RevealCoin& coin = m_coins[i];
        coin.wait += dt;
        if (coin.wait < coin.wait_lim) continue;
        // The time is still 0 only on a coin's first step in flight, so each coin reports once;
        // coins leaving in the same step give one bounce.
        if (m_coin_stage == 1 && coin.time == 0) bounce = true;
        const double r = advance(coin.time, dt, kCoinFlight);
        coin.alpha = curves.value(curve_coin_flight, "alpha", r);
        coin.scale = kCoinScaleStart + curves.value(curve_coin_flight, "scale", r) * (kCoinScaleEnd - kCoinScaleStart);
        coin.pos_y = curves.value(curve_coin_flight, y_channel, r);
        coin.pos_x = curves.value(curve_coin_flight, "pos_x", r);
        if (r >= 1) {
            // Hidden on landing, whatever the curve's last alpha is.
            coin.alpha = 0;
            // Coins leave in index order with equal flights, so the last one's landing ends the
            // whole flight.
            if (i == kRevealCoins - 1) {
                m_coin_shine.shine_now();
                m_show_coin_anim = false;
            }
        }
    }
    return bounce;
}

void EndGameReveal::step_count(double dt, const CurveTable& curves) {
    // The count starts together with the first coin.
    if (m_coins[0].wait < m_coins[0].wait_lim) return;
    const double r = advance(m_count_time, dt, kCountLength);
    // Linear between start and end: from 0 to 50, half the time shows 25.
    m_earned_value = round_nearest(static_cast<double>(m_count_start) +
                                   r * static_cast<double>(m_count_end - m_count_start));
    m_earned_text = plus_number_text(m_earned_value, m_setup.right_to_left);
    // This timer is not reset for the second flight, so its animation plays once.
    const double dc = advance(m_dc_time, dt, kDealCompletedLength);
    m_dc_text_scale = curves.value(curve_deal_completed, "text_scale", dc);
    m_dc_icon_scale = curves.value(curve_deal_completed, "icon_scale", dc);
    const RevealCoin& last = m_coins[kRevealCoins - 1];
    // The second flight waits until the last coin is past half of its way and the first count has
    // finished.
    if (m_setup.doubling && m_coin_stage < 2 && last.time / kCoinFlight > 0.5 && m_count_time >= kCountLength) {
        next_coin_stage();
    }
}

void EndGameReveal::shine_coin_now(Random& random) {
    m_coin_shine.restart(random);
}

void EndGameReveal::next_coin_stage() {
    ++m_coin_stage;
    m_show_coin_anim = true;
    m_count_time = 0;
    // Counting goes on from the number shown, so it does not jump: with earnings of 50 it runs
    // from 50 to 100. A further stage would start and end at 100 and leave the number still.
    m_count_start = m_earned_value;
    m_count_end = 2 * m_setup.coin_earnings;
    m_double_channel = true;
    for (int i = 0; i < kRevealCoins; ++i) {
        m_coins[i].wait = 0;
        // No first wait this time: coin 0 leaves at once and the others follow kCoinGap apart.
        m_coins[i].wait_lim = i * kCoinGap;
        m_coins[i].time = 0;
    }
}

} // namespace kl
