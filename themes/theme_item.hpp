#pragma once
// One theme of the catalogue in the themes window: a fan of three of its face cards (the deck), one card
// back, and its background as the face of the tile. On an owned theme the three parts are three targets,
// each making that part of this theme the table's choice; on a locked theme the whole tile is one target
// that opens the theme's preview. A theme that becomes owned while its tile shows plays a short motion of
// each part into its owned look. The tile draws nothing itself: the themes window draws it into its list
// (draw_theme_item).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_common.hpp"
#include "engine/instance.hpp"

namespace kl {

class Graphics;
class Runtime;
class window_themes;

// A target of a press: a part of an owned tile, or the whole of a locked one.
enum class ThemeTarget { deck = 0, cardback = 1, background = 2, whole = 3 };
inline constexpr int kThemeParts = 3; // deck, card back, background
inline constexpr int kFanCards = 3;   // king, queen, jack

// Stages of a target's feedback; the card back and the background run their unlock motion in the same
// field.
enum ThemeItemStage : int {
    anim_stage_idle = 0,
    anim_stage_press_on_button = 1,
    anim_stage_press_off_button = 2,
    anim_stage_release = 3,
    anim_stage_unlock = 4,
};
enum ThemeSelectionStage : int { selected_anim_stage_idle = 0, selected_anim_stage_move = 1 };

// Curves of the tile (their shapes are art).
enum ThemeItemCurve : int {
    curve_tile_press = 150,         // "down", "up"
    curve_tile_release = 151,       // "up"
    curve_part_unlock = 152,        // "pos", "scale", "angle", "finger_alpha", "finger_scale", "finger_angle"
    curve_background_unlock = 153,  // "bg_scale", "price_alpha", "finger_alpha", "finger_scale", "finger_angle"
    curve_selection = 154,          // "deck_y"
};

class theme_item : public Instance {
public:
    static constexpr double kBorderStroke = 5;      // the border reaches this far beside the plate
    static constexpr double kBorderBelow = 10;      // and this far below it
    static constexpr double kHeightShare = 0.75;    // of the width
    static constexpr double kMaxScaleShare = 1.05;  // owned cards are this much larger
    static constexpr double kOwnedLift = 15, kOwnedSpread = 20, kOwnedTilt = 10;
    static constexpr double kDeckRelYShare = 4.2;   // the cards stand (height / 2) / 4.2 above the centre
    static constexpr std::int64_t kPressUs = 100000, kReleaseUs = 280000, kUnlockUs = 320000;
    static constexpr std::int64_t kSelectionLoopUs = 3000000;
    static constexpr double kSelectedBob = 15, kSelectedSwell = 0.047;
    static constexpr double kPriceTextScale = 1.2, kPriceCoinScale = 0.45, kPriceGap = 16, kPricePadding = 50;
    static constexpr double kPriceBoxAlpha = 0.62;
    static constexpr double kFingerBaseScale = 0.75, kFingerAngleMax = 10;
    static constexpr double kFingerInsetX = 10, kFingerInsetY = 8;
    static constexpr double kShadowX = 4, kShadowY = 5, kShadowMargin = 9, kShadowAlpha = 0.36;
    static constexpr double kBackShadowY = 4; // a card on a card back darkens the back from its top edge + 4

    void on_step() override;
    void on_draw() override {}

    // Looks the theme up and lays the tile out for the window's tile width (at the tile's position).
    void setup(std::string_view id, window_themes& window);

    // Drops the press, as the list does when it starts to scroll: the pressed target springs back.
    void cancel_press();
    // The target under a point, by the tile's rules; none when the point hits nothing.
    std::optional<ThemeTarget> target_at(double px, double py) const;
    bool is_on_target(ThemeTarget target, double px, double py) const;

    // The becoming-owned motions: one fan card (0 king, 1 queen, 2 jack), the card back, the background,
    // or all five at once.
    void start_deck_card_unlock(int card);
    void start_cardback_unlock();
    void start_background_unlock();
    void start_all_unlock_motions();
    bool unlock_motion_running(ThemeTarget target) const;

    // Makes this tile's part the current choice (the table is re-skinned at once).
    void select_part(ThemeTarget part);
    bool part_selected(ThemeTarget part) const;

    Handle<window_themes> window;
    std::string theme_id;
    int deck_sprite = -1, cardback_sprite = -1, background_sprite = -1;
    // What the tile draws: small sheets of the deck's court cards and of the background's middle.
    int tile_deck_sprite = -1, tile_background_sprite = -1;
    bool unlocked = false;
    int theme_price = 0;
    std::string price_text;
    bool deck_selected = false, cardback_selected = false, background_selected = false;
    std::array<int, kFanCards> deck_card_index{};
    int king_index = 0, queen_index = 0, jack_index = 0;
    double left_hand_coeff = 1;

    // Layout, relative to the tile's centre.
    double width = 0, height = 0;
    double card_w = 0, card_h = 0, deck_card_offset_hor = 0;
    double card_margin = 0, deck_scale_coeff = 1;
    double deck_scale_min = 1, deck_scale_max = 1, deck_angle_min = 0, deck_angle_max = 0;
    double deck_rel_x_min = 0, deck_rel_x_max = 0, deck_rel_y_min = 0, deck_rel_y_max = 0;
    double cardback_scale_min = 1, cardback_scale_max = 1, cardback_angle_min = 0, cardback_angle_max = 0;
    double cardback_rel_x_min = 0, cardback_rel_x_max = 0, cardback_rel_y_min = 0, cardback_rel_y_max = 0;
    double deck_rel_x = 0, deck_rel_y = 0, deck_scale = 1, deck_angle = 0;
    double cardback_rel_x = 0, cardback_rel_y = 0, cardback_scale = 1, cardback_angle = 0;
    double bg_draw_x_start = 0, bg_draw_y_start = 0;

    // The price box of a locked tile.
    int coin_sprite = -1;
    double price_box_width = 0, price_box_height = 0, price_box_y = 0;
    double price_text_x = 0, price_text_y = 0, price_coin_x = 0, price_coin_y = 0;

    // The pointing hands: deck, card back, background.
    struct Finger {
        double alpha = 0, scale = 0, angle = 0;
        double start_scale = 0, end_scale = 0;
        double x = 0, y = 0;
    };
    std::array<Finger, kThemeParts> fingers{};

    // The press.
    std::optional<ThemeTarget> item_pressed; // none with `pressed`: the whole tile
    bool pressed = false, on_button = false, on_button_prev = false;
    struct Feedback {
        int stage = anim_stage_idle;
        std::int64_t press_time = kPressUs, release_time = kReleaseUs;
    };
    std::array<Feedback, 4> feedback{}; // by ThemeTarget
    double background_scale = 1;
    double price_alpha = 0;

    // The becoming-owned motions.
    std::array<int, kFanCards> anim_stage_deck_unlock{};
    std::array<std::int64_t, kFanCards> deck_unlock_anim_time{};
    std::array<double, kFanCards> deck_unlock_rel_x{}, deck_unlock_rel_y{}, deck_unlock_rel_scale{}, deck_unlock_angle{};
    std::int64_t cardback_unlock_anim_time = 0, background_unlock_anim_time = 0;

    // The selection animations: the fan's three bobs, the card back's bob, the background's swell.
    std::array<int, kThemeParts> selected_stage{};
    std::array<std::int64_t, kFanCards> selected_time_deck{};
    std::int64_t selected_time_cardback = 0, selected_time_background = 0;
    std::array<double, kFanCards> selected_deck_rel_y{};
    double selected_cardback_rel_y = 0, selected_background_rel_scale = 0;

    ShineTimer coin_shine;

private:
    Feedback& feedback_of(ThemeTarget target) { return feedback[static_cast<std::size_t>(target)]; }
    void step_pointer();
    void release_on_target(ThemeTarget target);
    void step_feedback(ThemeTarget target, std::int64_t dt);
    void step_deck_unlocks(std::int64_t dt);
    void step_cardback_unlock(std::int64_t dt);
    void step_background_unlock(std::int64_t dt);
    void step_selection(std::int64_t dt);
    void set_finger_from_curve(int part, int curve, double r);
    void set_owned_look(bool owned);
    void start_selection(ThemeTarget part);
    void stop_selection(ThemeTarget part);
    void lay_out_fingers(Graphics& g);
    void lay_out_price_box(Graphics& g);
};

// Creates a tile for a theme of the catalogue at the window's centre; the window places it.
Handle<theme_item> create_theme_item(Runtime& rt, std::string_view theme_id, window_themes& window);

// Themes that a cloud merge made owned: each of their tiles still locked on an open themes window plays
// its five motions into its owned look at once; no coins, sound or achievement, and the selection stays.
// Nothing without an engine.
void theme_items_mark_owned(Runtime& rt, const std::vector<std::string>& theme_ids);

// Draws the tile with its centre at (bx, by) of the current target (its picture in the themes window).
void draw_theme_item(Runtime& rt, const theme_item& tile, const window_themes& window, double bx, double by);
// Every value draw_theme_item reads of the tile and the window: two equal looks draw the same picture.
std::vector<double> theme_item_look(const theme_item& tile, const window_themes& window);
// How far a tile's picture may reach beyond its box (the glow, the spread and tilted fan, the border).
inline constexpr double kThemeItemReachX = 53, kThemeItemReachY = 50;

// Stretched theme art: image 0 of the art over the rectangle, at the opacity, in white.
void draw_theme_item_bg(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_theme_item_bg_border(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_theme_item_bg_border_glow(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_theme_item_preview_bg(Graphics& g, double x1, double y1, double x2, double y2, double alpha);
void draw_theme_preview_border(Graphics& g, double x1, double y1, double x2, double y2, double alpha);

} // namespace kl
