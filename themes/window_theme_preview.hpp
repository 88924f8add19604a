#pragma once
// The preview of a theme the player does not own: it grows out of the theme's tile to the middle of the
// screen and shows the theme at work on a small table (its background filling the window, a deal in its
// deck, card back and empty-pile marks, with the tile's own king, queen and jack face up), with the unlock
// button that buys it and a close button that shrinks it back into its tile (also the back key). After a
// purchase the unlock show takes its cards out, fades the rest and removes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/handle.hpp"
#include "ui/global_window.hpp"
#include "ui/window_animation.hpp"

namespace kl {

class Graphics;
class Runtime;

class window_theme_preview : public global_window {
public:
    static constexpr int kDepth = -800, kBackdropDepth = -790, kButtonDepth = -810;
    static constexpr int kLanes = 7, kRows = 7, kFoundations = 4, kFanCards = 3;
    static constexpr double kCardSeparation = 8;   // between lanes and between foundations
    static constexpr double kFoundationGap = 100;  // between the foundation row and the lanes
    static constexpr double kTableMargin = 6;      // inside the inner stroke
    static constexpr double kFanStep = 0.4;        // of a card's width
    static constexpr double kInnerStrokeAlpha = 0.75;
    // Where the board and the unlock button go, by orientation (see window_theme_preview.cpp).
    static constexpr double kPortraitBoardShare = 1.9;      // board centre 1.9 lane boxes below the top
    static constexpr double kPortraitUnlockAboveBottom = 500;
    static constexpr double kLandscapeBoardGap = 12;        // below the title band
    static constexpr double kCloseInset = 20, kCloseDrop = 10;

    bool is_popup() const override { return true; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Fills the mini table from the window's art with the three face cards; places are mirrored for the
    // left hand.
    void theme_preview_prepare_board(int king, int queen, int jack);
    // Room position of the face-up lane card of a number (1 ace .. 13 king); lane 0, row 0 when none.
    double theme_preview_get_deck_card_x(int number) const;
    double theme_preview_get_deck_card_y(int number) const;
    double theme_preview_get_cardback_x() const;
    double theme_preview_get_cardback_y() const;
    // The lane whose face-up card is the preview's king, queen or jack of that card's rank; -1 otherwise.
    int theme_preview_deck_card_index(int card_id) const;
    // Ends the lane's shadow at its last card.
    void theme_preview_calculate_lane_shadow_y_bottom(int lane);
    // Looks up the theme's art; the opening calls it.
    void set_theme(std::string_view id);

    std::string theme_id = "main";
    int deck_sprite = -1, cardback_sprite = -1, background_sprite = -1, cardplaceholder_sprite = -1;
    double x_end = 0, y_end = 0;
    double unlock_anim_alpha = 1;
    bool draw_waste_card = true;
    double window_inner_stroke_alpha = kInnerStrokeAlpha;
    int king_index = 12, queen_index = 50, jack_index = 36;

    // 0 the close button, 1 the unlock button, with their offsets from the window's centre.
    static constexpr int button_list_size = 2;
    std::array<InstanceId, button_list_size> button{};
    std::array<double, button_list_size> button_rel_x{}, button_rel_y{};
    double prev_alpha = 0, prev_xscale = 0, prev_yscale = 0;

    // The body's cover crop of the background art.
    double background_scale = 1, bg_draw_x_start = 0, bg_draw_y_start = 0, bg_draw_width = 0, bg_draw_height = 0;

    // The mini table, in unscaled window units from the window's centre.
    double tableau_width = 0, card_scale = 1, card_w = 0, card_h = 0;
    double open_deck_seperation = 0, tableau_card_seperation = 0, tableau_height = 0, board_height = 0;
    double board_y = 0, foundation_y = 0, tableau_y = 0, waste_x = 0, waste_y = 0;
    double foundation_width = 0, foundation_x = 0, open_deck_width = 0, open_deck_x = 0, open_deck_y = 0;
    std::array<double, kFoundations> foundation_rel_x{};
    std::array<int, kFoundations> foundation_sprite{}, foundation_sprite_image{};
    int waste_sprite = -1;
    std::array<double, kFanCards> open_deck_rel_x{};
    std::array<int, kFanCards> open_deck_sprite_image{};
    std::array<double, kLanes> tableau_sprite_x{};
    std::array<double, kRows> tableau_sprite_y{};
    std::array<std::array<int, kRows>, kLanes> tableau_sprite{};        // -1: empty
    std::array<std::array<int, kRows>, kLanes> tableau_sprite_image{};
    double back_shadow_alpha = 1;
    struct Box {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::array<Box, kFoundations> foundation_shadow{};
    Box waste_shadow, open_deck_shadow;
    std::array<Box, kLanes> lane_shadow{};
    double unlock_button_y = 0;

private:
    void lay_out_table();
    void lay_out_shadows();
    void crop_body();
    void place_buttons();
    Box card_shadow_box(double cx, double cy) const;
    void draw_body(Graphics& g, double s, double a);
    void draw_table(Graphics& g, double s, double a);
    int m_body_drawn_for = -1;
    double m_body_scale = -1;
};

// The preview's grow and shrink: the window's place, scale and opacity on the open or close curve in
// 0.18 s, the backdrop rising to 0.4 or falling to 0; a close destroys the window at its end.
class window_animation_theme_preview : public window_animation_generic {
public:
    static constexpr std::int64_t kTimeUs = 180000;
    static constexpr int kOpenCurve = 155, kCloseCurve = 156; // "x", "y", "scale", "alpha"

    void on_step() override;
    // Ended before its time (a room rebuild): an opening window stands in place, a closing one goes.
    void on_destroy() override;

    Handle<window_theme_preview> window_obj;
    bool state = state_open;
    double x_start = 0, x_end = 0, y_start = 0, y_end = 0;
    double scale_start = 0, scale_end = 1, alpha_start = 0, alpha_end = 1;
    double bg_alpha_max = 0.4;
    std::int64_t anim_time = 0;

private:
    void place(double r);
    bool m_finished = false;
};

// Opens the preview of a theme growing from (x, y), with the tile's face cards; nothing while one is open.
void create_theme_preview_window(Runtime& rt, std::string_view theme_id, double x, double y, int king, int queen,
                                 int jack);
// Shrinks the open preview back to its tile and destroys it; nothing while none is open.
void close_theme_preview_window(Runtime& rt);

} // namespace kl
