#pragma once
// The themes window: its header shows the table as it looks now (the chosen background with a small
// tableau of the chosen deck and card back) with the coin total, the shop button and the free-coins
// button; below it the fourteen themes scroll as tiles, two to a row. It opens from the bottom bar's
// themes button, from the settings window's themes row, and again when the shop closes after being opened
// from here; it goes back to where it came from.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/handle.hpp"
#include "themes/coin_box_counter.hpp"
#include "themes/theme_item.hpp"
#include "themes/window_parts.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Graphics;
class Runtime;
class themes_videoad_base;

class button_themes_close : public Button_Global {
public:
    void on_create() override;
    void on_step() override;
};

class button_themes_shop : public Button_Global {
public:
    static constexpr double kHitMargin = 10;
    void on_create() override;
    void on_step() override;
};

class window_themes : public global_window {
public:
    static constexpr int kTableauColumns = 4, kTableauRows = 4;
    static constexpr double kHeaderShare = 0.3;          // of the height below the title band
    static constexpr double kListOverlap = 32;           // the list starts this far above the header's bottom
    static constexpr double kContentTop = 67, kContentBottom = 50;
    static constexpr double kTableauGap = 12, kTableauRaise = 2.5, kTableauShare = 0.75;
    static constexpr double kButtonInset = 16, kShopButtonLift = 38, kVideoButtonGap = 2;
    static constexpr double kCloseInset = 20;
    static constexpr double kCoinBoxAlpha = 0.4;
    static constexpr double kShineStep = 0.5; // images per step
    static constexpr std::int64_t kClockLoopUs = theme_item::kSelectionLoopUs;
    static constexpr std::int64_t kClockStaggerUs = 110000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Its close button returns to the settings window when prev_window names one (is_settings_window),
    // else to the table.
    bool returns_to_settings() const;

    // Header, relative to the window's centre.
    double header_width = 0, header_height = 0, header_y = 0;
    // The mini tableau: cells by column and row (-1: empty), the image of each face, and where they go.
    int deck_sprite = -1, cardback_sprite = -1;
    double cardback_shadow_alpha = 1;
    std::array<std::array<int, kTableauRows>, kTableauColumns> tableau_sprite{};
    std::array<std::array<int, kTableauRows>, kTableauColumns> tableau_sprite_image{};
    std::array<std::array<double, kTableauRows>, kTableauColumns> tableau_sprite_y{};
    std::array<std::array<bool, kTableauRows>, kTableauColumns> tableau_back_shadow{};
    std::array<double, kTableauColumns> tableau_x{};
    struct ShadowBox {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::array<ShadowBox, kTableauColumns> tableau_shadow{};
    double tableau_card_w = 0, tableau_card_h = 0, tableau_scale = 1, tableau_y = 0;

    // The coin box at the header's lower left.
    CoinBoxCounter coins;
    double coin_box_height = 0, coin_box_y = 0;

    // The tiles, in catalogue order, with their places in the list (x from the window's centre, y from
    // the top of the content).
    ListTiles<theme_item> tiles;
    double theme_item_width = 0, theme_item_height = 0, theme_item_side_margin = 0;
    double content_height = 0;

    // The clocks every chosen part moves by, and the shine images of the chosen fan and card back.
    std::array<std::int64_t, kFanCards> selected_anim_time_deck{};
    std::int64_t selected_anim_time_cardback = 0, selected_anim_time_background = 0;
    std::array<double, kFanCards> deck_shine_frame{};
    double cardback_shine_frame = 0;

    Handle<button_themes_close> close_button;
    Handle<button_themes_shop> shop_button;
    Handle<themes_videoad_base> video_button;
    double close_button_rel_x = 0, close_button_rel_y = 0;
    double shop_button_rel_x = 0, shop_button_rel_y = 0;
    double video_button_rel_x = 0, video_button_rel_y = 0;

    Scroller scroller;
    double total_component_height = 0; // from the window's top to the list area

    // Replaces, in the mini tableau, every cell of one art with another (a new deck or card back).
    void replace_tableau_art(int from, int to);
    // The surface holding tile k's picture; -1 while it has none (not yet seen, or long far out of view).
    int tile_picture(std::size_t k) const { return k < m_tile_pictures.size() ? m_tile_pictures[k].surface : -1; }

private:
    void lay_out_header();
    void lay_out_tableau();
    void lay_out_tiles();
    void lay_out_buttons();
    void place_tiles();
    void place_buttons();
    void step_list();
    void step_clocks();
    void draw_list(Graphics& g);
    void draw_tile_picture(Graphics& g, std::size_t k, double left, double top, double right, double bottom);
    void draw_header(Graphics& g);
    void draw_tableau(Graphics& g, double cx, double cy);
    int m_header_surface = -1;
    std::vector<double> m_header_look; // what the header's picture shows
    // Each tile's picture, painted again only when its look changes, and drawn cut to the list area; a tile
    // a row or more out of view for a second lets its picture go.
    struct TilePicture {
        int surface = -1;
        std::vector<double> look;
        std::int64_t away_us = 0; // how long the tile has been a row or more out of view
    };
    static constexpr std::int64_t kPictureKeptAwayUs = 1000000;
    std::vector<TilePicture> m_tile_pictures;
};

// Openers and closers; each does nothing while a themes window exists (openers) or none does (closers).
// The control panel's opener forgets window_before_themes_window; the settings row sets it (and the new
// window's prev_window) to the settings window; back from the shop, a new window returns where it names.
// (create_themes_window_from_control_panel and _from_settings are declared with the control actions.)
void create_themes_window_from_other_window(Runtime& rt);
void close_themes_window(Runtime& rt);
void close_themes_window_from_settings(Runtime& rt);
void close_themes_window_from_other_window(Runtime& rt);

// True while the pointer is held inside the open themes window's list band.
bool is_themes_mouse_y_in_bounds(Runtime& rt);

} // namespace kl
