/*
 * Runs a scrolling list of language rows inside a window that owns the rows, the close button and
 * the scroller. on_create lays the parts out once as offsets from the window's centre; place_rows
 * then turns those offsets and the scroll position into the coordinates that both the rows' hit
 * test and the window's drawing read. A row steps its own press and, when tapped, moves the tick
 * and stores the language. The close button clears the prompt flag and uses return_to, set by the
 * opener, to choose what follows.
 */
#include "texts/language_window.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "settings/settings_window.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "ui/window_reopen.hpp"

namespace kl {

namespace {

// Half of 190, so 95; the hit test, the drawn box and the skipping of hidden rows share it.
constexpr double kRowHalfHeight = language_button::kHeight / 2;
constexpr double kIconMaxWidth = 120;
constexpr double kIconInset = 30;   // from the row's edge to the icon's edge
constexpr double kTitleGap = 20;    // between the icon and the name
constexpr double kTickInset = 110;  // from the row's edge to the tick's centre
constexpr double kCloseInset = 20;  // from the content's edge to the close button
constexpr int kPressCurve = 34;     // the generic button's press curve: "down" and "up"
constexpr int kReleaseCurve = 9;    // the generic button's release curve: "up"

Runtime& runtime_of(const Instance& inst) { return inst.rt(); }

// The language the window starts from: the current one, or English when the stored index names none.
int shown_language(Runtime& rt) {
    const int current = get_language(rt);
    return is_language(current) ? current : kLanguageEnglish;
}

} // namespace

// ---- Prompt, openers and closers ---------------------------------------------------------------------

bool window_language_prompt(Runtime& rt) {
    // The flag is read here but not cleared. The close button clears it, so calls keep answering
    // true until the window is closed that way.
    if (!window_language_get_prompt_status(rt)) return false;
    create_languages_window_from_control_panel(rt);
    return true;
}

void create_languages_window_from_control_panel(Runtime& rt) {
    open_window<window_languages>(rt, WindowSlide::open_from_below);
}

void create_languages_window_from_settings(Runtime& rt) {
    // return_to starts as game, so this opener has to mark the window itself; the close button
    // reads the mark later.
    if (window_languages* w = rt.engine().get(open_window<window_languages>(rt, WindowSlide::open_from_right)))
        w->return_to = LanguageWindowReturn::settings;
}

void close_languages_window(Runtime& rt) { close_window<window_languages>(rt, WindowSlide::close_downward_keep_x); }

void close_languages_window_from_settings(Runtime& rt) { close_window<window_languages>(rt, WindowSlide::close_to_right); }

void open_languages_window_from_settings_row(Runtime& rt) {
    close_settings_window_from_other_window(rt);
    create_languages_window_from_settings(rt);
}

bool is_languages_mouse_y_in_bounds(Runtime& rt) { return is_surface_mouse_y_in_bounds<window_languages>(rt); }

// ---- Row -----------------------------------------------------------------------------------------------

bool language_button::is_inside(double px, double py) const {
    // x and y are the row's centre and the comparison is strict, so a pointer exactly on the edge
    // misses, as does one in the gap of 6 between rows. button_scale plays no part, so the press
    // animation does not change the hit area.
    return std::abs(px - x) < width / 2 && std::abs(py - y) < kRowHalfHeight;
}

void language_button::cancel_press() {
    // With pressed cleared, step_press ignores the coming release and no language is chosen. If
    // the pointer had already slid off the row, the off animation was started then and is not
    // restarted.
    pressed = false;
    if (!on_button) return;
    on_button = false;
    anim_stage = anim_press_off;
    anim_time = 0;
}

void language_button::on_step() {
    // performAction lasts for one step. The press is handled before the animation, so a stage set
    // by step_press starts to advance within the same step.
    performAction = false;
    step_press();
    step_animation();
}

// pressed says that the press began on this row, and it survives sliding off; on_button says
// whether the pointer is over the row now. Sliding off and back before letting go therefore still
// selects, while letting go outside does nothing.
void language_button::step_press() {
    Runtime& r = runtime_of(*this);
    const Input& in = engine().input();
    if (in.pointer_pressed()) {
        pressed = false;
        // The band check matters because a row scrolled under the title band keeps a position that
        // would pass is_inside.
        if (is_inside(in.pointer_x(), in.pointer_y()) && !is_window_animation_playing(r) &&
            is_languages_mouse_y_in_bounds(r)) {
            pressed = on_button = on_button_prev = true;
            anim_time = 0;
            anim_stage = anim_press_on;
        }
    }
    if (!pressed) return;
    if (in.pointer_held()) {
        on_button = is_inside(in.pointer_x(), in.pointer_y());
        // The animation restarts just when the pointer crosses the row's edge. Without this
        // comparison anim_time would go back to 0 on each held step and the scale would not
        // settle.
        if (on_button != on_button_prev) {
            anim_stage = on_button ? anim_press_on : anim_press_off;
            anim_time = 0;
            on_button_prev = on_button;
        }
    }
    if (in.pointer_released()) {
        if (on_button) select();
        pressed = on_button = false;
    }
}

// A tap: this row alone is ticked and its language becomes current at once; the window stays open.
void language_button::select() {
    Runtime& r = runtime_of(*this);
    performAction = true;
    play_sound(r, Sound::click);
    anim_stage = anim_release;
    anim_time = 0;
    // This clears the tick of the tapped row too, so its own selected must be set afterwards.
    engine().for_each<language_button>([](language_button& row) { row.selected = false; });
    selected = true;
    set_language(r, language);
    r.log("Set language: " + std::to_string(language));
}

void language_button::step_animation() {
    if (anim_stage == anim_idle) return;
    const bool release = anim_stage == anim_release;
    const std::int64_t limit = release ? release_anim_time_lim : press_anim_time_lim;
    // The cap makes t end at exactly 1: 60000 + 50000 against a limit of 100000 gives 100000, and
    // the curve's end value is applied before the stage goes idle.
    anim_time = std::min(anim_time + ms_passed_since_last_step(runtime_of(*this)), limit);
    const double t = static_cast<double>(anim_time) / static_cast<double>(limit);
    const int curve = release ? kReleaseCurve : kPressCurve;
    const char* channel = anim_stage == anim_press_on ? "down" : "up";
    const double c = engine().curves().value(curve, channel, t);
    // With the default scale 1 and magnitude 0.2, a curve value of 0.5 gives 1 + (0.5 - 1) * 0.2 =
    // 0.9. An idle stage leaves the last scale in place, so a held row stays as the down curve
    // left it.
    button_scale = button_scale_og + (c - 1) * anim_magnitude;
    if (anim_time >= limit) anim_stage = anim_idle;
}

// ---- Close button --------------------------------------------------------------------------------------

void button_languages_close::on_create() {
    Button_Global::on_create();
    depth = kCloseButtonDepth;
    // The sprite must be known first, as the button's size is read from it.
    sprite_index = ui_sprite(engine().gfx(), asset_names::kButtonClose);
    width = engine().gfx().sprite_width(sprite_index) + kCloseButtonMargin;
    height = engine().gfx().sprite_height(sprite_index) + kCloseButtonMargin;
}

// Closing clears the first-launch prompt; a window opened from settings goes back to a new settings window.
void button_languages_close::on_step() {
    Runtime& r = runtime_of(*this);
    // The lock is renewed before the base step runs. performAction is read after the back-key
    // call, so a tap and the back key share the closing code below.
    locked = is_window_animation_playing(r);
    Button_Global::on_step();
    enable_device_back_button_close_function(*this);
    if (!performAction) return;
    window_language_set_prompt_status(r, false);
    // If the handle no longer resolves, the close takes the same branch as a window opened from
    // the game.
    const window_languages* w = engine().get(window);
    if (w && w->return_to == LanguageWindowReturn::settings) {
        close_languages_window_from_settings(r);
        create_settings_window_from_other_window(r);
    } else {
        close_languages_window(r);
    }
}

// ---- Window --------------------------------------------------------------------------------------------

void window_languages::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& g = e.gfx();
    close_button = e.create<button_languages_close>(x, y, Button_Global::kCloseButtonDepth);
    if (button_languages_close* b = e.get(close_button)) b->window = handle<window_languages>();

    set_title_language(shown_language(r));
    title_stage = title_hold;

    const int icons = ui_sprite(g, asset_names::kLanguageIcons);
    const int tick = ui_sprite(g, asset_names::kTickBoxTick);
    // The longer side is fitted to 120, so a 240 by 200 icon gets scale 0.5. A sprite without size
    // gets scale 1 instead of a division by zero.
    const double icon_side = std::max(g.sprite_width(icons), g.sprite_height(icons));
    for (int i = 0; i < kRowCount; ++i) {
        button[i] = e.create<language_button>(x, y, depth - 1);
        language_button* row = e.get(button[i]);
        row->window = handle<window_languages>();
        row->language = i;
        row->selected = i == shown_language(r);
        // Each name is drawn in its own language's face, whatever language is current.
        row->font = lan_own_face_font(get_language_font(i), i);
        row->title = lan_language_desc(i);
        row->width = width - 2 * language_button::kSideMargin;
        row->icon = icons;
        row->icon_scale = icon_side > 0 ? kIconMaxWidth / icon_side : 1;
        // Offsets count from the row's centre. For a row 1000 wide the icon sits at -500 + 30 + 60
        // = -410, the name starts at -410 + 60 + 20 = -330 and the tick sits at 500 - 110 = 390; a
        // mirrored row has 410, 330 and -390.
        row->icon_rel_x = -row->width / 2 + kIconInset + kIconMaxWidth / 2;
        row->title_x = row->icon_rel_x + kIconMaxWidth / 2 + kTitleGap;
        // The offset is looked up by the language's table font, not by the face-specific number in
        // row->font. English has font 4 with offset -2, which gives -3 at scale 1.5.
        row->title_y = language_button::kTitleScale * get_font_offset_y(get_language_font(i));
        row->tick = tick;
        row->tick_rel_x = row->width / 2 - kTickInset;
        // A right-to-left row is mirrored by its own language, whatever the current one.
        if (lan_is_right_to_left(i)) {
            row->icon_rel_x = -row->icon_rel_x;
            row->title_x = -row->title_x;
            row->tick_rel_x = -row->tick_rel_x;
            row->right_aligned = true;
        }
        // Added after the mirroring, so a font's own shift keeps its sign in right-to-left rows.
        row->title_x += language_button::kTitleScale * get_font_offset_x(get_language_font(i));
        // Row centres lie 196 apart: 115, 311 and so on to 6387 for row 32. Its lower edge is
        // 6482, and the bottom space of 40 completes the content height of 6522.
        button_rel_y[i] = kContentTop + kRowHalfHeight + i * (language_button::kHeight + kRowGap);
    }

    total_component_height = height_inner_margin + top_bar_top_height + stroke_width;
    window_prepare_scroller_surface(*this, scroller);
    scroller.surf_width = width;
    scroller_create(scroller, -width / 2, width / 2, -height / 2 + total_component_height, height / 2 - height_inner_margin,
                    kContentHeight, true);
    // Turns a row's y into a y on the list surface, for a window centred in the room's height.
    // With room height 2000, window height 1600 and a band of 200 the offset is 400, so a row at
    // 515 is drawn at 115.
    menu_item_drawing_offset_y = total_component_height + (e.room_height() - height) / 2;
    scroller.scroll_shadow_top_alpha_ratio_lim = 90 / kContentHeight;

    // Rows are placed from the scroller's position, so this comes after scroller_create.
    place_rows();
    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - g.sprite_width(ui_sprite(g, asset_names::kButtonClose)) / 2;
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    place_close_button();
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

WindowReopen window_languages::reopen_after_resize() const {
    // The distance from the top of the list is kept rather than _scroll_y, whose limits depend on
    // the window's size.
    const double scrolled = scroller._scroll_y_max - scroller._scroll_y;
    const LanguageWindowReturn back = return_to;
    const int title_language = language, stage = title_stage;
    const std::int64_t alpha_time = title_alpha_time, wait_time = title_wait_time;
    return reopen_as<window_languages>([=](window_languages& w) {
        Scroller& s = w.scroller;
        // A distance too long for the new limits stops at the end of the list: with limits -400 to
        // 0, a distance of 500 gives -400. place_rows must follow, because the rows still stand
        // where the old position put them.
        s._scroll_y = std::clamp(s._scroll_y_max - scrolled, s._scroll_y_min, s._scroll_y_max);
        w.return_to = back;
        w.set_title_language(title_language);
        // title_alpha is not carried over; during a fade advance_title works it out again from the
        // restored time.
        w.title_stage = stage;
        w.title_alpha_time = alpha_time;
        w.title_wait_time = wait_time;
        w.place_rows();
    });
}

void window_languages::set_title_language(int index) {
    // Text, offsets and font change together here, so the title is not drawn with another
    // language's font. This language is the title's own and leaves the stored setting alone.
    language = index;
    title = lan_language_title(language);
    title_x = title_scale * get_font_offset_x(get_language_font(language));
    title_y = title_scale * get_font_offset_y(get_language_font(language));
    font = lan_own_face_font(get_language_font(language), language);
}

bool window_languages::is_mouse_y_in_list_band() const {
    return is_surface_mouse_y_in_bounds(rt(), *this, scroller);
}

void window_languages::place_rows() {
    for (int i = 0; i < kRowCount; ++i) {
        if (language_button* row = engine().get(button[i])) {
            // Must run after a change of _scroll_y or of the window's position; otherwise taps and
            // drawing would use old places.
            row->x = x + button_rel_x;
            row->y = y + scroller._scroll_y + button_rel_y[i];
        }
    }
}

void window_languages::place_close_button() {
    if (button_languages_close* b = engine().get(close_button)) {
        b->x = x + close_button_rel_x;
        b->y = y + close_button_rel_y;
    }
}

void window_languages::place_children() {
    place_close_button();
    place_rows();
}

void window_languages::on_step() {
    global_window::on_step();
    step_list();
    if (take_position_change()) place_children();
    advance_title();
}

// The list scrolls while no window slides; a drag that starts to scroll drops every row's press.
void window_languages::step_list() {
    if (is_window_animation_playing(rt())) return;
    scroller_step(rt(), scroller, *this);
    // A press that turns into a drag must not count as a tap when the pointer is let go.
    if (scroller._scroll_deactivate_elements)
        for (const auto& h : button)
            if (language_button* row = engine().get(h)) row->cancel_press();
    if (scroller._scroll_move_elements) place_rows();
    window_scroll_shadow_step(rt(), scroller);
}

// Hold 5 s, fade out 1.5 s, the next language, fade in 1.5 s; time past a stage's end is dropped.
void window_languages::advance_title() {
    const std::int64_t dt = ms_passed_since_last_step;
    const double fade = static_cast<double>(title_alpha_time_limit);
    switch (title_stage) {
    case title_hold:
        title_wait_time += dt;
        if (title_wait_time >= title_wait_time_limit) {
            title_wait_time = 0;
            title_stage = title_fade_out;
        }
        break;
    case title_fade_out:
        title_alpha_time += dt;
        // After 375000 of 1500000 the fade-out has alpha 0.75; the fade-in has 0.25 at the same
        // time.
        title_alpha = std::clamp(1 - static_cast<double>(title_alpha_time) / fade, 0.0, 1.0);
        if (title_alpha_time >= title_alpha_time_limit) {
            title_alpha_time = 0;
            title_alpha = 0;
            // The language changes while alpha is 0, so the swap is not seen. Index 32 wraps to 0.
            set_title_language(language >= language_max ? 0 : language + 1);
            title_stage = title_fade_in;
        }
        break;
    case title_fade_in:
        title_alpha_time += dt;
        title_alpha = std::clamp(static_cast<double>(title_alpha_time) / fade, 0.0, 1.0);
        if (title_alpha_time >= title_alpha_time_limit) {
            title_alpha_time = 0;
            title_alpha = 1;
            title_stage = title_hold;
        }
        break;
    }
}

// The rows go into one surface as wide as the window and as high as the list area, which clips them.
void window_languages::on_draw() {
    global_window::on_draw();
    draw_window_scroller(*this, scroller);
    Graphics& g = engine().gfx();
    draw_window_list(*this, scroller, [&] {
        for (const auto& h : button)
            if (const language_button* row = engine().get(h)) draw_row(g, *row);
    });
    // Drawn after the list so that the shadows lie over the rows.
    draw_window_scroll_shadows(*this, scroller);
}

// Rows wholly outside the list area are skipped.
void window_languages::draw_row(Graphics& g, const language_button& row) {
    const double by = row.y - menu_item_drawing_offset_y;
    const double bx = scroller.surf_width / 2;
    // Both tests are strict: a row centred at -95 just touches the top edge and is still drawn,
    // one at -96 is skipped.
    if (by - kRowHalfHeight > scroller.surf_height || by + kRowHalfHeight < 0) return;
    const double s = row.button_scale;
    // Sizes and offsets are all multiplied by s, so the whole row scales about its centre.
    draw_window_item_blue(g, bx - s * row.width / 2, by - s * kRowHalfHeight, bx + s * row.width / 2,
                          by + s * kRowHalfHeight, 1);
    // The language index picks the frame, so the icon sprite's frames must follow the order of the
    // language table.
    g.draw_sprite_ext(row.icon, row.language, bx + s * row.icon_rel_x, by + s * row.icon_rel_y, s * row.icon_scale,
                      s * row.icon_scale, 0, c_white, 1);
    draw_set_text_properties(g, row.font, row.right_aligned ? HAlign::right : HAlign::left, VAlign::middle, c_white, 1);
    g.draw_text_transformed(bx + s * row.title_x, by + s * row.title_y, row.title, s * language_button::kTitleScale,
                            s * language_button::kTitleScale, 0);
    draw_reset_alpha(g);
    if (row.selected)
        g.draw_sprite_ext(row.tick, 0, bx + s * row.tick_rel_x, by + s * row.tick_rel_y, s * language_button::kTickScale,
                          s * language_button::kTickScale, 0, c_white, 1);
}

void window_languages::on_destroy() {
    global_window::on_destroy();
    // Rows and close button are instances of their own, so the window has to destroy them along
    // with its surface.
    for (const auto& h : button) engine().destroy(h);
    engine().destroy(close_button);
    scroller_free_surface(engine(), scroller);
}

} // namespace kl
