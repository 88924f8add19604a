#pragma once
// The shop window: its tiles in two scrolling columns (today only the free-coins video offer) and the
// coin total in a box at its bottom edge, which counts to every new total while six coins rise from it.
// It opens from the settings window's shop row, from the themes window's shop button and from below
// (control action 9, which nothing sends); its close button and the back key return where it came from.
#include <vector>

#include "engine/handle.hpp"
#include "themes/coin_box_counter.hpp"
#include "themes/shop_item.hpp"
#include "themes/window_parts.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Graphics;
class Runtime;

// Where the shop goes back to when it closes, by its prev_window (set by its opener): the settings
// window, the themes window or none.
enum class ShopReturn { none, settings, themes };

class button_shop_close : public Button_Global {
public:
    void on_create() override;
    void on_step() override;
};

class window_shop : public global_window {
public:
    static constexpr double kListTop = 35, kRowGap = 45, kListBottom = 120;
    static constexpr double kCloseInset = 20;
    static constexpr double kCoinBoxAlpha = 0.6;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    ShopReturn return_to() const;

    ListTiles<shop_item> tiles;
    double list_height = 0;
    Handle<button_shop_close> close_button;
    double close_button_rel_x = 0, close_button_rel_y = 0;
    Scroller scroller;
    double total_component_height = 0;

    CoinBoxCounter coins;
    double coin_box_height = 0, coin_box_y = 0;

private:
    void place_tiles();
    void place_close_button();
    void step_list();
};

// Openers and closers; each does nothing while a shop window exists (openers) or none does (closers).
// From the settings window or the themes window it slides in from the right; its opener then sets its
// prev_window. (create_shop_window_from_control_panel and _from_settings are declared with the control
// actions.)
void close_shop_window_from_settings(Runtime& rt);
void close_shop_window(Runtime& rt);

// True while the pointer is held inside the open shop window's list band.
bool is_shop_mouse_y_in_bounds(Runtime& rt);

} // namespace kl
