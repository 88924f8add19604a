#pragma once
// The results reveal of the end windows over their first seconds, as plain values advanced by the
// window's step time: the four elements rise into place, each results row unfolds (icon, title, value
// counting up), record rows get a trophy and a "HIGHSCORE" badge, a wave of eight coins flies into the
// coin box while the count rises, and on the end-game window a doubling wave follows. Positions are
// given as curve values (0..1 of the way); the window turns them into places.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/dialog_common.hpp"

namespace kl {

class CurveTable;
class Random;

inline constexpr int kRevealRows = 3;     // score, time, moves
inline constexpr int kRevealElements = 4; // results box, coin box, New Deal, Replay Deal
inline constexpr int kRevealCoins = 8;
inline constexpr double kElementDisplacement = 200;

struct RevealSetup {
    std::array<std::int64_t, kRevealRows> values{}; // points, time in microseconds, moves
    std::array<bool, kRevealRows> records{};        // new best score, time, fewest moves
    std::int64_t coin_earnings = 0;                 // one share; the doubling wave counts to twice it
    bool doubling = true;                           // false: one wave, the count stops at the earnings
    bool right_to_left = false;                     // the count reads "N+"
    int coin_frames = 1;
    int trophy_frames = 1;
};

struct RevealRow {
    double wait = 0;
    double icon_time = 0, title_time = 0, value_time = 0, trophy_time = 0;
    bool play_trophy_anim = true;
    double icon_scale = 0.6, icon_angle = 0;
    double title_alpha = 0, title_scale = 0, title_pos = 0; // title_pos: 0 at the start of its slide, 1 at its end
    double value_alpha = 0;
    std::int64_t value = 0;
    std::string value_text;
    double trophy_alpha = 0, trophy_angle = 0, trophy_scale = 0, white_trophy_alpha = 0;
    double badge_alpha = 0, badge_scale = 0, badge_text_scale_ratio = 0, badge_angle = 0;
    double badge_pos_x = 0, badge_pos_y = 0; // curve values: 16 px right, 50 px up at 1
    ShineTimer trophy_shine;
};

struct RevealCoin {
    double wait = 0, wait_lim = 0, time = 0;
    double alpha = 0, scale = 0;
    double pos_x = 0, pos_y = 0; // 0 at the wave's start point, 1 at the coin icon
};

class EndGameReveal {
public:
    // Times of the reveal, in microseconds from the window's creation.
    static constexpr double kIconStart = 320000, kRowStep = 120000, kTitleAfterIcon = 250000,
                            kValueAfterTitle = 200000, kTrophyAfterValue = 1200000, kTrophyRowStep = 100000;
    static constexpr double kIconLength = 500000, kTitleLength = 320000, kValueLength = 750000,
                            kTrophyLength = 1300000;
    static constexpr double kCoinFlight = 300000, kCountLength = 1600000, kDealCompletedLength = 800000;
    static constexpr double kCoinGap = (1600000.0 - (300000.0 + 100000.0)) / 7;
    static constexpr double kFirstCoinWait = 1970000 + 750000 + 400000; // 3.12 s

    explicit EndGameReveal(const RevealSetup& setup);

    // One step of dt microseconds. Returns true when a coin of the doubling wave left the badge in this
    // step, so that the badge bounces.
    bool step(double dt, const CurveTable& curves, Random& random);

    double element_offset(int i) const { return m_element_offset[static_cast<std::size_t>(i)]; }
    bool elements_rising() const { return m_play_element_delay; }
    const RevealRow& row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }
    const RevealCoin& coin(int i) const { return m_coins[static_cast<std::size_t>(i)]; }
    int coin_stage() const { return m_coin_stage; }
    bool show_coin_anim() const { return m_show_coin_anim; }
    bool doubling_wave() const { return m_setup.doubling && m_coin_stage == 1; }
    std::int64_t earned_coins_value() const { return m_earned_value; }
    const std::string& earned_coins_text() const { return m_earned_text; }
    double deal_completed_text_scale() const { return m_dc_text_scale; }
    double deal_completed_icon_scale() const { return m_dc_icon_scale; }
    const ShineTimer& coin_shine() const { return m_coin_shine; }
    // The coin icon shines at once (the challenge prizes reaching the coin box).
    void shine_coin_now(Random& random);
    const RevealSetup& setup() const { return m_setup; }

private:
    void step_elements(double dt, const CurveTable& curves);
    void step_row(int i, double dt, const CurveTable& curves);
    bool step_coins(double dt, const CurveTable& curves);
    void step_count(double dt, const CurveTable& curves);
    void next_coin_stage();
    void set_value(int i, std::int64_t value);

    RevealSetup m_setup;
    bool m_play_element_delay = true;
    std::array<double, kRevealElements> m_element_wait{}, m_element_time{}, m_element_offset{};
    std::array<RevealRow, kRevealRows> m_rows{};
    std::array<RevealCoin, kRevealCoins> m_coins{};
    int m_coin_stage = 0;
    bool m_show_coin_anim = true;
    bool m_double_channel = false;
    std::int64_t m_count_start = 0, m_count_end = 0, m_earned_value = 0;
    double m_count_time = 0;
    std::string m_earned_text;
    double m_dc_time = 0, m_dc_text_scale = 1, m_dc_icon_scale = 1;
    ShineTimer m_coin_shine;
};

} // namespace kl
