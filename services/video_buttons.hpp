#pragma once
// The free-coins video buttons: the shop's tile (button_shop_video, a shop tile) and the themes window's
// button (button_themes_videoad, a control of its own in the header). Each shows today's count of the
// daily five, a spinner while no video is loaded, and at the limit the countdown to midnight; a tap when
// ready shows a video, whose reward raises the coin total the windows' coin boxes count up to. Their
// windows make them with create_button_shop_video and create_button_themes_videoad (themes/video_offers.hpp).
#include <cstdint>
#include <optional>
#include <string>

#include "services/free_coins_offer.hpp"
#include "themes/shop_item.hpp"
#include "themes/video_offers.hpp"
#include "themes/window_parts.hpp"

namespace kl {

class button_shop_video : public shop_item {
public:
    static constexpr double kIconScale = 1.1, kIconX = -25, kIconY = -96;
    static constexpr double kCoinTitleScale = 2.3, kCoinTitleBelowIcon = 102;

    void on_create() override;
    void on_step() override;

    // The sticker's today text from the offer's count.
    void set_shop_today_text();
    const FreeCoinsOffer& offer() const { return *m_offer; }

private:
    std::optional<FreeCoinsOffer> m_offer;
};

class button_themes_videoad : public themes_videoad_base {
public:
    static constexpr double kIconY = -32, kBoxY = 32, kBoxHeight = 40, kBoxAlpha = 0.75;
    static constexpr double kBoxWidth = 92, kLimitBoxWidth = 120, kCountdownMargin = 8;
    static constexpr double kRatioScale = 0.75, kSpinnerScale = 0.5, kSpinnerStep = 5;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Sets the text to today's ratio.
    void set_themes_rewarded_today_text();
    const FreeCoinsOffer& offer() const { return *m_offer; }

    bool free_coins_ads_limit_reached = false;
    std::optional<std::string> text; // none: the spinner shows
    double text_scale = kRatioScale;
    double countdown_scale = 1;
    double box_width = kBoxWidth;
    double spinner_angle = 0;
    double press_scale = 1;
    bool pressed = false, on_button = false, performAction = false;

private:
    void step_press();
    void step_feedback(std::int64_t dt);

    std::optional<FreeCoinsOffer> m_offer;
    int m_icon = -1, m_spinner = -1;
    PressFeedbackSet m_feedback;
    enum class Stage { idle, press_on, press_off, release } m_stage = Stage::idle;
    std::int64_t m_stage_time = 0;
};

} // namespace kl
