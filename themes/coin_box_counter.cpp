/*
 * Turns a change of the coin total into two animations that start together: a count that moves the
 * number and the box's layout, and a staggered rise of coins. When both are idle, step() fixes the
 * start and end values; step_count and step_rise then advance them along curves, and drawing only
 * reads the result. Texts are measured at construction and at the start of a count, and the layout
 * between those two widths is interpolated. A total that changes in the meantime waits until both
 * animations have ended.
 */
#include "themes/coin_box_counter.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "engine/curves.hpp"
#include "engine/engine.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {

constexpr int kCountCurve = 58;  // "coin"
constexpr int kRiseCurve = 60;   // "alpha", "scale", "pos_y"

} // namespace

// Example: text 100, coin 50, gap 16, padding 40 make a group of 166, so the coin's centre is at
// -58, the text's at 33 and the box is 206 wide.
CoinBoxLayout coin_box_layout(double text_width, double coin_width, double gap, double padding) {
    const double content = text_width + gap + coin_width;
    return {-content / 2 + coin_width / 2, content / 2 - text_width / 2, content + padding};
}

CoinBoxCounter::CoinBoxCounter(Style style, Measure measure, double coin_art_width, std::int64_t total)
    : m_style(style), m_measure(std::move(measure)), m_coin_width(style.coin_scale * coin_art_width), m_value(total),
      m_text(std::to_string(total)) {
    m_layout = layout_for(m_text);
    m_shine.wait_lim = kFirstShineUs;
}

CoinBoxLayout CoinBoxCounter::layout_for(const std::string& text) const {
    // A default-built counter has no measure, and calling an empty std::function would throw, so
    // its text counts as 0 wide.
    const double width = m_measure ? m_style.text_scale * m_measure(text) : 0;
    return coin_box_layout(width, m_coin_width, m_style.gap, m_style.padding);
}

void CoinBoxCounter::step(double dt, std::int64_t total, const CurveTable& curves, Random& random, int coin_frames) {
    m_shine.step(dt, coin_frames, random);
    // Waits for both flags because the rise outlasts the count: the last coin starts at 5 * 160000
    // and ends at 1100000 us, the count at 1000000.
    if (!m_counting && !m_rising && total != m_value) {
        m_counting = m_rising = true;
        m_count_start = m_value;
        m_count_end = total;
        m_count_time = m_rise_time = 0;
        m_from = m_layout;
        m_to = layout_for(std::to_string(total));
    }
    if (m_counting) step_count(dt, curves);
    if (m_rising) step_rise(dt, curves);
}

void CoinBoxCounter::step_count(double dt, const CurveTable& curves) {
    m_count_time = std::min(m_count_time + dt, kCountUs);
    const double v = curves.value(kCountCurve, "coin", m_count_time / kCountUs);
    const auto lerp = [v](double a, double b) { return a + v * (b - a); };
    m_value = round_nearest(lerp(static_cast<double>(m_count_start), static_cast<double>(m_count_end)));
    m_layout = {lerp(m_from.coin_x, m_to.coin_x), lerp(m_from.text_x, m_to.text_x),
                lerp(m_from.box_width, m_to.box_width)};
    if (m_count_time >= kCountUs) {
        m_counting = false;
        // The end is set from the integers and the measured layout, so it is exact whatever the
        // curve gives at 1 and whatever the conversion to double rounds.
        m_value = m_count_end;
        m_layout = m_to;
    }
    m_text = std::to_string(m_value);
}

// Each coin runs the same curves, shifted by its index. Coin 2 starts at 320000 us, so at 470000
// us its t is 0.5.
void CoinBoxCounter::step_rise(double dt, const CurveTable& curves) {
    m_rise_time += dt;
    for (int k = 0; k < kRisingCoins; ++k) {
        RisingCoin& coin = m_coins[static_cast<std::size_t>(k)];
        const double t = std::clamp((m_rise_time - k * kRiseStaggerUs) / kRiseUs, 0.0, 1.0);
        const bool ended = m_rise_time >= k * kRiseStaggerUs + kRiseUs;
        // Forced to 0 before the start and after the end, whatever the curve holds there; drawing
        // skips such coins.
        coin.alpha = t <= 0 || ended ? 0 : curves.value(kRiseCurve, "alpha", t);
        coin.scale = m_style.coin_scale * curves.value(kRiseCurve, "scale", t);
        coin.y = -kRiseHeight * curves.value(kRiseCurve, "pos_y", t);
    }
    // The same moment at which the last coin's alpha was set to 0 above, so no coin stays visible
    // once the stepping stops.
    if (m_rise_time >= (kRisingCoins - 1) * kRiseStaggerUs + kRiseUs) m_rising = false;
}

CoinBoxCounter::Measure number_font_measure(Graphics& g) {
    // Holds a reference, so the Graphics must outlive each counter that keeps this function. Every
    // call leaves the number font as the current one.
    return [&g](const std::string& text) {
        g.set_font(get_number_font());
        return g.string_width(text);
    };
}

void draw_coin_box_counter(const Instance& self, const CoinBoxCounter& coins, double cx, double cy, double box_height,
                           double box_alpha, double alpha) {
    Graphics& g = self.engine().gfx();
    const CoinBoxLayout& l = coins.layout();
    const CoinBoxCounter::Style& st = coins.style();
    draw_newgame_coin_box(self, cx - l.box_width / 2, cy - box_height / 2, cx + l.box_width / 2, cy + box_height / 2,
                          box_alpha * alpha);
    const int font = get_number_font();
    draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, alpha);
    g.draw_text_transformed(cx + l.text_x, cy + st.text_scale * get_font_offset_y(font), coins.text(), st.text_scale,
                            st.text_scale, 0);
    const int coin = g.sprite_index(std::string(asset_names::kDialogCoin));
    g.draw_sprite_ext(coin, coins.shine_frame(g.sprite_frames(coin)), cx + l.coin_x, cy, st.coin_scale, st.coin_scale,
                      0, c_white, alpha);
    for (const RisingCoin& rc : coins.rising_coins())
        if (rc.alpha > 0)
            g.draw_sprite_ext(coin, 0, cx + l.coin_x, cy + rc.y, rc.scale, rc.scale, 0, c_white, rc.alpha * alpha);
    draw_reset_alpha(g);
}

} // namespace kl
