#pragma once
// The how-to-play window: the rules and the controls as one scrolling list of illustrated pages, the
// first a quick jump to each lesson. It behaves as a window of the settings: it comes in from the right
// and its close button (or the back key) slides it out to the right and brings the settings window back
// from the left. Only its title follows the language.
#include <vector>

#include "settings/howtoplay_pages.hpp"
#include "settings/settings_window.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Runtime;

// Always back to the settings window, also when the developer key opened the window.
class button_howtoplay_close : public settings_window_close_button {
protected:
    void close() override;
};

class window_howtoplay : public global_window {
public:
    // The list: a margin above the first page and a gap between pages.
    static constexpr double kListTop = 30, kPageGap = 6, kCloseInset = 20, kShadowSpan = 90;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // A quick-jump button's press: the list moves there at once, within its range.
    void jump_to(double scroll_y);

    std::vector<HowToPlayPageKind> section_list;
    std::vector<Handle<howtoplay_item>> button; // the pages in list order
    std::vector<double> button_rel_x, button_rel_y;
    int quickjump_index = -1;
    double list_height = 0;
    Handle<button_howtoplay_close> close_button;
    double close_button_rel_x = 0, close_button_rel_y = 0;
    double menu_item_drawing_offset_y = 0;
    Scroller scroller;

private:
    void place_pages();
};

// Unless one is open: the window comes in from the right.
void create_howtoplay_window_from_settings(Runtime& rt);
// Out to the right; the window goes at the end of the slide.
void close_howtoplay_window_from_settings(Runtime& rt);
// True while the pointer is held inside the how-to-play window's list band.
bool is_howtoplay_mouse_y_in_bounds(Runtime& rt);

} // namespace kl
