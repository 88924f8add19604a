#pragma once
// The language window: the 33 languages, each row the language's own name in its own font with its icon
// and a tick on the current one. A tap makes that language current at once; the window stays open until
// its close button (or the back key) closes it. Its title shows the word "Language" in one language after
// another. It opens by itself at every game-room entry while the first-launch prompt is pending, and from
// the settings window's language row, to which it then returns.
#include <array>
#include <cstdint>
#include <string>

#include "texts/language.hpp"
#include "ui/button_global.hpp"
#include "ui/global_window.hpp"
#include "ui/scroller.hpp"

namespace kl {

class Graphics;
class Runtime;
class window_languages;

// Where the language window goes back to when it closes. A kind, not an instance: the settings window
// is destroyed while the language window is open and made anew when it closes.
enum class LanguageWindowReturn { game, settings };

// One row. It has its own press code and draws nothing: the window draws it into its list surface.
class language_button : public Instance {
public:
    static constexpr double kHeight = 190;
    static constexpr double kSideMargin = 40; // between the row and the window's sides
    static constexpr double kTitleScale = 1.5;
    static constexpr double kTickScale = 1.4;

    void on_step() override;
    void on_draw() override {}

    // Drops the press, as the list does when it starts to scroll.
    void cancel_press();
    bool is_inside(double px, double py) const;

    Handle<window_languages> window;
    int language = 0;
    bool selected = false;
    std::string title;
    int font = kGeneralBodyFont;
    bool right_aligned = false;
    double width = 0, height = kHeight;
    int icon = -1;
    double icon_scale = 1, icon_rel_x = 0, icon_rel_y = 0;
    double title_x = 0, title_y = 0;
    int tick = -1;
    double tick_rel_x = 0, tick_rel_y = 0;

    bool pressed = false, on_button = false, on_button_prev = false, performAction = false;
    enum Stage { anim_idle = 0, anim_press_on = 1, anim_press_off = 2, anim_release = 3 };
    int anim_stage = anim_idle;
    std::int64_t anim_time = 0;
    std::int64_t press_anim_time_lim = 100000, release_anim_time_lim = 280000;
    double button_scale_og = 1, button_scale = 1, anim_magnitude = 0.2;

private:
    void step_press();
    void step_animation();
    void select();
};

class button_languages_close : public Button_Global {
public:
    void on_create() override;
    void on_step() override;

    Handle<window_languages> window;
};

class window_languages : public global_window {
public:
    static constexpr int kRowCount = kLanguageCount;
    static constexpr double kContentTop = 20, kRowGap = 6, kContentBottom = 40;
    static constexpr double kContentHeight = kContentTop + kRowCount * language_button::kHeight +
                                             (kRowCount - 1) * kRowGap + kContentBottom; // 6522
    static constexpr std::int64_t kTitleHoldUs = 5000000, kTitleFadeUs = 1500000;
    enum TitleStage { title_fade_in = 0, title_hold = 1, title_fade_out = 2 };

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    // The close button and every row (at its list place).
    void place_children() override;
    // Comes back scrolled as far down its list, its title where its cycle was, returning where it would.
    WindowReopen reopen_after_resize() const override;

    LanguageWindowReturn return_to = LanguageWindowReturn::game;

    // The title: the word "Language" of `language`, cycling through every index.
    int language = 0;
    int language_max = kLanguageCount - 1;
    int title_stage = title_hold;
    std::int64_t title_alpha_time = 0, title_alpha_time_limit = kTitleFadeUs;
    std::int64_t title_wait_time = 0, title_wait_time_limit = kTitleHoldUs;

    std::array<Handle<language_button>, kRowCount> button{};
    std::array<double, kRowCount> button_rel_y{};
    double button_rel_x = 0;
    Handle<button_languages_close> close_button;
    double close_button_rel_x = 0, close_button_rel_y = 0;

    // The list: its area, surface and scrolling. A row stands at window y + _scroll_y + its button_rel_y.
    Scroller scroller;
    double total_component_height = 0; // the title band above the list
    double menu_item_drawing_offset_y = 0;

    // True while the pointer is held inside the list band (between the title band and the bottom margin).
    bool is_mouse_y_in_list_band() const;

private:
    void set_title_language(int index);
    void advance_title();
    void place_rows();
    void place_close_button();
    void step_list();
    void draw_row(Graphics& g, const language_button& row);
};

// While the first-launch language prompt is pending, opens the language window from below and answers
// true (also when one is open already, so the rate prompt waits); otherwise answers false.
// The prompt flag itself is the settings registry's (window_language_get_prompt_status and _set_).
bool window_language_prompt(Runtime& rt);

// Openers and closers; each does nothing when a language window exists (openers) or none does (closers).
void create_languages_window_from_control_panel(Runtime& rt);
void create_languages_window_from_settings(Runtime& rt);
void close_languages_window(Runtime& rt);
void close_languages_window_from_settings(Runtime& rt);

// The settings window's language row, on its tap: the settings window leaves and the language window
// comes in, to return to a new settings window when it closes.
void open_languages_window_from_settings_row(Runtime& rt);

// True while the pointer is held inside the open language window's list band.
bool is_languages_mouse_y_in_bounds(Runtime& rt);

} // namespace kl
