#pragma once
// The statistics window: the records of one scoring mode and draw amount at a time, as four pages (Normal
// draw 1, Normal draw 3, Vegas draw 1, Vegas draw 3; a Vegas page holds cumulative Vegas too). Under the
// title a navigator names the page and carries two arrows that slide to the neighbouring page; the page's
// five items scroll below it. Every page is read anew from the save file when it is shown; the window
// never writes. Its close button (or the back key) slides it out to the right and brings the settings
// window back from the left.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings_window.hpp"
#include "settings/stats_items.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Runtime;
class window_stats;

enum class StatsPageKind { stats_page_normal_draw1, stats_page_normal_draw3, stats_page_vegas_draw1, stats_page_vegas_draw3 };
inline constexpr int kStatsPageCount = 4;

// The scoring mode and draw amount whose section a page shows.
struct StatsPageMode {
    int mode = 0, draw = 1;
};
StatsPageMode stats_page_mode(StatsPageKind kind);

// One page: its five items stacked from its top (y is the page's top edge). It draws nothing itself.
class stats_page : public Instance {
public:
    static constexpr int kDepth = -825;
    static constexpr double kTopMargin = 4, kBottomMargin = 30;

    void on_draw() override {}
    void on_destroy() override;

    // Reads the page's section once and makes its items.
    void prepare_stats_page(int mode, int draw);
    // Puts every item at the page's place.
    void place_items();

    StatsPageKind kind = StatsPageKind::stats_page_normal_draw1;
    double width = 0, height = 0;
    std::array<Handle<stats_page_item_generic>, 5> section_obj{};
    std::array<double, 5> section_rel_y{};
    int section_list_size = 5;
};

// The page's name and the arrows' box; it draws itself over the list.
class stats_navigator : public Instance {
public:
    static constexpr int kDepth = -850;
    static constexpr double kHeight = 120;
    static constexpr double kTitleScale = 1.25, kTitleDistance = 100, kShrink = 1.5;
    static constexpr std::int64_t kAnimUs = 150000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Shows the name of `page` coming in from the side the arrow points to.
    void change_to(int page, bool right);

    std::array<std::string, kStatsPageCount> page_text;
    int page = 0, page_min = 0, page_max = kStatsPageCount - 1;
    struct Title {
        std::string text;
        double x = 0, x_start = 0, x_end = 0;
        double scale = kTitleScale, scale_start = kTitleScale, scale_end = kTitleScale;
        double alpha = 1;
    };
    std::vector<Title> title; // [0] the current page's name, [1] the previous one while it leaves
    int font = 0;
    double font_offset_y = 0;
    double width = 0, height = kHeight;
    std::int64_t anim_time = kAnimUs, anim_time_lim = kAnimUs;
};

class navigator_button : public Button_Global {
public:
    static constexpr int kDepth = -851;
    static constexpr double kWidth = 140, kHeight = 120;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    Handle<window_stats> window;
    bool arrow_direction_right = false;
    double icon_xscale = 1;
};

// Always back to the settings window, however the statistics were opened.
class button_stats_close : public settings_window_close_button {
protected:
    void close() override;
};

class window_stats : public global_window {
public:
    static constexpr double kNavigatorGap = 14, kListGap = 10, kArrowGap = 25, kCloseInset = 20;
    static constexpr double kShadowSpan = 90;
    static constexpr std::int64_t kSlideUs = 300000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Makes a page of the kind and shows it at the top of the list.
    void set_stats_page(StatsPageKind kind);
    // An arrow's press: the neighbouring page slides in, unless the end of the range is reached.
    void change_page(bool right);

    Handle<button_stats_close> close_button;
    Handle<stats_navigator> navigator;
    double navigator_rel_y = 0;
    std::array<Handle<navigator_button>, 2> button{}; // left, right
    std::array<double, 2> button_rel_x{};
    double total_component_height = 0;
    std::vector<Handle<stats_page>> stats_obj; // [0] shown or arriving, [1] leaving
    std::int64_t anim_time = kSlideUs, anim_time_lim = kSlideUs;
    double stats_obj_current_rel_x = 0, stats_obj_prev_rel_x = 0;
    double current_start_x = 0, prev_end_x = 0;
    double close_button_rel_x = 0, close_button_rel_y = 0;
    double menu_item_drawing_offset_x = 0, menu_item_drawing_offset_y = 0;
    Scroller scroller;

private:
    void place_pages();
    void place_controls();
    void step_slide();
    ListPieces m_pieces;
};

// From the settings window's statistics row: in from the right.
void create_stats_window_from_settings(Runtime& rt);
// Control action 6: up from below.
void create_stats_window_from_control_panel(Runtime& rt);
// Out to the right; the window goes at the end of the slide.
void close_stats_window_from_settings(Runtime& rt);

} // namespace kl
