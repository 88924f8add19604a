#pragma once
// The two controls of the theme preview: the unlock button, which buys the theme with coins (green while
// the coins suffice, grey and dull otherwise), and the close button. A purchase takes the price and adds
// the theme to the unlock list in one commit of the save file, marks the theme's tile owned and starts the
// unlock show; it selects nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/dialog_common.hpp"
#include "engine/instance.hpp"
#include "ui/button_global.hpp"

namespace kl {

class Runtime;

// The press feedback of the preview's buttons: no tilt, no long press, a hit box that does not scale.
class button_theme_preview_generic : public Instance {
public:
    enum Stage { anim_stage_idle = 0, anim_stage_press_on_button = 1, anim_stage_press_off_button = 2, anim_stage_release = 3 };

    void on_create() override;
    void on_step() override;

    // Switches between the enabled and the disabled feedback curves.
    void set_feedback_enabled(bool enabled);
    bool is_inside(double px, double py) const;

    bool pressed = false, on_button = false, on_button_prev = false, performAction = false;
    double og_scale = 1;
    int anim_stage = anim_stage_idle;
    std::int64_t press_anim_time = 0, release_anim_time = 0;
    std::int64_t press_anim_time_lim = 100000, release_anim_time_lim = 280000;
    CurveRef _channel_down_current{26, "down"}, _channel_up_press_current{26, "up"}, _channel_up_release_current{20, "up"};
    double width = 500, height = 0;
    double shadow_offset = 4;
    double button_width = 0, button_height = 0;
};

class button_theme_preview_unlock : public button_theme_preview_generic {
public:
    static constexpr double kMinWidth = 550, kSidePadding = 100, kHeightMargin = 40;
    static constexpr double kPriceScale = 1.6, kCoinScale = 0.6, kEmblemScale = 0.95;
    static constexpr double kEmblemOverlap = 80, kCoinGap = 15, kGroupShift = 18, kEmblemRaise = 36, kLift = 4;
    static constexpr std::int64_t kPulseWaitUs = 4000000, kPulseUs = 800000;
    static constexpr std::int64_t kEmblemWaitUs = 1800000;
    static constexpr int kPulseCurve = 59; // "scale"

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Sets the button up for a theme: price, affordability, art, feedback curves and layout.
    void button_theme_preview_unlock_prepare(std::string_view id);

    std::string theme_id;
    int price = 0;
    bool affordable_bool = false;
    int button_sprite = -1, coin_sprite = -1, unlock_anim_sprite = -1;
    std::string price_text;
    double title_x = 0, title_y = 0, coin_x = 0, coin_y = 0, emblem_x = 0, emblem_y = 0;
    std::int64_t button_anim_time = 0, button_anim_wait_time = 0;
    ShineTimer coin_shine;
    double unlock_anim_sprite_frame = 0;
    std::int64_t unlock_anim_sprite_wait = 1500000;

private:
    void step_pulse(std::int64_t dt);
    void step_idle_art(std::int64_t dt);
};

class button_theme_preview_close : public Button_Global {
public:
    void on_create() override;
    void on_step() override;
};

// The purchase of the unlock button: with enough coins, the price is taken (unless the theme is owned
// already) and the theme joins the unlock list in the same commit, then its tiles are marked owned, the
// unlock show starts and the unlock sound plays. False, with nothing changed, when the coins fall short
// or the stored unlock list cannot be read.
bool theme_preview_purchase(Runtime& rt, std::string_view theme_id);

} // namespace kl
