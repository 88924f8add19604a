/*
 * Shows the saved statistics one page at a time in a sliding window. The window creates the
 * navigator, two arrows and a close button, and a page that reads its figures once and stacks five
 * items below its top edge. An arrow's press goes to change_page, which builds the neighbouring
 * page, rebuilds the scroller for its height and starts two separate slides, one for the pages and
 * one for the names. Navigator, buttons and pages keep offsets from the window's centre, so they
 * are placed again whenever the window moves, the list scrolls or a slide advances.
 */
#include "settings/stats_window.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "settings/settings_window.hpp"
#include "settings/statistics.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

// The page slide reads "posx"; the other four channels move, scale and fade the navigator's names.
constexpr int kStatsCurve = 140;      // "posx", "title_x", "title_scale", "cur_alpha", "prev_alpha"
constexpr int kArrowPressCurve = 141; // "down", "up"
constexpr int kArrowReleaseCurve = 142; // "up"

// Indexed by StatsPageKind and by the navigator's page number alike, so the rows must keep the
// order of the enumerators.
constexpr std::array<StatsPageMode, kStatsPageCount> kPageModes = {{{0, 1}, {0, 3}, {1, 1}, {1, 3}}};

double curve(const Instance& inst, int c, const char* channel, double t) { return inst.engine().curves().value(c, channel, t); }

// A limit of zero or less counts as finished and gives 1, which also avoids a division by zero.
double ratio_of(std::int64_t time, std::int64_t limit) {
    return limit > 0 ? static_cast<double>(time) / static_cast<double>(limit) : 1.0;
}

} // namespace

// The table is indexed without a check, so the kind has to be one of the four enumerators.
StatsPageMode stats_page_mode(StatsPageKind kind) { return kPageModes[static_cast<std::size_t>(kind)]; }

// ---- Openers and closers ---------------------------------------------------------------------------------

void create_stats_window_from_settings(Runtime& rt) { open_window<window_stats>(rt, WindowSlide::open_from_right); }

void create_stats_window_from_control_panel(Runtime& rt) { open_window<window_stats>(rt, WindowSlide::open_from_below); }

void close_stats_window_from_settings(Runtime& rt) { close_window<window_stats>(rt, WindowSlide::close_to_right); }

// ---- Page ------------------------------------------------------------------------------------------------

// The five items from one reading of the section. A Vegas page shows the best cumulative score while
// Vegas (plain or cumulative) is being played, else the best score.
void stats_page::prepare_stats_page(int mode, int draw) {
    // The page's width must be set before this runs, because the items are laid out for it here
    // and not again later.
    Runtime& r = rt();
    const bool cumulative_best = mode != 0 && is_game_mode_klondike_vegas(r);
    // The figures hold their own strings and numbers, so the save file can be closed before the
    // items are made.
    const StatsPageFigures f = stats_page_figures(OPEN_SAVE_FILE(r), kln_get_stat_save_section(mode, draw), cumulative_best);
    CLOSE_SAVE_FILE(r);
    const double w = width - 2 * stats_page_item_generic::kSideMargin;
    section_obj = {
        create_stat_section_overall(r, x, y, w, f.best_score, f.best_time, f.least_moves).as<stats_page_item_generic>(),
        create_stat_section_count(r, x, y, w, f.games_played, f.games_won, f).as<stats_page_item_generic>(),
        create_stat_section_streak(r, x, y, w, f.current_winning, f.longest_winning, f.current_losing, f.longest_losing)
            .as<stats_page_item_generic>(),
        create_stat_section_best_for_games(r, x, y, w, f).as<stats_page_item_generic>(),
        create_stat_section_general_stats(r, x, y, w, f.general).as<stats_page_item_generic>(),
    };
    // Items are placed by their centres, so each offset is the bottom of the stack so far plus
    // half the item's height. With heights 100 and 200 the first centre lies at 4 + 50 = 54 and
    // the second at 104 + 100 = 204, leaving the bottom at 304.
    double bottom = kTopMargin;
    for (std::size_t i = 0; i < section_obj.size(); ++i) {
        const double h = engine().get(section_obj[i])->height;
        section_rel_y[i] = bottom + h / 2;
        bottom += h;
    }
    // The window hands this height to the scroller as the length of the list, so it has to be
    // final before scroller_create.
    height = bottom + kBottomMargin;
    place_items();
}

// The offsets in section_rel_y stay fixed after the page is prepared; moving a page means setting
// its x and y and calling this again.
void stats_page::place_items() {
    for (std::size_t i = 0; i < section_obj.size(); ++i) {
        if (stats_page_item_generic* item = engine().get(section_obj[i])) {
            item->x = x;
            item->y = y + section_rel_y[i];
        }
    }
}

// The page owns its items; destroying the page is what removes them.
void stats_page::on_destroy() {
    for (const auto& h : section_obj) engine().destroy(h);
}

// ---- Navigator -----------------------------------------------------------------------------------------

void stats_navigator::on_create() {
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    font = get_language_font(r);
    font_offset_y = get_font_offset_y(font);
    // The font must be set before the names are measured below, as string_width is asked of the
    // graphics object without naming a font.
    g.set_font(font);
    double widest = 0;
    for (int i = 0; i < kStatsPageCount; ++i) {
        const StatsPageMode m = kPageModes[static_cast<std::size_t>(i)];
        page_text[static_cast<std::size_t>(i)] = string_game_mode_text(r, m.mode, m.draw);
        widest = std::max(widest, kTitleScale * g.string_width(page_text[static_cast<std::size_t>(i)]));
    }
    // Sized for the longest of the four names, so the box keeps its width from page to page. The
    // window may narrow it afterwards to leave room for the arrows.
    width = widest + 200;
    // The other fields keep their defaults: centred, full scale, opaque. The clock starts at its
    // limit, so nothing animates until change_to.
    title.push_back({page_text[0]});
}

void stats_navigator::change_to(int new_page, bool right) {
    page = new_page;
    // A quick second press may find a name still leaving. It is dropped, and the name that was
    // arriving becomes the leaving one, starting again from the centre at full scale.
    if (title.size() > 1) title.resize(1);
    title.insert(title.begin(), Title{page_text[static_cast<std::size_t>(page)]});
    const double dir = right ? 1 : -1;
    // These references are taken after the insertion, which may move the vector's elements.
    Title& now = title[0];
    Title& before = title[1];
    // For the right arrow the new name travels from 100 to 0 while the old one goes from 0 to
    // -100; for the left arrow the signs swap. The small scale is 1.25 / 1.5, about 0.83.
    now.x_start = dir * kTitleDistance;
    now.x_end = 0;
    now.scale_start = kTitleScale / kShrink;
    now.scale_end = kTitleScale;
    before.x_start = 0;
    before.x_end = -dir * kTitleDistance;
    before.scale_start = kTitleScale;
    before.scale_end = kTitleScale / kShrink;
    anim_time = 0;
    // Stepping at once gives both names their starting place, scale and alpha, so no draw can show
    // the new one at full size in the centre.
    on_step();
}

void stats_navigator::on_step() {
    if (anim_time >= anim_time_lim && title.size() < 2) return;
    // The clamp holds the ratio within 0 to 1 after a long step, so the curves are not read past
    // their end.
    anim_time = std::clamp<std::int64_t>(anim_time + ms_passed_since_last_step(rt()), 0, anim_time_lim);
    const double r = ratio_of(anim_time, anim_time_lim);
    for (std::size_t i = 0; i < title.size(); ++i) {
        Title& t = title[i];
        t.x = t.x_start + curve(*this, kStatsCurve, "title_x", r) * (t.x_end - t.x_start);
        t.scale = t.scale_start + curve(*this, kStatsCurve, "title_scale", r) * (t.scale_end - t.scale_start);
        t.alpha = curve(*this, kStatsCurve, i == 0 ? "cur_alpha" : "prev_alpha", r);
    }
    if (anim_time >= anim_time_lim && title.size() > 1) title.resize(1);
}

void stats_navigator::on_draw() {
    Graphics& g = engine().gfx();
    draw_window_item_blue(g, x - width / 2, y - height / 2, x + width / 2, y + height / 2, image_alpha);
    // Runs backwards so that the current name is drawn last, over the one leaving. The test before
    // the decrement lets the unsigned index stop at zero.
    for (std::size_t i = title.size(); i-- > 0;) {
        const Title& t = title[i];
        draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, image_alpha * t.alpha);
        // The font offset uses the full title scale, not the animated one, so the text's line does
        // not drift while a name grows or shrinks.
        g.draw_text_transformed(x + t.x, y + kTitleScale * font_offset_y, t.text, t.scale, t.scale, 0);
    }
    draw_reset_alpha(g);
}

// ---- Arrows and close button ---------------------------------------------------------------------------

void navigator_button::on_create() {
    Button_Global::on_create();
    depth = kDepth;
    width = kWidth;
    height = kHeight;
    sprite_index = ui_sprite(engine().gfx(), asset_names::kStatsArrow);
    _channel_down = {kArrowPressCurve, "down"};
    _channel_up_press = {kArrowPressCurve, "up"};
    _channel_up_release = {kArrowReleaseCurve, "up"};
}

// The arrows are never locked: a page can change during the window's slides too.
void navigator_button::on_step() {
    Button_Global::on_step();
    image_angle = 0; // the arrows' release only scales
    if (!performAction) return;
    // The window is reached through a handle, so a press after it has gone does nothing.
    if (window_stats* w = engine().get(window)) w->change_page(arrow_direction_right);
}

void navigator_button::on_draw() {
    Graphics& g = engine().gfx();
    // One scale serves both axes, so the box and its icon grow and shrink together around the
    // button's centre.
    const double s = image_xscale;
    draw_window_item_blue(g, x - s * width / 2, y - s * height / 2, x + s * width / 2, y + s * height / 2, image_alpha);
    // Only the icon is mirrored: icon_xscale is -1 on the right arrow, so both arrows share one
    // sprite.
    g.draw_sprite_ext(sprite_index, 0, x, y, s * icon_xscale, s, 0, c_white, image_alpha);
}

void button_stats_close::close() {
    close_stats_window_from_settings(rt());
    create_settings_window_from_other_window(rt());
}

// ---- Window --------------------------------------------------------------------------------------------

void window_stats::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& g = e.gfx();
    title = lan_stats_title(get_language(r));
    close_button = e.create<button_stats_close>(x, y, Button_Global::kCloseButtonDepth);
    navigator = e.create<stats_navigator>(x, y, stats_navigator::kDepth);
    // Measured down from the window's top edge, while the _rel_y values below count from its
    // centre; hence the -height / 2 in them.
    const double bar_bottom = height_inner_margin + top_bar_top_height + stroke_width;
    navigator_rel_y = -height / 2 + bar_bottom + kNavigatorGap + stats_navigator::kHeight / 2;
    for (int i = 0; i < 2; ++i) {
        button[static_cast<std::size_t>(i)] = e.create<navigator_button>(x, y, navigator_button::kDepth);
        navigator_button* b = e.get(button[static_cast<std::size_t>(i)]);
        b->window = handle<window_stats>();
        b->arrow_direction_right = i == 1;
        b->icon_xscale = i == 1 ? -1 : 1;
    }
    // The distance from the window's top edge to the list. It must be known before set_stats_page,
    // which places the page and the scroller by it.
    total_component_height = bar_bottom + kNavigatorGap + stats_navigator::kHeight + kListGap;
    set_stats_page(StatsPageKind::stats_page_normal_draw1);

    const double item_width = width - 2 * stats_page_item_generic::kSideMargin;
    stats_navigator& nav = *e.get(navigator);
    // Leaves room for both arrows inside the items' width. In a window 1000 wide the items take
    // 920, so the box is at most 920 - 2 * 165 = 590; the left arrow's centre is then at -295 - 25
    // - 70 = -390 and its outer edge at -460, level with the items.
    nav.width = std::min(nav.width, item_width - 2 * (navigator_button::kWidth + kArrowGap));
    const double arrow_half = navigator_button::kWidth / 2;
    button_rel_x[0] = std::max(-nav.width / 2 - kArrowGap - arrow_half, -width / 2 + arrow_half);
    button_rel_x[1] = std::min(nav.width / 2 + kArrowGap + arrow_half, width / 2 - arrow_half);

    // These turn an item's room position into one on the list surface. They are computed once, for
    // a window resting in the middle of the room, and do not follow it while it slides.
    menu_item_drawing_offset_x = (e.room_width() - scroller.surf_width) / 2;
    menu_item_drawing_offset_y = total_component_height + (e.room_height() - height) / 2;
    // The span is given as a share of the page's height: a page 1800 high gives 90 / 1800 = 0.05.
    if (const stats_page* page = e.get(stats_obj.front())) scroller.scroll_shadow_top_alpha_ratio_lim = kShadowSpan / page->height;

    // The offset is for the right end of the title bar; left-handed play mirrors it to the left
    // end.
    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - g.sprite_width(ui_sprite(g, asset_names::kButtonClose)) / 2;
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    place_controls();
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

void window_stats::set_stats_page(StatsPageKind kind) {
    Engine& e = engine();
    // At most one older page is kept, the one shown or arriving, and it becomes the leaving page.
    // On the first call the list is empty and nothing is destroyed.
    while (stats_obj.size() > 1) {
        e.destroy(stats_obj.back());
        stats_obj.pop_back();
    }
    const Handle<stats_page> h = e.create<stats_page>(x, y - height / 2 + total_component_height, stats_page::kDepth);
    stats_page& page = *e.get(h);
    page.kind = kind;
    page.width = width;
    const StatsPageMode m = stats_page_mode(kind);
    page.prepare_stats_page(m.mode, m.draw);
    stats_obj.insert(stats_obj.begin(), h);

    // The scroller is set up anew for each page, with the list's bounds counted from the window's
    // centre and the new page's height as its content.
    window_prepare_scroller_surface_stats(*this, scroller, total_component_height,
                                          width - 2 * stats_page_item_generic::kSideMargin);
    scroller_create(scroller, -width / 2, width / 2, -height / 2 + total_component_height,
                    height / 2 - height_inner_margin, page.height);
    // Has to follow scroller_create, since the pages take their vertical place from the scroller's
    // offset.
    place_pages();
}

void window_stats::change_page(bool right) {
    stats_navigator* nav = engine().get(navigator);
    if (!nav) return;
    // At either end the clamp returns the same page, so the press is ignored: right on page 3
    // gives 4, clamped back to 3.
    const int page = std::clamp(nav->page + (right ? 1 : -1), nav->page_min, nav->page_max);
    if (page == nav->page) return;
    set_stats_page(static_cast<StatsPageKind>(page));
    nav->change_to(page, right);
    const double dir = right ? 1 : -1;
    // The new page starts one full width away on the arrow's side, and the old one leaves by the
    // opposite side. A page still arriving is first put at the centre.
    current_start_x = dir * width;
    prev_end_x = -dir * width;
    stats_obj_current_rel_x = current_start_x;
    stats_obj_prev_rel_x = 0;
    anim_time = 0;
    // After a change the list shadows take the list area's own span.
    scroller.scroll_shadow_top_alpha_ratio_lim = 0.01;
    // set_stats_page placed the pages with the offsets from before this change, so they are placed
    // again with the new ones.
    place_pages();
}

// Both pages share the scroller's one offset and differ only sideways.
void window_stats::place_pages() {
    for (std::size_t i = 0; i < stats_obj.size(); ++i) {
        if (stats_page* page = engine().get(stats_obj[i])) {
            page->x = x + (i == 0 ? stats_obj_current_rel_x : stats_obj_prev_rel_x);
            page->y = y + scroller._scroll_y;
            page->place_items();
        }
    }
}

void window_stats::place_controls() {
    Engine& e = engine();
    if (stats_navigator* nav = e.get(navigator)) {
        nav->x = x;
        nav->y = y + navigator_rel_y;
    }
    for (std::size_t i = 0; i < button.size(); ++i) {
        if (navigator_button* b = e.get(button[i])) {
            b->x = x + button_rel_x[i];
            b->y = y + navigator_rel_y;
        }
    }
    if (button_stats_close* c = e.get(close_button)) {
        c->x = x + close_button_rel_x;
        c->y = y + close_button_rel_y;
    }
}

void window_stats::on_step() {
    global_window::on_step();
    Runtime& r = rt();
    // Without a page, the navigator or the close button there is nothing to scroll or place, so
    // the rest of the step is skipped.
    if (stats_obj.empty() || !engine().exists(navigator) || !engine().exists(close_button)) return;
    // The list does not react to scrolling while a window slides.
    if (!is_window_animation_playing(r)) {
        scroller_step(r, scroller, *this);
        if (scroller._scroll_move_elements) place_pages();
    }
    window_scroll_shadow_step(r, scroller);
    if (take_position_change()) {
        place_controls();
        place_pages();
    }
    step_slide();
}

// The arriving page comes in from the side, the leaving one goes out to the other, on one eased curve.
void window_stats::step_slide() {
    if (anim_time >= anim_time_lim) return;
    anim_time = std::clamp<std::int64_t>(anim_time + ms_passed_since_last_step, 0, anim_time_lim);
    const double ratio = curve(*this, kStatsCurve, "posx", ratio_of(anim_time, anim_time_lim));
    // Both pages use the same ratio, so they stay exactly one width apart: with a width of 1000
    // and a ratio of 0.25 after a right press they stand at 750 and -250.
    stats_obj_current_rel_x = current_start_x + ratio * (0 - current_start_x);
    stats_obj_prev_rel_x = ratio * prev_end_x;
    if (anim_time >= anim_time_lim) {
        // Set exactly, so the resting place does not depend on the curve's last value.
        stats_obj_current_rel_x = 0;
        while (stats_obj.size() > 1) {
            engine().destroy(stats_obj.back());
            stats_obj.pop_back();
        }
    }
    place_pages();
}

// Each item's picture is kept and copied onto the window cut to the list area, at its place in the list
// surface the drawing offsets describe: while the window slides the items move across the area too.
void window_stats::on_draw() {
    global_window::on_draw();
    Graphics& g = engine().gfx();
    const ListPieces::Area area = list_area(*this, scroller);
    for (const auto& ph : stats_obj) {
        const stats_page* page = engine().get(ph);
        if (!page) continue;
        for (const auto& ih : page->section_obj) {
            const stats_page_item_generic* item = engine().get(ih);
            if (!item) continue;
            // The item's position is its centre, whereas the picture is placed by its top left
            // corner, so half the size is taken off.
            const double x = area.x1 + item->x - menu_item_drawing_offset_x - item->width / 2;
            const double y = area.y1 + item->y - menu_item_drawing_offset_y - item->height / 2;
            // The item draws itself around the middle of a picture of its own size; its place in
            // the window enters only through x and y.
            m_pieces.draw(g, item->id(), item->width, item->height, {item->image_alpha, 0, 0, 0}, x, y, area,
                          [&] { item->draw_in_list(g, item->width / 2, item->height / 2); });
        }
    }
    // Comes after the loop, when the items of both pages have asked for their pictures.
    m_pieces.drop_unused(g);
    // Drawn after the items so that the scroller and the shadows lie over them.
    draw_window_scroller(*this, scroller);
    draw_window_scroll_shadows(*this, scroller);
}

void window_stats::on_destroy() {
    global_window::on_destroy();
    // The window owns all of these, and the pages in turn destroy their items. The kept pictures
    // need the graphics object to be freed.
    Engine& e = engine();
    e.destroy(navigator);
    for (const auto& h : stats_obj) e.destroy(h);
    stats_obj.clear();
    m_pieces.free_all(e.gfx());
    for (const auto& h : button) e.destroy(h);
    e.destroy(close_button);
}

} // namespace kl
