#pragma once
// What the themes window, the shop and the theme preview share: buttons made from their art with a
// margin round the hit box, the two press-feedback sets of their controls, and the tiles of a scrolling
// list (placed by the scroll, dropped when a drag starts to scroll, drawn into the list surface by where
// they stand against the window).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/button_global.hpp"
#include "ui/scroller.hpp"

namespace kl {

// The button's art and a hit box of the art's size plus the margin, at the depth.
void set_up_art_button(Button_Global& button, std::string_view art, double margin, int depth);

// The feedback of a control that can act (a press dip and a release wobble) or cannot (a short dull one).
struct PressFeedbackSet {
    CurveRef down, up, release;
    std::int64_t press_us = 0, release_us = 0;
};
PressFeedbackSet press_feedback(bool enabled);

template <class Tile>
struct ListTiles {
    std::vector<Handle<Tile>> handles;
    std::vector<double> rel_x, rel_y; // x from the window's centre, y from the top of the content

    void add(Handle<Tile> tile, double x, double y) {
        handles.push_back(tile);
        rel_x.push_back(x);
        rel_y.push_back(y);
    }
    void place(Engine& e, const Instance& window, const Scroller& s) {
        for (std::size_t k = 0; k < handles.size(); ++k) {
            if (Tile* t = e.get(handles[k])) {
                t->x = window.x + rel_x[k];
                t->y = window.y + s._scroll_y + rel_y[k];
            }
        }
    }
    // The list scrolls unless locked; a drag that starts to scroll drops every press.
    void step(Runtime& rt, const Instance& window, Scroller& s, bool locked) {
        if (locked) return;
        scroller_step(rt, s, window);
        if (s._scroll_deactivate_elements)
            for (const auto& h : handles)
                if (Tile* t = rt.engine().get(h)) t->cancel_press();
        if (s._scroll_move_elements) place(rt.engine(), window, s);
        window_scroll_shadow_step(rt, s);
    }
    // Draws every tile that reaches into the list surface, at its place there (centre bx, by).
    template <class Draw>
    void draw(Engine& e, const Instance& window, Scroller& s, double reach, Draw&& draw_tile) {
        const double left = window.x - s.surf_width / 2, top = window.y + s.surf_rel_y - s.surf_height / 2;
        draw_window_list(window, s, [&] {
            for (const auto& h : handles) {
                const Tile* t = e.get(h);
                if (!t) continue;
                const double bx = t->x - left, by = t->y - top;
                if (by + reach < 0 || by - reach > s.surf_height) continue;
                draw_tile(*t, bx, by);
            }
        });
    }
    void destroy(Engine& e) {
        for (const auto& h : handles) e.destroy(h);
    }
};

} // namespace kl
