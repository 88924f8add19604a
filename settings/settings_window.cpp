/*
 * Builds the settings list, keeps its rows and close cross in place while the list scrolls or the
 * window moves, and paints them. Creation lays the rows out once as offsets down the list; after
 * that place_rows adds the window's position and the scroll offset to them, and on_draw copies
 * each row's kept picture into the list area. The scroll offset outlives the window: on_destroy
 * stores it and the next on_create reads it back, so the opener for the game screen has to zero it
 * first. The list helpers take a plain global_window, so they hold no knowledge of the settings
 * rows.
 */
#include "settings/settings_window.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/device.hpp"
#include "screen/control_actions.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

// The ids of every settings window of the launch, so a window opened from a row can tell where it came
// from after the settings window has gone.
struct SettingsWindowIds {
    // Grows by one id for each window created and is never trimmed here, since an id has to stay
    // recognisable after its window is destroyed.
    std::vector<InstanceId> made;
};

// The order here is the order on the screen: on_create stacks the rows from top to bottom as they
// come.
constexpr std::array kListedRows = {
    SettingsRowKind::switch_settings_tap_to_move,    SettingsRowKind::switch_settings_hold_undo,
    SettingsRowKind::switch_settings_auto_hints,     SettingsRowKind::switch_settings_no_more_moves,
    SettingsRowKind::switch_settings_swipe_gestures, SettingsRowKind::switch_settings_ending_animation,
    SettingsRowKind::switch_settings_vibration,      SettingsRowKind::switch_settings_sound,
    SettingsRowKind::switch_settings_lefthanded,     SettingsRowKind::button_settings_themes,
    SettingsRowKind::button_settings_stats,          SettingsRowKind::button_settings_shop,
    SettingsRowKind::button_settings_language,       SettingsRowKind::button_settings_leaderboards,
    SettingsRowKind::button_settings_rate,           SettingsRowKind::button_settings_more_games,
    SettingsRowKind::button_settings_privacy_policy,
};

// The slides of the window; a leave to the left is a closing slide: the window goes at its end.
void slide(Runtime& rt, window_settings& w, WindowSlide how, bool closing) {
    const Handle<window_animation_basic> anim = play_window_slide(rt, w.handle<global_window>(), how);
    // The animation is looked up through its handle, so if it does not exist no state is set.
    if (window_animation_basic* a = rt.engine().get(anim)) a->state = closing ? state_close : state_open;
}

} // namespace

// Both facts about the device come in as arguments, so the result depends on nothing else. The
// vibration row is the only conditional one, and leaving it out moves the rows after it up by one
// place.
std::vector<SettingsRowKind> settings_listed_rows(bool desktop_build, bool can_vibrate) {
    std::vector<SettingsRowKind> rows;
    for (SettingsRowKind kind : kListedRows)
        if (kind != SettingsRowKind::switch_settings_vibration || desktop_build || can_vibrate) rows.push_back(kind);
    return rows;
}

std::vector<SettingsRowKind> settings_window_rows(Runtime& rt) {
    return settings_listed_rows(KL_DESKTOP_BUILD, platform_can_vibrate(rt));
}

// The surface is prepared first because the margins read below belong to the scroller. The
// scroller's bounds are relative to the window's centre, hence the halves of width and height.
double prepare_settings_list(global_window& w, Scroller& s, double content_height, double shadow_span) {
    window_prepare_scroller_surface(w, s);
    const double top = s.scroll_area_top_margin;
    scroller_create(s, -w.width / 2, w.width / 2, -w.height / 2 + top, w.height / 2 - s.scroll_area_bottom_margin,
                    content_height, true);
    // The span is turned into a share of the content: 90 px over a list 3386 px high gives about
    // 0.027. An empty list takes 1, which avoids dividing by zero.
    s.scroll_shadow_top_alpha_ratio_lim = content_height > 0 ? shadow_span / content_height : 1;
    // Half of what the window leaves free of the room lies above it. In a room 1200 high, a window
    // 1000 high with a top margin of 150 gives 150 + 100 = 250.
    return top + (w.engine().room_height() - w.height) / 2;
}

// surf_rel_y is the distance from the window's centre to the centre of the list surface, so half
// the surface height comes off to reach the top. With the window at y 600, an offset of 30 and a
// height of 800, the area runs from 230 to 1030.
ListPieces::Area list_area(const global_window& w, const Scroller& s) {
    const double top = w.y + s.surf_rel_y - s.surf_height / 2;
    return {w.x - s.surf_width / 2, top, w.x + s.surf_width / 2, top + s.surf_height};
}

// ---- Openers and closers ---------------------------------------------------------------------------------

void create_settings_window(Runtime& rt) {
    // A second request while a settings window exists, even one still sliding, opens nothing and
    // leaves the kept scroll offset alone.
    if (rt.engine().any<window_settings>()) return;
    // Has to come before the window is made, because on_create reads this offset to place the
    // list.
    set_settings_prev_scroll_y(rt, 0);
    open_window<window_settings>(rt, WindowSlide::open_from_below);
}

// Unlike create_settings_window this leaves the kept offset as it is, which is what brings the
// player back to the same rows.
void create_settings_window_from_other_window(Runtime& rt) {
    open_window<window_settings>(rt, WindowSlide::come_back_from_left);
}

void close_settings_window(Runtime& rt) { close_window<window_settings>(rt, WindowSlide::close_downward); }

void close_settings_window_from_other_window(Runtime& rt) {
    // Does nothing when there is no settings window, so a caller need not check first.
    if (window_settings* w = rt.engine().first<window_settings>()) slide(rt, *w, WindowSlide::leave_to_left, true);
}

bool is_settings_mouse_y_in_bounds(Runtime& rt) { return is_surface_mouse_y_in_bounds<window_settings>(rt); }

// Compares ids only and never looks the window up in the engine, which is why the answer holds
// after the window has gone.
bool is_settings_window(Runtime& rt, Handle<global_window> window) {
    const std::vector<InstanceId>& made = rt.state<SettingsWindowIds>().made;
    return window && std::find(made.begin(), made.end(), window.id) != made.end();
}

// ---- Close button --------------------------------------------------------------------------------------

void settings_window_close_button::on_create() {
    // The base runs first so that the depth, sprite and hit box set below are the ones that
    // remain.
    Button_Global::on_create();
    depth = kCloseButtonDepth;
    Graphics& g = engine().gfx();
    sprite_index = ui_sprite(g, asset_names::kButtonClose);
    width = g.sprite_width(sprite_index) + kCloseButtonMargin;
    height = g.sprite_height(sprite_index) + kCloseButtonMargin;
}

void settings_window_close_button::on_step() {
    // The lock is renewed before the base step, so the base step already sees whether a slide is
    // playing in this step.
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
    enable_device_back_button_close_function(*this);
    // Checked last, after the base step and the back key have both had their turn, so a press from
    // either closes the window in the same step.
    if (performAction) close();
}

void button_settings_close::close() { close_settings_window(rt()); }

// ---- Window --------------------------------------------------------------------------------------------

void window_settings::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    r.state<SettingsWindowIds>().made.push_back(id());
    title = lan_settings_title(get_language(r));
    close_button = e.create<button_settings_close>(x, y, Button_Global::kCloseButtonDepth);

    // running is the lower edge of what has been laid out so far. With rows 190 high the first
    // centre is 20 + 190 - 95 = 115 and the second is 216 + 95 = 311. Seventeen such rows end at
    // 20 + 17 * 190 + 16 * 6 + 40 = 3386.
    double running = kListTop;
    const std::vector<SettingsRowKind> rows = settings_window_rows(r);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Handle<settings_menu_item> h = create_settings_row(r, rows[i], *this);
        const double row_h = e.get(h)->height;
        running += row_h;
        // button and button_rel_y are filled in step and share an index; place_rows relies on
        // that, so an entry added to one needs its partner in the other.
        button.push_back(h);
        button_rel_y.push_back(running - row_h / 2);
        running += i + 1 < rows.size() ? kRowGap : kSectionEnd;
    }
    total_scroll_height = running;

    // Needs the finished total height, so it comes after the loop, and it has to precede the
    // scroller calls below, which work on the scroller it creates.
    menu_item_drawing_offset_y = prepare_settings_list(*this, scroller, total_scroll_height, kShadowSpan);
    // The list where the player left it (the top after an opening from the game screen).
    scroller_set_y(scroller, get_settings_prev_scroll_y(r));
    scroller_step(r, scroller, *this);
    window_scroll_shadow_step(r, scroller);
    place_rows();

    // This already places the button, but with close_button_rel_y still 0, so the button is placed
    // again once its height in the title bar is known.
    set_close_button_hand(left_handed);
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    place_close_button();
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

void window_settings::set_close_button_hand(bool left_hand) {
    Graphics& g = engine().gfx();
    const double half_sprite = g.sprite_width(ui_sprite(g, asset_names::kButtonClose)) / 2;
    // Measured from the window's centre to the cross's centre. With a width of 1000, an inner
    // margin of 30 and a cross 80 wide this is 500 - 30 - 20 - 40 = 410, and -410 for the left
    // hand.
    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - half_sprite;
    if (left_hand) close_button_rel_x = -close_button_rel_x;
    place_close_button();
}

// Positions are worked out afresh from the fixed offsets rather than moved by a difference, so
// repeated calls do not drift. A row that no longer exists is skipped.
void window_settings::place_rows() {
    for (std::size_t i = 0; i < button.size(); ++i) {
        if (settings_menu_item* row = engine().get(button[i])) {
            row->x = x;
            row->y = y + scroller._scroll_y + button_rel_y[i];
        }
    }
}

void window_settings::place_close_button() {
    if (button_settings_close* b = engine().get(close_button)) {
        b->x = x + close_button_rel_x;
        b->y = y + close_button_rel_y;
    }
}

void window_settings::on_step() {
    global_window::on_step();
    Runtime& r = rt();
    if (button.empty()) return;
    // The scroller stands still while a slide plays, so the list cannot be dragged on a moving
    // window. The flags read below are then those of its last step.
    if (!is_window_animation_playing(r)) scroller_step(r, scroller, *this);
    if (scroller._scroll_deactivate_elements)
        for (const auto& h : button)
            if (settings_menu_item* row = engine().get(h)) row->cancel_press();
    if (scroller._scroll_move_elements) place_rows();
    window_scroll_shadow_step(r, scroller);
    // Rows and close button hold room coordinates, not offsets from the window, so they have to be
    // placed again when the window moves.
    if (take_position_change()) {
        place_close_button();
        place_rows();
    }
}

// Each row's picture is kept and copied onto the window cut to the list area; a row is painted again only
// when its side button looks different. Rows wholly outside the list area are skipped.
void window_settings::on_draw() {
    global_window::on_draw();
    Graphics& g = engine().gfx();
    const ListPieces::Area area = list_area(*this, scroller);
    for (const auto& h : button) {
        const settings_menu_item* row = engine().get(h);
        if (!row) continue;
        // The row's place in the list area as the list surface would hold it.
        const double x = area.x1 + scroller.surf_width / 2 - row->width / 2;
        const double y = area.y1 + row->y - menu_item_drawing_offset_y - row->height / 2;
        // These values decide whether the kept picture can be reused. A row's texts and icon are
        // absent because they are set when the row is made; a property that starts to change later
        // has to be added here, or the old picture stays.
        const ListPieces::Look look = {static_cast<double>(row->button_sprite), row->button_scale, row->button_angle,
                                       row->image_alpha};
        m_pieces.draw(g, row->id(), row->width, row->height, look, x, y, area, [&] { draw_row(g, *row, 0, 0); });
    }
    // Comes after the loop, when the pieces for this pass have been asked for.
    m_pieces.drop_unused(g);
    // The scroller and the shadows are drawn after the rows so that they lie on top of them.
    draw_window_scroller(*this, scroller);
    draw_window_scroll_shadows(*this, scroller);
}

void window_settings::draw_row(Graphics& g, const settings_menu_item& row, double left, double top) {
    // The row's own offsets for icon, texts and button count from its centre, so the top-left
    // corner is converted once here.
    const double bx = left + row.width / 2, by = top + row.height / 2;
    const double a = row.image_alpha;
    draw_window_item_blue(g, bx - row.width / 2, by - row.height / 2, bx + row.width / 2, by + row.height / 2, a);
    // The arrow points ahead in the reading direction.
    const double mirror = row.b_type == settings_menu_item::b_type_arrow && row.right_aligned ? -1 : 1;
    // Only the horizontal scale carries the mirror, so the arrow flips left to right and keeps its
    // height; a switch keeps its drawing in both reading directions.
    g.draw_sprite_ext(row.button_sprite, 0, bx + row.button_rel_x, by + row.button_rel_y, mirror * row.button_scale,
                      row.button_scale, row.button_angle, c_white, a);
    g.draw_sprite_ext(row.icon, 0, bx + row.icon_x, by + row.icon_y, row.icon_scale, row.icon_scale, 0, c_white, a);
    const HAlign align = row.right_aligned ? HAlign::right : HAlign::left;
    draw_set_text_properties(g, row.title_font, align, VAlign::middle, c_white, a);
    g.draw_text_transformed(bx + row.title_x, by + row.title_y, row.title, row.title_scale, row.title_scale, 0);
    if (row.exact_button == 1) {
        const SwipeLegend& l = row.legend;
        const int arrow = ui_sprite(g, asset_names::kSettingsSwipeArrow);
        for (int i = 0; i < SwipeLegend::kParts; ++i) {
            g.draw_sprite_ext(arrow, 0, bx + l.arrow_x[i], by + l.y, l.arrow_scale, l.arrow_scale, l.arrow_angle[i],
                              c_white, a);
            draw_set_text_properties(g, row.subtitle_font, align, VAlign::middle, c_white, a);
            g.draw_text_transformed(bx + l.word_x[i], by + l.word_y, l.word[i], l.word_scale, l.word_scale, 0);
        }
    }
    if (!row.subtitle.empty()) {
        draw_set_text_properties(g, row.subtitle_font, align, VAlign::middle, c_white, a);
        g.draw_text_ext_transformed(bx + row.subtitle_x, by + row.subtitle_y, row.subtitle, row.sep,
                                    row.subtitle_wrap_width, row.subtitle_scale, row.subtitle_scale, 0);
    }
    // The texts above set the row's alpha as drawing state, which would otherwise carry over to
    // whatever is drawn next.
    draw_reset_alpha(g);
}

void window_settings::on_destroy() {
    global_window::on_destroy();
    m_pieces.free_all(engine().gfx());
    // The rows and the close button are instances of their own, so the window that made them has
    // to destroy them too.
    for (const auto& h : button) engine().destroy(h);
    engine().destroy(close_button);
    // The next window's on_create picks this up, unless create_settings_window sets it to zero
    // before that.
    set_settings_prev_scroll_y(rt(), scroller._scroll_y);
}

} // namespace kl
