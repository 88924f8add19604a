// Stand-in until the video buttons are built: the shop's free-coins tile and the themes window's free-coins
// button look like the offers (today's count of the daily five, "+50", "Free Coins"); a tap asks for a
// free-coins video while one is loaded and the day's five are not used up, and only clicks otherwise; they
// show no countdown and no spinner. Delete this file with the real buttons, which define the same two
// functions.
#include <algorithm>
#include <cmath>
#include <string>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "services/rewarded_ads.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "themes/shop_item.hpp"
#include "themes/video_offers.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

namespace names = asset_names;

constexpr int kReward = static_cast<int>(kFreeCoinsReward);
const Colour kGold = make_colour_rgb(255, 214, 64);

// The setting is stored as a real number; the cast drops a fraction, and the result is not limited
// to the day's range here.
int watched_today(Runtime& rt) {
    return static_cast<int>(get_setting_value(rt, SettingKey::SETTING_REWARDEDADS_WATCHED_TODAY).as_real());
}

// Today's count against the daily five, as 2/5.
std::string today_ratio(Runtime& rt) {
    // The clamp applies to the label only: with a limit of 5, a stored count of 7 reads 5/5, while
    // ask_for_video compares the unclamped count.
    const int limit = rewardedads_get_watched_today_limit();
    return std::to_string(std::clamp(watched_today(rt), 0, limit)) + "/" + std::to_string(limit);
}

// Both the tile and the button come through here. If no video is loaded or the count has reached
// the limit, the call ends without a message, and the caller has still handled the tap.
void ask_for_video(Runtime& rt) {
    if (ads_is_rewarded_loaded(rt) && watched_today(rt) < rewardedads_get_watched_today_limit())
        ads_show_rewarded(rt, kRewardStageFreeCoins);
}

class button_shop_video_standin : public shop_item {
public:
    static constexpr double kIconScale = 1.1, kIconX = -25, kIconY = -96;
    static constexpr double kCoinTitleScale = 2.3, kCoinTitleBelowIcon = 102;

    void on_create() override {
        // The base runs first, so the kind, icon and titles set below are not overwritten by its
        // own set-up.
        shop_item::on_create();
        Runtime& r = rt();
        Graphics& g = engine().gfx();
        item_type = kShopItemVideo;
        icon = g.sprite_index(std::string(names::kFreeCoinsIcon));
        icon_scale = icon_scale_og = kIconScale;
        icon_rel_x = kIconX;
        icon_rel_y = icon_rel_y_og = kIconY;
        play_icon_hover_animation = true;
        set_today_text();
        // In a right-to-left language the plus sign goes behind the number, so a reward of 50
        // reads 50+ instead of +50.
        coin_title = lan_is_right_to_left ? std::to_string(kReward) + "+" : "+" + std::to_string(kReward);
        coin_title_font = 8;
        coin_title_scale = kCoinTitleScale;
        coin_title_colour = kGold;
        // The resting place, counted from the tile's centre: -96 + 102 = 6, plus the font's own
        // offset enlarged by the same 2.3 as the text.
        coin_title_y_og = kIconY + kCoinTitleBelowIcon + kCoinTitleScale * get_font_offset_y(coin_title_font);
        coin_title_y = coin_title_y_og;
        shop_item_set_price_text(lan_shop_free_coins(get_language(r)));
    }
    void on_step() override {
        shop_item::on_step();
        // The title rides with the icon: when the icon stands 4 px above its resting place, so
        // does the title. It is worked out from the resting value each step, so the shifts never
        // add up.
        coin_title_y = coin_title_y_og + (icon_rel_y - icon_rel_y_og);
        if (performAction) ask_for_video(rt());
        set_today_text();
    }

private:
    void set_today_text() {
        const int language = get_language(rt());
        const std::string ratio = today_ratio(rt());
        const std::string text = lan_is_right_to_left ? ratio + " " + lan_shop_today(language)
                                                      : lan_shop_today(language) + " " + ratio;
        // Runs every step, so a new count or another language shows while the shop is open; a text
        // the tile already has is not set again.
        if (text != consumable_title) shop_item_set_consumable_title(text);
    }
};

class button_themes_videoad_standin : public themes_videoad_base {
public:
    static constexpr double kIconY = -32, kBoxY = 32, kBoxWidth = 92, kBoxHeight = 40, kBoxAlpha = 0.75;
    static constexpr double kTextScale = 0.75;

    void on_create() override {
        Graphics& g = engine().gfx();
        depth = kDepth;
        icon = g.sprite_index(std::string(names::kThemesIconFreeCoins));
        const double iw = g.sprite_width(icon);
        // The hit box, with 10 px added each way. Both sides follow the icon's width: an icon 80
        // wide gives max(92, 80) + 10 = 102 by 84 + 40 + 10 = 134.
        width = std::max(kBoxWidth, iw) + 10;
        height = 84 + iw / 2 + 10;
        text = today_ratio(rt());
    }
    void on_step() override {
        const Input& in = engine().input();
        Runtime& r = rt();
        const bool inside = std::abs(in.pointer_x() - x) < width / 2 && std::abs(in.pointer_y() - y) < height / 2;
        // A press is taken only on the step it begins. One that starts outside, during a window
        // animation or under a popup stays off, even if the pointer then slides onto the button.
        if (in.pointer_pressed())
            pressed = inside && !is_window_animation_playing(r) && !is_any_popup_window_open(r);
        // Releasing ends the press wherever the pointer is, but acts only inside; sliding off and
        // back before the release still counts.
        if (pressed && in.pointer_released()) {
            pressed = false;
            if (inside) {
                play_sound(r, Sound::click);
                ask_for_video(r);
            }
        }
        // Only the drawing shrinks; the hit test keeps the full width and height, so the edge does
        // not slip away from a held pointer.
        scale = pressed && inside ? 0.92 : 1;
        text = today_ratio(r);
    }
    void on_draw() override {
        Graphics& g = engine().gfx();
        g.draw_sprite_ext(icon, 0, x, y + scale * kIconY, scale, scale, 0, c_white, 1);
        // Offsets and sizes all take the scale, so the button shrinks towards its position. At
        // scale 1 the box runs from 12 to 52 px below it and 46 px to each side.
        draw_tick_box_base(*this, x - scale * kBoxWidth / 2, y + scale * (kBoxY - kBoxHeight / 2), x + scale * kBoxWidth / 2,
                           y + scale * (kBoxY + kBoxHeight / 2), kBoxAlpha);
        const int font = get_number_font();
        draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, 1);
        g.draw_text_transformed(x, y + scale * (kBoxY + kTextScale * get_font_offset_y(font)), text, scale * kTextScale,
                                scale * kTextScale, 0);
        draw_reset_alpha(g);
    }

private:
    int icon = -1;
    std::string text;
    bool pressed = false;
    double scale = 1;
};

} // namespace

// The caller gets a handle to the base type, so the shop lays out and draws this tile like any
// other shop_item.
Handle<shop_item> create_button_shop_video(Runtime& rt, double x, double y) {
    return rt.engine().create<button_shop_video_standin>(x, y, Button_Global::kCloseButtonDepth).as<shop_item>();
}

Handle<themes_videoad_base> create_button_themes_videoad(Runtime& rt, double x, double y) {
    return rt.engine().create<button_themes_videoad_standin>(x, y, themes_videoad_base::kDepth).as<themes_videoad_base>();
}

} // namespace kl
