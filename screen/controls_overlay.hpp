#pragma once
// The in-game overlay: the top bar with score, time, moves and coins and the coin change animation, the
// centred title over it, and the bottom control bar with its five buttons, which the player drags away and
// back. One overlay exists; it outlives entries of the game room (only a change of orientation ends it),
// and so do its buttons and title items.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/instance.hpp"
#include "engine/types.hpp"

namespace kl {

class CurveTable;
class Runtime;
class co_title_generic;

inline constexpr int cp_mode_hidden = 0;
inline constexpr int cp_mode_normal = 1;
inline constexpr int total_control_buttons = 5;
inline constexpr int kInfoElements = 4;

enum class InfoElement { score = 0, time = 1, moves = 2, coins = 3 };
enum class CoinAnimStage { idle = -1, swap_in = 0, hold = 1, swap_back = 2 };
enum class TitleStage { idle = 0, swapping = 1 };

// One queued coin change on its way through the coin display: the change's text slides in while the
// total's text slides out, holds, and the two swap back.
struct CoinChangeAnimation {
    CoinAnimStage stage = CoinAnimStage::idle;
    double change = 0;
    std::string text;
    Colour colour = c_white;
    double change_alpha = 0, change_scale = 0, change_y = 0;
    double total_alpha = 1, total_scale = 1, total_y = 0;
    std::int64_t swap_time = 0, hold_time = 0;
};

class Controls_Overlay : public Instance {
public:
    static constexpr int kDepth = -300;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // ---- Top bar ----
    int top_bar_sprite = -1;
    double top_bar_sprite_x_scale = 1, top_bar_sprite_y_scale = 1;
    double top_bar_height = 0;
    double top_bar_y = 0;
    double top_bar_middle_y = 0;
    double top_bar_main_band = 0; // the main band's height after scaling

    // ---- Info elements (score, time, moves, coins) ----
    std::array<int, kInfoElements> info_icon_sprite{-1, -1, -1, -1};
    std::array<double, kInfoElements> info_icon_frame{};
    std::array<double, kInfoElements> info_icon_scale{1, 1, 1, 1};
    std::array<double, kInfoElements> info_icon_x{}, info_icon_y{};
    std::array<double, kInfoElements> info_text_x{}, info_text_y{};
    std::array<double, kInfoElements> info_text_scale{0.95, 0.95, 0.95, 0.95};
    std::array<double, kInfoElements> info_text_alpha{1, 1, 1, 1};
    std::array<HAlign, kInfoElements> info_text_halign{HAlign::left, HAlign::left, HAlign::right, HAlign::right};
    int info_text_font = 14;

    std::string time_value;
    std::int64_t old_time = 0;
    std::string coin_value;
    double old_coins = 0;
    std::deque<double> coins_earned;
    CoinChangeAnimation coin_anim;
    double coin_text_mid = 0; // the coin text's rest y
    bool coin_shine = false;

    // ---- Centre title ----
    std::vector<Handle<co_title_generic>> title_list;
    TitleStage title_stage = TitleStage::idle;
    std::int64_t title_time = 0;

    // ---- Bottom bar ----
    int bottom_bar_sprite = -1;
    double bottom_bar_height = 0;
    double bottom_bar_y_scale = 1;
    double cp_y_normal = 0, cp_y_hidden = 0;
    double bottom_bar_y = 0;
    double bottom_bar_y_show_ratio = 1;
    int cp_mode = cp_mode_normal;
    double cp_side_margin = 10;
    std::array<InstanceId, total_control_buttons> control_button{};
    std::array<double, total_control_buttons> control_button_rel_y{2, 2, -17, 2, 2};
    double control_button_slot_width = 0;

    // ---- Bar drag ----
    bool bar_pressed = false;
    bool bar_dragging = false;
    double bar_press_y = 0;
    std::int64_t bar_press_time = 0;

    // Moves the bar's centre and its buttons with it.
    void set_bottom_bar_y(double y);
    double show_ratio_at(double y) const;
    // An element's value as the bar shows it.
    std::string info_value_text(int element) const;

private:
    void place_top_bar(bool portrait);
    void place_info_elements(bool portrait);
    void place_bottom_bar(bool portrait);
    void create_control_buttons();

    void step_press();
    void step_bar_hold(std::int64_t dt);
    void step_bar_release();
    void step_time_text();
    void step_coin_queue();
    void step_coin_animation(std::int64_t dt);
    void step_coin_shine();
    void step_titles(std::int64_t dt);

    void draw_info_elements();
    void draw_bottom_bar_sprite();
};

// Coin change texts and colours: "+" before a gain, a loss keeps its minus sign.
std::string coin_change_text(double change);
Colour coin_change_colour(double change);

// Appends the title of the deal in play (its mode, and whether it is won) to the overlay's title list.
void Controls_Overlay_prepare_title(Runtime& rt, int language);
// Lays the five bar buttons out for the player's hand; the new-game button keeps the middle slot.
void controls_overlay_set_control_button_positions(Runtime& rt);

// Re-lays the board at its place after the bar moved, so the lanes end at the bar's top edge.
void relayout_board_for_bar(Runtime& rt);

} // namespace kl
