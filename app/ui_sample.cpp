#include "app/ui_sample.hpp"

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "ui/button_global.hpp"
#include "ui/drawing.hpp"
#include "ui/global_window.hpp"
#include "ui/window_animation.hpp"

namespace kl {

namespace {

// The window's close button, in the title band at the right end (the left end for the left hand).
class sample_close_button : public Button_Global {
public:
    void on_create() override {
        Button_Global::on_create();
        depth = kCloseButtonDepth;
        sprite_index = ui_sprite(engine().gfx(), asset_names::kButtonClose);
        width = engine().gfx().sprite_width(sprite_index) + kCloseButtonMargin;
        height = engine().gfx().sprite_height(sprite_index) + kCloseButtonMargin;
    }
};

class window_ui_sample : public global_window {
public:
    void on_create() override {
        global_window::on_create();
        title = "Toolkit";
        m_close = engine().create<sample_close_button>(x, y, Button_Global::kCloseButtonDepth);
        window_prepare_crown_mask();
        window_prepare_title_bar();
        place_controls();
    }
    void on_step() override {
        global_window::on_step();
        if (take_position_change()) place_controls();
        if (sample_close_button* b = engine().get(m_close)) {
            b->locked = false;
            if (b->performAction) close_window<window_ui_sample>(rt(), WindowSlide::close_downward);
        }
    }
    void on_destroy() override {
        global_window::on_destroy();
        engine().destroy(m_close);
    }

private:
    void place_controls() {
        if (sample_close_button* b = engine().get(m_close)) {
            const double side = width / 2 - 28 - b->width / 2 + kCloseButtonMargin / 2;
            b->x = x + (left_handed ? -side : side);
            b->y = y - height / 2 + 18 + top_bar_top_height / 2;
        }
    }
    static constexpr double kCloseButtonMargin = Button_Global::kCloseButtonMargin;
    Handle<sample_close_button> m_close;
};

} // namespace

void open_ui_sample(Runtime& rt) { open_window<window_ui_sample>(rt, WindowSlide::open_from_below); }

} // namespace kl
