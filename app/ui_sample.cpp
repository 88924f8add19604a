/*
 * Shows the toolkit's controls together in one window filled with fixed text. open_ui_sample opens
 * the window, which creates its close button, switches and tick box as separate instances and
 * holds handles to them. On each step it moves these children after itself if its position
 * changed, runs the scroller and then reads their performAction flags to close itself or raise a
 * toast. The children lock themselves while a window animation plays, and the window destroys them
 * when it goes.
 */
#include "app/ui_sample.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"
#include "ui/button_global.hpp"
#include "ui/drawing.hpp"
#include "ui/global_window.hpp"
#include "ui/option_switch.hpp"
#include "ui/scroller.hpp"
#include "ui/tick_box.hpp"
#include "ui/toast.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "ui/window_reopen.hpp"

namespace kl {

namespace {

// The window's close button, in the title band at the right end (the left end for the left hand).
class sample_close_button : public Button_Global {
public:
    void on_create() override {
        Button_Global::on_create();
        depth = kCloseButtonDepth;
        sprite_index = ui_sprite(engine().gfx(), asset_names::kButtonClose);
        // The button is made larger than its sprite by the margin, and place_children takes half
        // of that margin back so that the picture, not the enlarged box, lines up with the
        // window's edge.
        width = engine().gfx().sprite_width(sprite_index) + kCloseButtonMargin;
        height = engine().gfx().sprite_height(sprite_index) + kCloseButtonMargin;
    }
    void on_step() override {
        // Set before the base step, so the base already sees the lock in the frame in which an
        // animation begins. The switches and the tick box do the same.
        locked = is_window_animation_playing(rt());
        Button_Global::on_step();
        enable_device_back_button_close_function(*this);
    }
};

class sample_switch : public option_switch_generic {
public:
    explicit sample_switch(std::vector<std::string> sections) : m_sections(std::move(sections)) {}
    void on_create() override {
        option_switch_generic::on_create();
        section_text = m_sections;
        total_options = static_cast<int>(section_text.size());
        option.clear();
        for (int i = 0; i < total_options; ++i) option.push_back(i);
        switch_width = 720;
        // Needs the number of options and the switch width set above, and must precede the loop
        // below, which reads section_width.
        recompute_sections();
        option_text_scale.clear();
        option_text_rel_y.clear();
        for (const auto& t : section_text) {
            const double w = engine().text().measure(font, t).width;
            // Shrinks a label until it fits its section with 12 pixels to spare: in a section of
            // 240, a label measuring 285 gets 228 / 285 = 0.8. The cap keeps short labels from
            // growing, and a label of zero width takes 1 instead of dividing by zero.
            const double scale = std::min(option_text_scale_max, w > 0 ? (section_width - 12) / w : 1.0);
            option_text_scale.push_back(scale);
            option_text_rel_y.push_back(switch_y_rel + scale * font_offset_y);
        }
    }
    void on_step() override {
        locked = is_window_animation_playing(rt());
        option_switch_generic::on_step();
    }

private:
    std::vector<std::string> m_sections;
};

class sample_tick_box : public tick_box_generic {
public:
    void on_create() override {
        // Set ahead of the base on_create, so the label is already there while the base sets
        // itself up.
        text = "Reset cumulative score";
        tick_box_generic::on_create();
    }
    void on_step() override {
        locked = is_window_animation_playing(rt());
        tick_box_generic::on_step();
    }
};

class sample_toast : public toast {
public:
    explicit sample_toast(std::string message) : m_message(std::move(message)) {}
    void on_create() override {
        toast::on_create();
        text = m_message;
        text_scale = 1.2;
        bg_max_alpha = 0.75; // over the busy list of the window
        // Comes last because the fit depends on the text and the scale set just before.
        fit_to_text();
    }

private:
    std::string m_message;
};

struct SampleRow {
    const char* label;
    const char* value;
};
// The number of rows sets both the content height and the drawing loop. The size is written out,
// so it must match the entries: with fewer entries the remaining rows would hold null pointers.
constexpr std::array<SampleRow, 16> kRows = {{
    {"Games played", "128"},      {"Games won", "71"},        {"Win rate", "55%"},
    {"Best score", "5,420"},      {"Best time", "2:41"},      {"Fewest moves", "96"},
    {"Current streak", "4"},      {"Longest streak", "11"},   {"Total time", "14:02:37"},
    {"Average time", "6:35"},     {"Hints used", "212"},      {"Undos", "640"},
    {"Coins earned", "3,900"},    {"Deals completed", "71"},  {"Vegas best", "$208"},
    {"Cumulative Vegas", "-$52"},
}};

constexpr double kHeaderTop = 136; // below the title band
constexpr double kSwitchGap = 120;
constexpr double kRowHeight = 112;
constexpr double kRowGap = 14;
constexpr double kRowInset = 24;
constexpr double kSliderRoom = 44;

class window_ui_sample : public global_window {
public:
    WindowReopen reopen_after_resize() const override { return reopen_as<window_ui_sample>(); }

    void on_create() override {
        global_window::on_create();
        title = "Options";
        Engine& e = engine();
        // The children start at the window's centre only for the moment; place_children at the end
        // of on_create gives them their real positions.
        m_close = e.create<sample_close_button>(x, y, Button_Global::kCloseButtonDepth);
        m_draw = e.create<sample_switch>(x, y, option_switch_generic::kDepth, std::vector<std::string>{"Draw 1", "Draw 3"});
        m_mode = e.create<sample_switch>(x, y, option_switch_generic::kDepth,
                                         std::vector<std::string>{"Normal", "Vegas", "Vegas +"});
        m_tick = e.create<sample_tick_box>(x, y, tick_box_generic::kDepth);
        window_prepare_crown_mask();
        window_prepare_title_bar();
        // The list starts below the three controls: 136 + 2 * 120 + 150 = 526 from the window's
        // top. The tick box is centred at 136 + 70 + 240 = 446, which leaves 80 pixels beneath its
        // centre.
        const double list_top = kHeaderTop + 2 * kSwitchGap + 150;
        window_prepare_scroller_surface(*this, scroller, list_top);
        // Each row's height includes the gap under it, and one more gap stands above the first: 16
        // * 112 + 14 = 1806.
        const double content = kRows.size() * kRowHeight + kRowGap;
        scroller_create(scroller, -width / 2, width / 2, -height / 2 + scroller.scroll_area_top_margin,
                        height / 2 - height_inner_margin, content, true);
        scroller.scroll_shadow_top_alpha_ratio_lim = 90 / content;
        place_children();
    }

    void on_step() override {
        global_window::on_step();
        if (take_position_change()) place_children();
        if (!is_window_animation_playing(rt())) {
            scroller_step(rt(), scroller, *this);
            window_scroll_shadow_step(rt(), scroller);
        }
        if (sample_close_button* b = engine().get(m_close); b && b->performAction)
            close_window<window_ui_sample>(rt(), WindowSlide::close_downward);
        if (sample_tick_box* t = engine().get(m_tick); t && t->performAction) {
            // Earlier toasts go first, so quick repeated ticks do not stack messages on each
            // other.
            engine().destroy_all<sample_toast>();
            engine().create<sample_toast>(0, 0, toast::kDepth, t->turned_on ? "The cumulative score starts again at $0"
                                                                            : "The cumulative score is kept");
        }
    }

    void on_draw() override {
        global_window::on_draw();
        draw_window_list(*this, scroller, [this] { draw_rows(); });
        // The shadows and the slider are drawn after the rows so that they lie on top of them.
        draw_window_scroll_shadows(*this, scroller);
        draw_window_scroller(*this, scroller);
    }

    void on_destroy() override {
        global_window::on_destroy();
        scroller_free_surface(engine(), scroller);
        // The children are instances of their own and would outlive the window without this. The
        // handles have different types, so the loop goes over their plain ids.
        for (InstanceId id : {m_close.id, m_draw.id, m_mode.id, m_tick.id}) engine().destroy(id);
    }

    Scroller scroller;

private:
    void place_children() override {
        Engine& e = engine();
        const double top = y - height / 2;
        if (auto* b = e.get(m_close)) {
            const double side = width / 2 - width_inner_margin - b->width / 2 + Button_Global::kCloseButtonMargin / 2 - 4;
            // The offset is measured from the window's centre, so changing its sign mirrors the
            // button to the other end for left-handed play.
            b->x = x + (left_handed ? -side : side);
            b->y = top + inner_stroke_height_margin + stroke_width + top_bar_top_height / 2;
        }
        const double first = top + kHeaderTop + 70;
        if (auto* s = e.get(m_draw)) s->x = x, s->y = first;
        if (auto* s = e.get(m_mode)) s->x = x, s->y = first + kSwitchGap;
        if (auto* t = e.get(m_tick)) t->x = x, t->y = first + 2 * kSwitchGap;
    }

    void draw_rows() {
        Graphics& g = engine().gfx();
        // Where the content begins on the list's surface. At -300, row 3 starts at -300 + 14 + 3 *
        // 112 = 50.
        const double base = scroller._scroll_y - scroller._scroll_y1;
        const double right = scroller.surf_width - kSliderRoom;
        const int font_index = get_language_font(rt());
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            const double row_top = base + kRowGap + i * kRowHeight;
            // Rows wholly above or below the surface are skipped. With the same -300, row 0 ends
            // at -174 and is left out, while row 2 starts at -62 and is still drawn.
            if (row_top > scroller.surf_height || row_top + kRowHeight < 0) continue;
            const double bottom = row_top + kRowHeight - kRowGap;
            draw_window_item_blue(g, kRowInset, row_top, right, bottom, 0.9);
            const double mid = (row_top + bottom) / 2 + 1.2 * get_font_offset_y(font_index);
            draw_set_text_properties(g, font_index, HAlign::left, VAlign::middle, c_white, 1);
            g.draw_text_transformed(kRowInset + 36, mid, kRows[i].label, 1.2, 1.2, 0);
            draw_set_text_properties(g, get_number_font(), HAlign::right, VAlign::middle,
                                     make_colour_rgb(255, 226, 120), 1);
            g.draw_text_transformed(right - 36, mid, kRows[i].value, 1.2, 1.2, 0);
        }
        // Alignment and alpha are shared drawing state, so they are put back for whatever draws
        // next.
        g.set_halign(HAlign::left);
        draw_reset_alpha(g);
    }

    Handle<sample_close_button> m_close;
    Handle<sample_switch> m_draw, m_mode;
    Handle<sample_tick_box> m_tick;
};

} // namespace

void open_ui_sample(Runtime& rt) { open_window<window_ui_sample>(rt, WindowSlide::open_from_below); }

} // namespace kl
