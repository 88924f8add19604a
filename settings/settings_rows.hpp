#pragma once
// The rows of the settings window. Every row is a settings_menu_item of one kind: an icon at its leading
// edge, a title with an optional subtitle beside it, and a side button at its trailing edge, an arrow on a
// row that opens something or an on/off switch on a row that holds a setting. Only the side button takes
// presses. A switch stores its setting through the setting's setter in the step in which it flips, so the
// setter's effect follows at once; a link row opens its window or page. A row reads its texts and its
// switch state once, when it is made, and draws nothing itself: the settings window draws it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "ui/button_global.hpp"

namespace kl {

class Graphics;
class Runtime;
class window_settings;

// Every row kind; the settings window lists the first seventeen (the vibration row where the device can
// vibrate). The last five are listed by nothing and work when made.
enum class SettingsRowKind {
    switch_settings_tap_to_move,
    switch_settings_hold_undo,
    switch_settings_auto_hints,
    switch_settings_no_more_moves,
    switch_settings_swipe_gestures,
    switch_settings_ending_animation,
    switch_settings_vibration,
    switch_settings_sound,
    switch_settings_lefthanded,
    button_settings_themes,
    button_settings_stats,
    button_settings_shop,
    button_settings_language,
    button_settings_leaderboards,
    button_settings_rate,
    button_settings_more_games,
    button_settings_privacy_policy,
    switch_settings_android_back_button,
    switch_settings_auto_complete,
    switch_settings_solvable_deals,
    button_settings_howtoplay,
    button_settings_dailychallenge,
};
inline constexpr int kSettingsRowKindCount = static_cast<int>(SettingsRowKind::button_settings_dailychallenge) + 1;

std::string_view settings_row_kind_name(SettingsRowKind kind);
// A switch row holds a setting; the others open something.
bool is_settings_switch_row(SettingsRowKind kind);
// The setting a switch row shows, from the registry; nothing for a link row.
std::optional<bool> settings_row_setting(Runtime& rt, SettingsRowKind kind);

// The pages the more-games and privacy-policy rows open; configuration of the app.
inline constexpr const char* kMoreGamesPageAndroid = "https://play.google.com/store/apps/dev?id=0000000000000000000";
inline constexpr const char* kMoreGamesPageIos = "https://apps.apple.com/developer/id0000000000";
inline constexpr const char* kPrivacyPolicyPage = "https://www.example.com/klondike/privacy-policy";

// The three words of the swipe row's legend, each after its arrow.
struct SwipeLegend {
    static constexpr int kParts = 3;
    // In reading order: left arrow "Undo", down arrow "Hint", right arrow "Redo".
    std::string word[kParts];
    double arrow_angle[kParts] = {0, 90, 180}; // the arrow art points left
    double arrow_x[kParts] = {}, word_x[kParts] = {};
    double y = 0, word_y = 0;
    double arrow_scale = 1, word_scale = 1;
};

class settings_menu_item : public Instance {
public:
    static constexpr double kHeight = 190;
    static constexpr double kSideMargin = 40;      // between the row and the window's sides
    static constexpr double kIconBox = 120;        // the icon fits a box of this side
    static constexpr double kIconInset = 30;       // from the row's leading edge to the icon box
    static constexpr double kTextGap = 20;         // between the icon box and the texts
    static constexpr double kSideButtonInset = 100; // from the trailing edge to the side button's centre
    static constexpr double kTitleScale = 1.35, kSubtitleScale = 0.75;
    static constexpr double kTitleSubtitleGap = 2; // the title's descenders clear the subtitle
    static constexpr double kSubtitleLineExtra = 8;

    void on_step() override;
    void on_draw() override {}

    // Title, subtitle and, for a switch, its state; fits the title on one line, wraps the subtitle and
    // stacks both beside the icon, mirrored for a right-to-left language.
    void settings_menu_item_prepare(const std::string& title, const std::string& subtitle = "",
                                    std::optional<bool> switch_on = std::nullopt);
    // Drops the press without acting, as the window does when the list starts to scroll.
    void cancel_press();
    bool is_on_side_button(double px, double py) const;
    // The row's own action after a release on its side button (the switch already flipped).
    void act();

    SettingsRowKind kind = SettingsRowKind::button_settings_stats;
    std::string title = "Title", subtitle;
    double width = 0, height = kHeight;
    int icon = -1;
    double icon_scale = 1, icon_x = 0, icon_y = 0;
    int title_font = 0, subtitle_font = 0;
    double font_offset_x = 0, font_offset_y = 0;
    double title_scale = kTitleScale, subtitle_scale = kSubtitleScale;
    double title_x = 0, title_y = 0, subtitle_x = 0, subtitle_y = 0;
    bool right_aligned = false; // right-to-left: texts end at their x
    double max_title_width = 0, subtitle_wrap_width = 0, sep = 0;

    // Side button.
    enum ButtonType { b_type_arrow = 0, b_type_switch = 1 };
    int b_type = b_type_arrow;
    bool turned_on = true;
    int arrow_sprite = -1, switch_on_sprite = -1, switch_off_sprite = -1, button_sprite = -1;
    double button_rel_x = 0, button_rel_y = 0, button_width = 0, button_height = 0;
    double button_scale = 1, button_angle = 0;

    // The swipe row draws a legend under its subtitle.
    int exact_button = 0;
    SwipeLegend legend;

    // Press state and its scale animation (the generic button's curves and times).
    bool pressed = false, on_button = false, on_button_prev = false, performAction = false;
    enum Stage { anim_idle = 0, anim_press_on = 1, anim_press_off = 2, anim_release = 3 };
    int anim_stage = anim_idle;
    std::int64_t press_anim_time = 0, press_anim_time_lim = 100000;
    std::int64_t release_anim_time = 0, release_anim_time_lim = 280000;
    int tilt = 0;
    CurveRef channel_down{34, "down"}, channel_up_press{34, "up"};
    CurveRef channel_up_release{9, "up"}, channel_angle_release{9, "angle"};

private:
    void layout_texts(Graphics& g);
    void prepare_swipe_legend(Graphics& g);
    void step_press();
    void step_animation();
    void start_stage(int stage);
};

// Makes a row of the kind at the settings window's place, with its texts and state as they are now. The
// rows need the window: they take their width from it and their presses from its list band.
Handle<settings_menu_item> create_settings_row(Runtime& rt, SettingsRowKind kind, const window_settings& window);

} // namespace kl
