/*
 * Draws the game's overlay in a hidden SDL window and writes a picture of several states in three
 * layouts. The fixture attaches the SDL engine first, then launches the game, sets the layout and
 * waits for the deal to end. The scenes then run in order in that one game, so a scene starts from
 * what the one before it left, and its picture must differ from the previous one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/bottom_bar.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/info_panel.hpp"
#include "screen/orientation_checker.hpp"
#include "test_support.hpp"
#include "ui/window_queries.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    ScreenOrientation orientation;
    bool left_handed;
};

struct Scene {
    const char* name;
    std::function<void(Runtime&)> set_up;
    // Frames run after set_up and before the picture, giving the change time to show.
    int frames;
};

// The overlay's states drawn on the SDL backend (hidden window, software renderer), written to
// ${KL_TEST_OUT_DIR}/overlay_<layout>_<scene>.png; each must differ where the overlay draws.
class OverlayScreenshot : public test::RuntimeTest, public ::testing::WithParamInterface<Layout> {
protected:
    // A bare start leaves launching to enter(), which runs after the SDL engine is attached.
    OverlayScreenshot() : RuntimeTest(Start::bare) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        // A skip here also keeps the test body from running, so the cast in sdl() is reached with
        // an SDL backend in place.
        if (!attach_sdl_engine(rt(), test::hidden_window())) GTEST_SKIP() << "no SDL window on this machine";
        if (engine().gfx().sprite_index("topbar_main") < 0) GTEST_SKIP() << "the generated art is missing";
    }
    SdlBackend& sdl() { return static_cast<SdlBackend&>(engine().backend()); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine().run_frame();
    }
    void enter(const Layout& l) {
        skip_language_prompt(); // the first-launch prompt would cover the overlay in every picture
        launch_game(rt());
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, l.left_handed ? 1 : 0);
        set_screen_orientation(rt(), l.orientation);
        // Comes last so that the room is built with the hand setting and the orientation already
        // in place.
        rebuild_room_for_orientation(rt());
        // The cap of 600 frames keeps a deal that does not end from hanging the test.
        for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) run(1);
        run(30);
        ASSERT_FALSE(is_any_window_open(rt())) << "a window would cover the overlay";
    }
    // Checks with EXPECT because ASSERT needs a function that returns void.
    std::vector<std::uint8_t> shoot(const std::string& name) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(sdl().read_pixels(rgba, w, h));
        const fs::path out = fs::path(KL_TEST_OUT_DIR) / ("overlay_" + name + ".png");
        fs::create_directories(out.parent_path());
        EXPECT_TRUE(write_png(out.string(), rgba, w, h)) << out;
        return rgba;
    }
};

TEST_P(OverlayScreenshot, EachStateOfTheOverlayIsDrawn) {
    const Layout& l = GetParam();
    enter(l);
    // Order matters: the second scene hides the bar and the third shows it again.
    const Scene scenes[] = {
        {"play", [](Runtime& r) { add_to_total_coins(r, 25); }, 20},
        {"bar_hidden", [](Runtime& r) { control_panel_hide(r); }, 15},
        {"dark_bulb_info_panel",
         [](Runtime& r) {
             control_panel_show(r);
             r.engine().run_frame();
             for (int i = 0; i < 12; ++i) r.engine().run_frame();
             // Thirteen frames have run since the bar was shown. The hint button is dereferenced
             // at once, so it must exist by now.
             r.engine().first<button_main_hint>()->light_off();
             create_info_panel_tutorial(r);
         },
         45},
        {"auto_complete", [](Runtime& r) { create_auto_complete_button(r); }, 30},
    };
    // Empty at first, so the first picture passes as long as it holds pixels.
    std::vector<std::uint8_t> previous;
    for (const Scene& s : scenes) {
        s.set_up(rt());
        run(s.frames);
        // The bar slides on the clock, not on frames: let it arrive before the picture.
        for (int i = 0; i < 100000 && is_control_panel_animation_playing(rt()); ++i) run(1);
        const std::vector<std::uint8_t> shot = shoot(std::string(l.name) + "_" + s.name);
        EXPECT_NE(shot, previous) << s.name;
        previous = shot;
    }
}

// The name also goes into the picture's file name, which keeps the layouts from overwriting each
// other.
INSTANTIATE_TEST_SUITE_P(Layouts, OverlayScreenshot,
                         ::testing::Values(Layout{"portrait", ScreenOrientation::portrait, false},
                                           Layout{"landscape", ScreenOrientation::landscape, false},
                                           Layout{"left_handed", ScreenOrientation::portrait, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kl
