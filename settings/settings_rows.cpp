/*
 * Describes the settings rows in one table and gives a row its layout, press handling, animation
 * and action. create_settings_row reads the table entry of its kind, fills in the sprites and
 * sizes, and lets settings_menu_item_prepare place the texts. From then on on_step runs the press,
 * then the animation, and last act, which goes back to the table for the setter of a switch or the
 * opener of a link. Positions inside a row are relative to its centre, and a right-to-left
 * language mirrors them.
 */
#include "settings/settings_rows.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/rate_prompt.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/language_window.hpp"
#include "texts/paragraph.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

using Kind = SettingsRowKind;

// The swipe legend: gaps between an arrow and its word and between two groups; the arrow's height as a
// share of a subtitle line.
constexpr double kLegendArrowGap = 8, kLegendGroupGap = 22, kLegendArrowShare = 0.55;

// ---- The row kinds ---------------------------------------------------------------------------------------

struct RowSpec {
    Kind kind;
    std::string_view name;
    std::string_view icon;                        // after "settings_icon_"
    std::string (*title)(int language);
    std::string (*subtitle)(Runtime&, int language); // none: the title stands alone
    bool (*get)(Runtime&);                        // switch rows
    void (*set)(Runtime&, bool);
    void (*open)(Runtime&);                       // link rows
};

// Fits a text function that takes just a language to the subtitle signature of the table.
// Subtitles that depend on the game's state, such as rate_subtitle, use that signature directly
// and can read the Runtime.
template <std::string (*Label)(int)>
std::string label(Runtime&, int language) {
    return Label(language);
}

std::string solvable_deals_title(int) { return "Solvable Deals"; }

// The coin prize is told only while the first rating has not paid it.
std::string rate_subtitle(Runtime& rt, int language) {
    // An empty text makes layout_texts centre the title alone, as for a row without a subtitle. It
    // is read when the row is made, so a row already on screen keeps its text.
    return rate_is_coin_prize_given(rt) ? "" : lan_settings_rate_subtitle(language);
}

std::string language_subtitle(Runtime&, int language) { return lan_language_desc(language); }

// The new window, opened from a row after the settings window began to leave: its way back.
void return_to_settings(Runtime& rt, Handle<global_window> settings) {
    // The openers return nothing, so the new window is found by its id: it must be higher than
    // that of the settings window, and settings windows themselves are passed over. If several
    // match, the last one visited is taken; if none does, nothing is linked.
    global_window* newest = nullptr;
    rt.engine().for_each<global_window>([&](global_window& w) {
        if (w.id() > settings.id && !dynamic_cast<window_settings*>(&w)) newest = &w;
    });
    if (newest) newest->prev_window = settings;
}

// The settings window leaves to the left and the window of `open` comes in from the right.
void open_from_settings(Runtime& rt, void (*open)(Runtime&), bool returns) {
    // The handle is taken before any window is closed or opened, because return_to_settings needs
    // the old window's id to tell the new one from it.
    const Handle<global_window> settings = rt.engine().first_handle<window_settings>().as<global_window>();
    close_settings_window_from_other_window(rt);
    open(rt);
    if (returns) return_to_settings(rt, settings);
}

void open_themes(Runtime& rt) {
    // The settings window's id is noted before open_from_settings starts closing it.
    if (const window_settings* w = rt.engine().first<window_settings>()) set_window_before_themes_window(rt, w->id());
    open_from_settings(rt, create_themes_window_from_settings, true);
}

void open_more_games(Runtime& rt) {
    switch (rt.os()) {
    case OsType::ios: rt.engine().open_url(kMoreGamesPageIos); break;
    case OsType::android:
    case OsType::desktop: rt.engine().open_url(kMoreGamesPageAndroid); break;
    }
}

// The hand: the table is laid out again and the window's close button moves to the hand's side at once.
void set_hand(Runtime& rt, bool left_handed) {
    set_playing_hand(rt, left_handed);
    if (window_settings* w = rt.engine().first<window_settings>()) w->set_close_button_hand(left_handed);
}

// An entry's place must equal its kind's enum value, since spec() indexes the table and does not
// search it. A switch row fills get and set and leaves open null; a link row does the reverse. The
// presence of get is what makes a row a switch elsewhere in this code, so a new row has to keep to
// one of the two patterns.
const std::array<RowSpec, kSettingsRowKindCount> kRows = {{
    {Kind::switch_settings_tap_to_move, "switch_settings_tap_to_move", "tap_to_move", lan_settings_tap_to_move_title,
     label<lan_settings_tap_to_move_subtitle>, get_setting_tap_to_move, set_setting_tap_to_move, nullptr},
    {Kind::switch_settings_hold_undo, "switch_settings_hold_undo", "hold_undo", lan_settings_hold_undo_title,
     label<lan_settings_hold_undo_subtitle>, get_setting_hold_undo, set_setting_hold_undo, nullptr},
    {Kind::switch_settings_auto_hints, "switch_settings_auto_hints", "auto_hints", lan_settings_auto_hints_title,
     label<lan_settings_auto_hints_subtitle>, get_setting_auto_hints, set_setting_auto_hints, nullptr},
    {Kind::switch_settings_no_more_moves, "switch_settings_no_more_moves", "no_more_moves",
     lan_settings_no_more_moves_title, label<lan_settings_no_more_moves_subtitle>, get_setting_no_more_moves,
     set_setting_no_more_moves, nullptr},
    {Kind::switch_settings_swipe_gestures, "switch_settings_swipe_gestures", "swipe_gestures",
     lan_settings_swipe_gestures_title, label<lan_settings_swipe_gestures_subtitle>, get_setting_swipe_gestures,
     set_setting_swipe_gestures, nullptr},
    {Kind::switch_settings_ending_animation, "switch_settings_ending_animation", "ending_animation",
     lan_settings_ending_animation_title, label<lan_settings_ending_animation_subtitle>,
     get_setting_ending_animation, set_setting_ending_animation, nullptr},
    {Kind::switch_settings_vibration, "switch_settings_vibration", "vibration", lan_settings_vibration_title, nullptr,
     get_setting_vibration, set_setting_vibration, nullptr},
    {Kind::switch_settings_sound, "switch_settings_sound", "sound", lan_settings_sound_title, nullptr,
     get_setting_sound, set_setting_sound, nullptr},
    {Kind::switch_settings_lefthanded, "switch_settings_lefthanded", "lefthanded", lan_settings_lefthanded_title,
     label<lan_settings_lefthanded_subtitle>, is_player_left_handed, set_hand, nullptr},
    {Kind::button_settings_themes, "button_settings_themes", "themes", lan_settings_appearance_title,
     label<lan_settings_appearance_subtitle>, nullptr, nullptr, open_themes},
    {Kind::button_settings_stats, "button_settings_stats", "stats", lan_settings_stats_title,
     label<lan_settings_stats_subtitle>, nullptr, nullptr,
     [](Runtime& rt) { open_from_settings(rt, create_stats_window_from_settings, true); }},
    {Kind::button_settings_shop, "button_settings_shop", "shop", lan_settings_shop_title, nullptr, nullptr, nullptr,
     [](Runtime& rt) { open_from_settings(rt, create_shop_window_from_settings, true); }},
    {Kind::button_settings_language, "button_settings_language", "language", lan_settings_language_title,
     language_subtitle, nullptr, nullptr, open_languages_window_from_settings_row},
    {Kind::button_settings_leaderboards, "button_settings_leaderboards", "leaderboards",
     lan_settings_leaderboards_title, nullptr, nullptr, nullptr, gc_show_leadboards},
    {Kind::button_settings_rate, "button_settings_rate", "rate", lan_settings_rate_title, rate_subtitle, nullptr,
     nullptr, rate},
    {Kind::button_settings_more_games, "button_settings_more_games", "more_games", lan_settings_more_games_title,
     nullptr, nullptr, nullptr, open_more_games},
    {Kind::button_settings_privacy_policy, "button_settings_privacy_policy", "privacy_policy",
     lan_settings_privacy_policy_title, nullptr, nullptr, nullptr,
     [](Runtime& rt) { rt.engine().open_url(kPrivacyPolicyPage); }},
    {Kind::switch_settings_android_back_button, "switch_settings_android_back_button", "android_back_button",
     lan_settings_android_back_button_title, label<lan_settings_android_back_button_subtitle>,
     get_setting_android_back_button, set_setting_android_back_button, nullptr},
    {Kind::switch_settings_auto_complete, "switch_settings_auto_complete", "auto_complete",
     lan_settings_auto_complete_title, nullptr, get_setting_auto_complete, set_setting_auto_complete, nullptr},
    {Kind::switch_settings_solvable_deals, "switch_settings_solvable_deals", "solvable_deals", solvable_deals_title,
     nullptr, get_setting_solvable_deals, set_setting_solvable_deals, nullptr},
    {Kind::button_settings_howtoplay, "button_settings_howtoplay", "howtoplay", lan_settings_howtoplay_title,
     label<lan_settings_howtoplay_subtitle>, nullptr, nullptr,
     [](Runtime& rt) { open_from_settings(rt, create_howtoplay_window_from_settings, true); }},
    // Opens the shop with no way back to the settings.
    {Kind::button_settings_dailychallenge, "button_settings_dailychallenge", "dailychallenge",
     lan_settings_dailychallenge_title, label<lan_settings_dailychallenge_subtitle>, nullptr, nullptr,
     [](Runtime& rt) { open_from_settings(rt, create_shop_window_from_settings, false); }},
}};

const RowSpec& spec(Kind kind) { return kRows[static_cast<std::size_t>(kind)]; }

} // namespace

std::string_view settings_row_kind_name(SettingsRowKind kind) { return spec(kind).name; }

bool is_settings_switch_row(SettingsRowKind kind) { return spec(kind).get != nullptr; }

std::optional<bool> settings_row_setting(Runtime& rt, SettingsRowKind kind) {
    // Link rows answer nullopt, which settings_menu_item_prepare takes as "not a switch"; false
    // would make the row a switch that is off.
    if (!spec(kind).get) return std::nullopt;
    return spec(kind).get(rt);
}

// ---- Making a row ----------------------------------------------------------------------------------------

Handle<settings_menu_item> create_settings_row(Runtime& rt, SettingsRowKind kind, const window_settings& window) {
    Engine& e = rt.engine();
    Graphics& g = e.gfx();
    const Handle<settings_menu_item> h = e.create<settings_menu_item>(window.x, window.y, window.depth - 1);
    settings_menu_item& row = *e.get(h);
    row.kind = kind;
    row.width = window.width - 2 * settings_menu_item::kSideMargin;
    row.icon = ui_sprite(g, std::string(asset_names::kSettingsIconPrefix) + std::string(spec(kind).icon));
    row.arrow_sprite = ui_sprite(g, asset_names::kSettingsRowArrow);
    row.switch_on_sprite = ui_sprite(g, asset_names::kSettingsSwitchOn);
    row.switch_off_sprite = ui_sprite(g, asset_names::kSettingsSwitchOff);
    // The row starts as a link with the arrow, and the preparation swaps in a switch sprite if the
    // kind has a setting. The arrow's size stays the button's size for switches too: it sets both
    // the room left for the texts and the box that takes a press.
    row.button_sprite = row.arrow_sprite;
    row.button_width = g.sprite_width(row.arrow_sprite);
    row.button_height = g.sprite_height(row.arrow_sprite);
    row.exact_button = kind == Kind::switch_settings_swipe_gestures ? 1 : 0;
    const int language = get_language(rt);
    const RowSpec& s = spec(kind);
    // Comes after the sprites, width, button size and exact_button are set, because the layout
    // reads them all.
    row.settings_menu_item_prepare(s.title(language), s.subtitle ? s.subtitle(rt, language) : "",
                                   settings_row_setting(rt, kind));
    return h;
}

void settings_menu_item::settings_menu_item_prepare(const std::string& new_title, const std::string& new_subtitle,
                                                    std::optional<bool> switch_on) {
    if (switch_on) {
        b_type = b_type_switch;
        turned_on = *switch_on;
        button_sprite = turned_on ? switch_on_sprite : switch_off_sprite;
    }
    title = new_title;
    subtitle = new_subtitle;
    title_scale = kTitleScale;
    subtitle_scale = kSubtitleScale;
    layout_texts(engine().gfx());
    // Must follow layout_texts: the legend starts from the wrapped subtitle, its position and the
    // text room found there.
    if (exact_button == 1) prepare_swipe_legend(engine().gfx());
}

// Icon box at the leading edge, the texts after it, the side button at the trailing edge; a right-to-left
// language mirrors all three. The title shrinks to its room on one line; the subtitle wraps under it.
void settings_menu_item::layout_texts(Graphics& g) {
    Runtime& r = rt();
    const int language = get_language(r);
    const bool rtl = lan_is_right_to_left(language);
    title_font = subtitle_font = get_language_font(language);
    font_offset_x = get_font_offset_x(title_font);
    font_offset_y = get_font_offset_y(title_font);
    right_aligned = rtl;
    const double mirror = rtl ? -1 : 1;
    // For a row 1000 wide with, say, an inset of 20 and a box of 100, the icon's centre is at -500
    // + 20 + 50 = -430, or at 430 when mirrored. The side button goes to the opposite end in the
    // same way.
    icon_x = mirror * (-width / 2 + kIconInset + kIconBox / 2);
    icon_y = 0;
    button_rel_x = mirror * (width / 2 - kSideButtonInset);
    button_rel_y = 0;
    // From the text's start to 20 before the side button's near edge.
    max_title_width = (width / 2 - kSideButtonInset - button_width / 2 - kTextGap) - (-width / 2 + kIconInset + kIconBox + kTextGap);
    // The wrapping measures text at scale 1, so the room is divided by the drawing scale: 600 px
    // at a scale of 0.5 would hold 1200 units of text.
    subtitle_wrap_width = max_title_width / kSubtitleScale;
    g.set_font(subtitle_font);
    sep = kSubtitleScale * g.string_height("0") + kSubtitleLineExtra;

    g.set_font(title_font);
    const double title_w = g.string_width(title);
    // The scale can only go down here. A title 1200 wide at scale 1 with 600 px of room gets 0.5,
    // if its usual scale would overflow. An empty title is left alone, which also avoids a
    // division by zero.
    if (title_w * title_scale > max_title_width && title_w > 0) title_scale = max_title_width / title_w;
    const double text_start = icon_x + mirror * (kIconBox / 2 + kTextGap);
    title_x = text_start + title_scale * font_offset_x;
    subtitle_x = text_start + subtitle_scale * font_offset_x;
    title_y = title_scale * font_offset_y;
    if (!subtitle.empty()) {
        // The wrapped text replaces the subtitle, and its height is measured from that text, so
        // the wrapping has to come first.
        subtitle = lan_prepare_paragraph(g, subtitle, subtitle_wrap_width, language);
        g.set_font(subtitle_font);
        const int extra_lines = exact_button == 1 ? 1 : 0; // the swipe legend's line
        const double sub_h = subtitle_scale * (g.string_height_ext(subtitle, sep, subtitle_wrap_width) + extra_lines * sep);
        g.set_font(title_font);
        const double title_h = title_scale * g.string_height(title);
        // Title, gap and subtitle are centred as one block. With heights of 40, 10 and 50 the
        // block is 100 high, the title's centre lies at -50 + 20 = -30 and the subtitle's at 50 -
        // 25 = 25, before the font's own offsets. A legend line counts as part of the subtitle's
        // height.
        const double stack = title_h + kTitleSubtitleGap + sub_h;
        title_y = -stack / 2 + title_h / 2 + title_scale * font_offset_y;
        subtitle_y = stack / 2 - sub_h / 2 + subtitle_scale * font_offset_y;
    }
    // The longer side of the icon fills the box and the proportions stay. A sprite without a size
    // gets scale 1 in place of a division by zero.
    const double icon_side = std::max(g.sprite_width(icon), g.sprite_height(icon));
    icon_scale = icon_side > 0 ? kIconBox / icon_side : 1;
}

// The legend's line lies under the subtitle: left arrow "Undo", down arrow "Hint", right arrow "Redo",
// from the text's start in reading order. When it is wider than the text's room, it and the subtitle
// shrink together.
void settings_menu_item::prepare_swipe_legend(Graphics& g) {
    const int language = get_language(rt());
    const bool rtl = right_aligned;
    g.set_font(subtitle_font);
    const double line = subtitle_scale * g.string_height("0");
    const double arrow_h = g.sprite_height(ui_sprite(g, asset_names::kSettingsSwipeArrow));
    const double arrow_w = g.sprite_width(ui_sprite(g, asset_names::kSettingsSwipeArrow));
    // The arrow is sized from the text line: with a line of 40 and an arrow sprite 44 high, the
    // scale is 0.55 * 40 / 44 = 0.5.
    double arrow_scale = arrow_h > 0 ? kLegendArrowShare * line / arrow_h : 1;
    const std::string words[SwipeLegend::kParts] = {lan_control_button_undo(language), lan_control_button_hint(language),
                                                    lan_control_button_redo(language)};
    double word_w[SwipeLegend::kParts];
    double total = 0;
    for (int i = 0; i < SwipeLegend::kParts; ++i) {
        word_w[i] = subtitle_scale * g.string_width(words[i]);
        total += arrow_w * arrow_scale + kLegendArrowGap + word_w[i];
    }
    // Three groups have two gaps between them; the gap inside each group was added in the loop.
    total += 2 * kLegendGroupGap;
    double shrink = 1;
    // One factor serves arrows, words and gaps, so the line ends up exactly as wide as the room:
    // 750 px of legend in 600 gives 0.8, and the 8 px arrow gap becomes 6.4.
    if (total > max_title_width && total > 0) shrink = max_title_width / total;
    arrow_scale *= shrink;
    const double old_scale = subtitle_scale;
    subtitle_scale *= shrink;
    // The subtitle block with its legend line, at the (perhaps smaller) scale, where the layout put it.
    const double lines = g.string_height_ext(subtitle, sep, subtitle_wrap_width) / sep + 1;
    const double pitch = sep * subtitle_scale;
    // subtitle_y already holds the font offset at the old scale. It is taken out at that scale and
    // put back at the new one, or the text would drift when the legend shrinks; subtitle_x is
    // treated the same way below.
    const double block_centre = subtitle_y - old_scale * font_offset_y;
    const double block_top = block_centre - lines * pitch / 2;
    subtitle_y = block_top + (lines - 1) * pitch / 2 + subtitle_scale * font_offset_y;
    legend.y = block_top + (lines - 1) * pitch + pitch / 2;
    legend.word_y = legend.y + subtitle_scale * font_offset_y;
    legend.arrow_scale = arrow_scale;
    legend.word_scale = subtitle_scale;
    subtitle_x = (subtitle_x - old_scale * font_offset_x) + subtitle_scale * font_offset_x;
    // Reading order: left to right, or right to left from the text's start.
    const double dir = rtl ? -1 : 1;
    // `at` is the leading edge of the next group, without the font offset. At 0 with an arrow 30
    // wide and no shrinking, the arrow's centre is at 15 and the word begins at 38; a word 60 wide
    // puts the next group at 120. Right to left the same steps are subtracted.
    double at = subtitle_x - subtitle_scale * font_offset_x;
    const double aw = arrow_w * arrow_scale;
    for (int k = 0; k < SwipeLegend::kParts; ++k) {
        const int i = rtl ? SwipeLegend::kParts - 1 - k : k; // right to left starts with "Redo"
        legend.word[i] = words[i];
        legend.arrow_x[i] = at + dir * aw / 2;
        legend.word_x[i] = at + dir * (aw + kLegendArrowGap * shrink) + subtitle_scale * font_offset_x;
        at += dir * (aw + kLegendArrowGap * shrink + word_w[i] * shrink + kLegendGroupGap * shrink);
    }
}

// ---- Press and animation ---------------------------------------------------------------------------------

bool settings_menu_item::is_on_side_button(double px, double py) const {
    // The edges do not count: a button 60 wide centred at 400 takes pointers strictly between 370
    // and 430.
    return std::abs(px - (x + button_rel_x)) < button_width / 2 && std::abs(py - (y + button_rel_y)) < button_height / 2;
}

void settings_menu_item::start_stage(int stage) {
    anim_stage = stage;
    // Both press stages share one clock, so changing between them starts the new curve from its
    // beginning.
    if (stage == anim_release) release_anim_time = 0;
    else press_anim_time = 0;
}

void settings_menu_item::cancel_press() {
    pressed = false;
    // The button springs back only if the finger was still on it; otherwise it has already been
    // sent back up. No action follows, because pressed is cleared before a release can be seen.
    if (!on_button) return;
    on_button = false;
    start_stage(anim_press_off);
}

void settings_menu_item::on_step() {
    // The request to act lives for one step. act comes last, so the switch's new state and the
    // release animation are settled before a setter or an opener runs.
    performAction = false;
    step_press();
    step_animation();
    if (performAction) act();
}

void settings_menu_item::step_press() {
    Runtime& r = rt();
    const Input& in = engine().input();
    if (in.pointer_pressed()) {
        // A new press first drops the old one. It is accepted only on the side button, with no
        // window sliding and the pointer inside the list band, so a row scrolled out of that band
        // cannot be pressed.
        pressed = false;
        if (is_on_side_button(in.pointer_x(), in.pointer_y()) && !is_window_animation_playing(r) &&
            is_settings_mouse_y_in_bounds(r)) {
            pressed = on_button = on_button_prev = true;
            start_stage(anim_press_on);
            release_anim_time = 0;
            tilt = 0;
        }
    }
    if (!pressed) return;
    if (in.pointer_held()) {
        on_button = is_on_side_button(in.pointer_x(), in.pointer_y());
        // The animation restarts just when the finger crosses the button's edge; restarting it in
        // each held step would keep the curve at its start.
        if (on_button != on_button_prev) {
            start_stage(on_button ? anim_press_on : anim_press_off);
            on_button_prev = on_button;
        }
    }
    if (in.pointer_released()) {
        // Letting go off the button ends the press without an action. On it, turned_on flips here,
        // before act passes it to the setter, and the tilt picks at random which way the button
        // swings.
        if (on_button) {
            performAction = true;
            play_sound(r, Sound::click);
            start_stage(anim_release);
            tilt = r.random().below(2) == 0 ? -1 : 1;
            if (b_type == b_type_switch) {
                turned_on = !turned_on;
                button_sprite = turned_on ? switch_on_sprite : switch_off_sprite;
            }
        }
        pressed = on_button = false;
    }
}

void settings_menu_item::step_animation() {
    if (anim_stage == anim_idle) return;
    const std::int64_t dt = ms_passed_since_last_step(rt());
    const CurveTable& curves = engine().curves();
    if (anim_stage == anim_release) {
        // The clock stops at the limit, so the curve's last value is reached exactly. With a limit
        // of 200, 190 ms plus a step of 16 gives 200 and t = 1; the stage then turns idle and the
        // button keeps those final values.
        release_anim_time = std::min(release_anim_time + dt, release_anim_time_lim);
        const double t = static_cast<double>(release_anim_time) / static_cast<double>(release_anim_time_lim);
        button_scale = curves.value(channel_up_release.curve, channel_up_release.channel, t);
        button_angle = tilt * curves.value(channel_angle_release.curve, channel_angle_release.channel, t);
        if (release_anim_time >= release_anim_time_lim) anim_stage = anim_idle;
        return;
    }
    press_anim_time = std::min(press_anim_time + dt, press_anim_time_lim);
    const double t = static_cast<double>(press_anim_time) / static_cast<double>(press_anim_time_lim);
    // Pressing down and springing back without a click use different curves, and neither tilts the
    // button.
    const CurveRef& c = anim_stage == anim_press_on ? channel_down : channel_up_press;
    button_scale = curves.value(c.curve, c.channel, t);
    button_angle = 0;
    if (press_anim_time >= press_anim_time_lim) anim_stage = anim_idle;
}

void settings_menu_item::act() {
    const RowSpec& s = spec(kind);
    // A switch hands over the value already flipped in step_press; a link has no setter and goes
    // on to its opener.
    if (s.set) s.set(rt(), turned_on);
    else if (s.open) s.open(rt());
}

} // namespace kl
