#pragma once
// The settings window: one scrolling list of rows (settings/settings_rows) under its title. It rises from
// below when the bar's settings button opens it and drops out below when its close button (or the back
// key) closes it. A row that opens another window slides it out to the left while the other window comes
// in from the right; that window's way back brings a new settings window in from the left, built in the
// language of the moment and scrolled to where the player left the list.
#include <vector>

#include "engine/handle.hpp"
#include "settings/list_pieces.hpp"
#include "settings/settings_rows.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Graphics;
class Runtime;
class window_settings;

// The close cross of the settings window and of the windows its rows open: its hit box is the cross and
// 40 px around it, it is locked while any window slides, and the back key presses it.
class settings_window_close_button : public Button_Global {
public:
    void on_create() override;
    void on_step() override;

protected:
    // What the press does.
    virtual void close() = 0;
};

class button_settings_close : public settings_window_close_button {
protected:
    void close() override;
};

class window_settings : public global_window {
public:
    // The list: a margin above the first row, gaps between rows and after the section's last row.
    static constexpr double kListTop = 20, kRowGap = 6, kSectionEnd = 40;
    static constexpr double kCloseInset = 20; // from the inner margin to the close button
    static constexpr double kShadowSpan = 90;  // list pixels over which the list shadows grow

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Moves the close button to the hand's edge of the title bar.
    void set_close_button_hand(bool left_handed);

    std::vector<Handle<settings_menu_item>> button;
    std::vector<double> button_rel_y; // each row's centre below the list's top
    double total_scroll_height = 0;
    Handle<button_settings_close> close_button;
    double close_button_rel_x = 0, close_button_rel_y = 0;
    Scroller scroller;
    double menu_item_drawing_offset_y = 0;

private:
    void place_rows();
    void place_close_button();
    // A row with its top-left at (x, y) of the current target.
    void draw_row(Graphics& g, const settings_menu_item& row, double x, double y);
    ListPieces m_pieces;
};

// The list of a window of rows or pages under its title: the plain list area, a scroller over the window's
// width with the sideways check, and the list shadows growing over `shadow_span` pixels of the content.
// Returns the list area's top in the room while the window rests at the room's centre.
double prepare_settings_list(global_window& w, Scroller& s, double content_height, double shadow_span);
// The list area of a window in the room, as it stands now.
ListPieces::Area list_area(const global_window& w, const Scroller& s);

// The rows in list order: 17, or 16 on a phone that cannot vibrate (the desktop build, told by its build
// flag, always lists the vibration row).
std::vector<SettingsRowKind> settings_listed_rows(bool desktop_build, bool can_vibrate);
std::vector<SettingsRowKind> settings_window_rows(Runtime& rt);

// Opened from the game screen: the list starts at its top and the window rises from below.
void create_settings_window(Runtime& rt);
// Back from a window opened by a row: the window comes in from the left at the kept list offset.
void create_settings_window_from_other_window(Runtime& rt);
// The close button: the window drops out below.
void close_settings_window(Runtime& rt);
// A row opens another window: this one slides out to the left and goes.
void close_settings_window_from_other_window(Runtime& rt);

// True while the pointer is held inside the settings window's list band (false without the window).
bool is_settings_mouse_y_in_bounds(Runtime& rt);

// True when the handle names a settings window of this launch, even one already gone: a window opened from
// a row keeps the settings window as its prev_window while the settings window itself is destroyed.
bool is_settings_window(Runtime& rt, Handle<global_window> window);

} // namespace kl
