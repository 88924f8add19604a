#pragma once
// The base of the shop window's tiles: a 402 x 445 tile with a plate, an icon that may bob, a sticker
// with a short title, a large coin title and an action button across its bottom edge that shows a text or,
// while the text is missing, a turning spinner. It follows its own press and tells its child through a
// one-step flag that it was tapped; the shop window lays it out, scrolls it, cancels its press when the
// list scrolls, and draws it (draw_shop_item).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/instance.hpp"
#include "ui/button_global.hpp"

namespace kl {

class Graphics;
class Runtime;

// Tile kinds; the free-coins video offer is the only one.
inline constexpr int kShopItemVideo = 3;

class shop_item : public Instance {
public:
    static constexpr double kWidth = 402, kHeight = 445;
    static constexpr double kStickerY = 85;           // below the centre
    static constexpr double kStickerTextMargin = 12;
    static constexpr double kPriceTextMargin = 40;
    static constexpr double kIconDamping = 0.5;
    static constexpr double kBobStep = 1.0 / 300, kBobAmplitude = 8;
    static constexpr double kSpinnerStep = 5, kSpinnerAlpha = 0.9, kSpinnerLift = 5;
    static constexpr double kButtonTextLift = 4;      // the button's shadow offset
    static constexpr std::int64_t kEnabledPressUs = 100000, kEnabledReleaseUs = 280000;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    // The button's text (none: the spinner), shrunk to the tile less 40 px.
    void shop_item_set_price_text(std::optional<std::string> text);
    // The sticker's title; its scale only ever shrinks.
    void shop_item_set_consumable_title(const std::string& text);
    // Switches between the enabled and the disabled press feedback.
    void set_press_feedback_enabled(bool enabled);
    // Drops the press, as the list does when it starts to scroll.
    void cancel_press();
    bool is_inside(double px, double py) const;

    int item_type = kShopItemVideo;
    double width = kWidth, height = kHeight;
    bool lan_is_right_to_left = false;
    int background = -1, icon = -1, sticker = -1, button_sprite = -1, spinner = -1;
    double icon_scale = 1, icon_scale_og = 1;
    double icon_rel_x = 0, icon_rel_y = 0, icon_rel_y_og = 0;
    bool play_icon_hover_animation = false;
    double bob_counter = 0;
    std::string consumable_title;
    double consumable_title_scale = 1;
    int consumable_title_font = 4;
    double consumable_title_x = 0, consumable_title_y = 0;
    std::string coin_title;
    double coin_title_scale = 1;
    int coin_title_font = 8;
    Colour coin_title_colour = c_white;
    double coin_title_x = 0, coin_title_y = 0, coin_title_y_og = 0;
    Colour coin_title_shadow_colour = c_black;
    double coin_title_shadow_alpha = 0.8, coin_title_shadow_y = 10;
    std::optional<std::string> price_text;
    double price_scale = 1;
    int button_font = 4;
    double price_text_x = 0, price_text_y = 0;
    double spinner_angle = 0;

    bool pressed = false, on_button = false, performAction = false;
    enum Stage { anim_idle = 0, anim_press_on = 1, anim_press_off = 2, anim_release = 3 };
    int anim_stage = anim_idle;
    std::int64_t press_time = kEnabledPressUs, release_time = kEnabledReleaseUs;
    std::int64_t press_time_lim = kEnabledPressUs, release_time_lim = kEnabledReleaseUs;
    CurveRef channel_down{26, "down"}, channel_up_press{26, "up"}, channel_up_release{20, "up"};

    // The button's centre below the tile's centre, from its art.
    double button_centre_y() const;

private:
    void step_pointer();
    void step_animation(std::int64_t dt);
};

// Draws the tile with its centre at (bx, by) of the current target, at the tile's scale and the opacity.
void draw_shop_item(Runtime& rt, const shop_item& tile, double bx, double by, double alpha);

} // namespace kl
