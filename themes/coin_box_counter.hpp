#pragma once
// The coin box of the themes window's header and of the shop window: it shows the coin total, counts to
// every new total over 1 s while six coins rise one after another from its coin, and lets its coin shine
// now and then. A plain value the window steps and draws; places are relative to the box's centre.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/dialog_common.hpp"

namespace kl {

class CurveTable;
class Graphics;
class Instance;
class Random;

// Where the coin and the text sit in the box, and how wide the box is, for one text.
struct CoinBoxLayout {
    double coin_x = 0, text_x = 0, box_width = 0;
};

// The coin, a gap, then the text, centred as a group; the box is the group plus its padding.
CoinBoxLayout coin_box_layout(double text_width, double coin_width, double gap, double padding);

struct RisingCoin {
    double y = 0, alpha = 0, scale = 0; // y from the coin's centre, upwards negative
};

class CoinBoxCounter {
public:
    static constexpr int kRisingCoins = 6;
    static constexpr double kCountUs = 1000000;
    static constexpr double kRiseUs = 300000;
    // The six rises fill 1.2 s less their own 0.3 s and a last 0.1 s, one after another.
    static constexpr double kRiseStaggerUs = (1200000.0 - (kRiseUs + 100000.0)) / (kRisingCoins - 1);
    static constexpr double kRiseHeight = 100;
    static constexpr double kFirstShineUs = 1300000;

    struct Style {
        double gap = 16, padding = 40;
        double text_scale = 1.05, coin_scale = 0.45;
    };
    // Width of a text in the number font at scale 1.
    using Measure = std::function<double(const std::string&)>;

    CoinBoxCounter() = default;
    CoinBoxCounter(Style style, Measure measure, double coin_art_width, std::int64_t total);

    // One step: a total that differs from the one shown starts a count and a rise once both have ended.
    void step(double dt, std::int64_t total, const CurveTable& curves, Random& random, int coin_frames);

    std::int64_t value() const { return m_value; }
    const std::string& text() const { return m_text; }
    const CoinBoxLayout& layout() const { return m_layout; }
    bool counting() const { return m_counting; }
    bool rising() const { return m_rising; }
    const std::array<RisingCoin, kRisingCoins>& rising_coins() const { return m_coins; }
    int shine_frame(int coin_frames) const { return m_shine.draw_frame(coin_frames); }
    const Style& style() const { return m_style; }

private:
    CoinBoxLayout layout_for(const std::string& text) const;
    void step_count(double dt, const CurveTable& curves);
    void step_rise(double dt, const CurveTable& curves);

    Style m_style;
    Measure m_measure;
    double m_coin_width = 0;
    std::int64_t m_value = 0;
    std::string m_text;
    CoinBoxLayout m_layout, m_from, m_to;
    bool m_counting = false, m_rising = false;
    std::int64_t m_count_start = 0, m_count_end = 0;
    double m_count_time = 0, m_rise_time = 0;
    std::array<RisingCoin, kRisingCoins> m_coins{};
    ShineTimer m_shine;
};

// Widths of texts in the number font, for a counter.
CoinBoxCounter::Measure number_font_measure(Graphics& g);

// Draws the box centred on (cx, cy) at box_alpha, the total, the shining coin and the rising coins, all
// times alpha, in the caller's blend colour.
void draw_coin_box_counter(const Instance& self, const CoinBoxCounter& coins, double cx, double cy, double box_height,
                           double box_alpha, double alpha);

} // namespace kl
