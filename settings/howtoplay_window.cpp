/*
 * Builds the how-to-play window's pages, stacks them in one scrolling list and keeps them and the
 * close button in step with the window. on_create makes the pages and stores each page's centre
 * relative to the window in button_rel_y. place_pages turns those offsets and the scroller's
 * position into room coordinates, so a scroll, a jump and a window move all go through it. on_draw
 * then shifts the pages from the room to the list surface, and on_destroy removes what on_create
 * made.
 */
#include "settings/howtoplay_window.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "settings/settings_window.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

void create_howtoplay_window_from_settings(Runtime& rt) { open_window<window_howtoplay>(rt, WindowSlide::open_from_right); }

void close_howtoplay_window_from_settings(Runtime& rt) { close_window<window_howtoplay>(rt, WindowSlide::close_to_right); }

bool is_howtoplay_mouse_y_in_bounds(Runtime& rt) { return is_surface_mouse_y_in_bounds<window_howtoplay>(rt); }

// ---- Close button --------------------------------------------------------------------------------------

void button_howtoplay_close::close() {
    // The how-to-play window starts its slide out before the settings window is asked for, so both
    // slides run together.
    close_howtoplay_window_from_settings(rt());
    create_settings_window_from_other_window(rt());
}

// ---- Window --------------------------------------------------------------------------------------------

void window_howtoplay::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& g = e.gfx();
    title = lan_howtoplay_title(get_language(r));
    close_button = e.create<button_howtoplay_close>(x, y, Button_Global::kCloseButtonDepth);
    section_list = {HowToPlayPageKind::howtoplay_page_quickjump, HowToPlayPageKind::howtoplay_page_overview,
                    HowToPlayPageKind::howtoplay_page_foundation, HowToPlayPageKind::howtoplay_page_columns,
                    HowToPlayPageKind::howtoplay_page_actionbar};

    // The lessons first: the quick jump names them.
    button.assign(section_list.size(), {});
    button_rel_x.assign(section_list.size(), 0);
    button_rel_y.assign(section_list.size(), 0);
    std::vector<std::string> lessons;
    // The quick-jump page is skipped here and made after the loop, because it needs the lessons'
    // titles. A title counts once the quick jump's index is known, so lessons holds the pages
    // below it, in list order.
    for (std::size_t i = 0; i < section_list.size(); ++i) {
        if (section_list[i] == HowToPlayPageKind::howtoplay_page_quickjump) {
            quickjump_index = static_cast<int>(i);
            continue;
        }
        button[i] = create_howtoplay_page(r, section_list[i], *this);
        if (quickjump_index >= 0) lessons.push_back(e.get(button[i])->title);
    }
    if (quickjump_index >= 0)
        button[static_cast<std::size_t>(quickjump_index)] =
            create_howtoplay_page(r, HowToPlayPageKind::howtoplay_page_quickjump, *this, lessons);
    // running is the bottom edge of what is stacked so far. Two pages 600 high get their centres
    // at 30 + 300 = 330 and 630 + 6 + 300 = 936, and the list ends at 1236, with no gap after the
    // last page.
    double running = kListTop;
    for (std::size_t i = 0; i < button.size(); ++i) {
        const double h = e.get(button[i])->height;
        running += h;
        button_rel_y[i] = running - h / 2;
        if (i + 1 < button.size()) running += kPageGap;
    }
    list_height = running;

    menu_item_drawing_offset_y = prepare_settings_list(*this, scroller, list_height, kShadowSpan);

    // Each quick-jump button brings its lesson's top edge 42 px below the list area's top.
    if (quickjump_index >= 0) {
        const howtoplay_item& quick = *e.get(button[static_cast<std::size_t>(quickjump_index)]);
        for (std::size_t i = 0; i < quick.button.size(); ++i) {
            // Button i leads to the page i + 1 places after the quick jump, so `before` is the
            // page just above that lesson. With its bottom at 630 the lesson's top is at 636; the
            // value _scroll_y_max - 594 then puts that top at _scroll_y_max + 42 from the window's
            // y.
            const std::size_t before = static_cast<std::size_t>(quickjump_index) + i;
            if (before + 1 >= button.size()) break;
            const double bottom_before = button_rel_y[before] + e.get(button[before])->height / 2;
            if (button_howtoplay_quickjump* b = e.get(quick.button[i]))
                b->scroll_y_value = scroller._scroll_y_max - bottom_before + kPageGap + kListTop;
        }
    }
    place_pages();

    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - g.sprite_width(ui_sprite(g, asset_names::kButtonClose)) / 2;
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    section_list.clear();
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

void window_howtoplay::jump_to(double scroll_y) {
    scroller_set_y(scroller, scroll_y);
    // Placed at once, because on_step moves the pages just when the scroller or the window reports
    // a move.
    place_pages();
}

void window_howtoplay::place_pages() {
    for (std::size_t i = 0; i < button.size(); ++i) {
        if (howtoplay_item* page = engine().get(button[i])) {
            page->x = x + button_rel_x[i];
            page->y = y + scroller._scroll_y + button_rel_y[i];
            page->place_buttons();
        }
    }
}

void window_howtoplay::on_step() {
    global_window::on_step();
    Runtime& r = rt();
    if (!is_window_animation_playing(r)) scroller_step(r, scroller, *this);
    // Quick-jump presses are dropped while the scroller asks for it, so that a scroll begun on a
    // button does not end as a jump.
    if (scroller._scroll_deactivate_elements)
        for (const auto& ph : button)
            if (const howtoplay_item* page = engine().get(ph))
                for (const auto& bh : page->button)
                    if (button_howtoplay_quickjump* b = engine().get(bh)) b->cancel_press();
    if (scroller._scroll_move_elements) place_pages();
    window_scroll_shadow_step(r, scroller);
    if (take_position_change()) {
        if (button_howtoplay_close* c = engine().get(close_button)) {
            c->x = x + close_button_rel_x;
            c->y = y + close_button_rel_y;
        }
        place_pages();
    }
}

void window_howtoplay::on_draw() {
    global_window::on_draw();
    Graphics& g = engine().gfx();
    draw_window_list(*this, scroller, [&] {
        for (const auto& ph : button) {
            const howtoplay_item* page = engine().get(ph);
            if (!page) continue;
            // From room to surface coordinates. A page wholly above or below the surface is
            // skipped: one 600 high with cy = -301 ends at -1 and is left out, while at -300 it
            // still counts as touching.
            const double cy = page->y - menu_item_drawing_offset_y;
            if (cy - page->height / 2 > scroller.surf_height || cy + page->height / 2 < 0) continue;
            draw_howtoplay_page(g, *page, scroller.surf_width / 2, cy);
        }
    });
    draw_window_scroller(*this, scroller);
    draw_window_scroll_shadows(*this, scroller);
}

void window_howtoplay::on_destroy() {
    global_window::on_destroy();
    scroller_free_surface(engine(), scroller);
    for (const auto& h : button) engine().destroy(h);
    engine().destroy(close_button);
}

} // namespace kl
