// A frame drawn in parts (only what changed since the last frame, nothing under an opaque window) shows the
// very pixels of the same frame drawn whole. Two launches run side by side on SDL's software renderer, one
// drawing every frame whole, with the same random numbers and the same scripted input; their pictures are
// compared pixel for pixel as the scenes play: the deal, a drag, the new-game window's slide with its
// drifting stripes and shine over the running clock, the language window of a fresh install, and the king
// waterfall with the end-game window over it. A mismatch writes both pictures to the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "screen/controls_overlay.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;
using namespace test;

struct Scene {
    const char* name;
    bool room_canvas;
    bool window_room; // the room takes the window's shape, so art is drawn scaled
    bool language_prompt; // a fresh install: the language window opens over the deal
    long frames;
    const char* keys;     // "frame:KEY;..."
    // Pointer entries from the launched game (both launches deal the same).
    std::function<std::string(Runtime&)> pointer;
    long compare_every_from = 0; // from this frame on only every 8th frame is compared (errors would stay)
    int display_w = 768, display_h = 960;
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

std::string at(long frame, bool down, double x, double y) {
    return std::to_string(frame) + ":" + (down ? "1" : "0") + ":" + std::to_string(x) + ":" + std::to_string(y) + ";";
}

// After the deal: the stock pressed at 160 (the clock starts), then the waste's card dragged down over the
// lanes and dropped where it does not fit, so it slides back.
std::string press_stock_then_drag(Runtime& rt) {
    const Game& g = must(get_game(rt), "game");
    std::string s = at(160, true, g.deck_x, g.deck_y) + at(161, false, g.deck_x, g.deck_y);
    const double wx = g.open_deck_x, wy = g.deck_y;
    s += at(190, true, wx, wy);
    for (int i = 1; i <= 30; ++i) s += at(190 + i, true, wx - i * 9, wy + i * 30);
    s += at(221, false, wx - 270, wy + 900);
    return s;
}

// After the deal: the stock pressed (the clock runs), then the bar's new-game button tapped: the window
// slides in, its stripes drift and its shine sweeps over the running clock.
std::string press_stock_then_new_game(Runtime& rt) {
    const Game& g = must(get_game(rt), "game");
    const Controls_Overlay& o = must(rt.engine().first<Controls_Overlay>(), "overlay");
    const Instance& button = must(rt.engine().get_instance(o.control_button[2]), "new-game button");
    return at(160, true, g.deck_x, g.deck_y) + at(161, false, g.deck_x, g.deck_y) + at(180, true, button.x, button.y) +
           at(181, false, button.x, button.y);
}

// The stock pressed: the clock runs under what opens next.
std::string press_stock(Runtime& rt) {
    const Game& g = must(get_game(rt), "game");
    return at(160, true, g.deck_x, g.deck_y) + at(161, false, g.deck_x, g.deck_y);
}

std::string nothing(Runtime&) { return ""; }
std::string press_at_400(Runtime&) { return at(400, true, 768, 900) + at(401, false, 768, 900); }

const Scene kScenes[] = {
    {"deal_and_drag", false, false, false, 260, "", press_stock_then_drag},
    {"window_over_the_clock", false, false, false, 560, "", press_stock_then_new_game, 300},
    {"window_over_the_clock_room_canvas", true, false, false, 230, "", press_stock_then_new_game, 190},
    {"window_over_the_clock_window_room", false, true, false, 300, "", press_stock_then_new_game, 240},
    {"deal_and_drag_window_room", false, true, false, 240, "", press_stock_then_drag},
    // The rate window's swirl turns, then rests with the stripes while its stars still shine.
    {"rate_window_turning_then_resting", false, false, false, 1000, "190:5", press_stock, 230},
    {"language_window_fresh_install", false, false, true, 150, "", nothing},
    {"waterfall_and_end_window", false, false, false, 470, "150:K", press_at_400, 200},
    // A landscape room lower than the rate window, which is drawn shrunk to fit it.
    {"shrunk_rate_window_window_room", false, true, false, 200, "150:5", nothing, 0, 1400, 1000},
    // The waterfall in a landscape room of the window's shape: art drawn scaled over the whole table.
    {"waterfall_landscape_window_room", false, true, false, 470, "150:K", press_at_400, 200, 1400, 1000},
    // A window larger than the room's art: the view scales the room up.
    {"window_over_the_clock_wide_window_room", false, true, false, 300, "", press_stock_then_new_game, 240, 1920, 1200},
    // A window larger than the room: every picture is drawn scaled up, in parts from kept scaled copies.
    {"deal_and_drag_wide_window", false, true, false, 240, "", press_stock_then_drag, 0, 1920, 1200},
};

class PartialRedraw : public ::testing::TestWithParam<Scene> {
protected:
    struct Launch {
        LaunchFolder folder;
        SdlBackend* sdl = nullptr;
    };

    // A launch on its own folder, its random numbers repeatable from one seed.
    bool start(Launch& l, const Scene& scene, bool partial) {
        if (!scene.language_prompt) l.folder.skip_language_prompt();
        Runtime& rt = l.folder.launch_bare();
        if (scene.window_room) rt.set_desktop_room(DesktopRoom::window);
        rt.random().set_seed(20261227);
        rt.random().set_repeatable(true);
        if (!attach_sdl_engine(rt, hidden_window(scene.display_w, scene.display_h, scene.room_canvas))) return false;
        l.sdl = static_cast<SdlBackend*>(&rt.engine().backend());
        rt.engine().set_partial_redraw(partial);
        l.sdl->set_display_size(scene.display_w, scene.display_h);
        launch_game(rt);
        return true;
    }
    void script(Launch& l, const std::string& pointer, const std::string& keys) {
        InputScript s;
        std::string error;
        ASSERT_TRUE(parse_pointer_script(pointer, s.pointer, error)) << error;
        ASSERT_TRUE(parse_key_script(keys, s.keys, error)) << error;
        l.sdl->set_script(s);
    }
};

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
};

// The bounds of the pixels that differ and how many they are.
std::string describe_difference(const Picture& a, const Picture& b) {
    int x1 = a.w, y1 = a.h, x2 = -1, y2 = -1;
    long count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.w + x) * 4;
            if (std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) continue;
            ++count;
            x1 = std::min(x1, x);
            y1 = std::min(y1, y);
            x2 = std::max(x2, x);
            y2 = std::max(y2, y);
        }
    return std::to_string(count) + " pixels differ within (" + std::to_string(x1) + ", " + std::to_string(y1) + ") - (" +
           std::to_string(x2) + ", " + std::to_string(y2) + ")";
}

TEST_P(PartialRedraw, FramesDrawnInPartsMatchFramesDrawnWhole) {
    const Scene& scene = GetParam();
    Launch parts, whole;
    if (!start(parts, scene, true) || !start(whole, scene, false)) GTEST_SKIP() << "no SDL window on this machine";
    if (parts.folder.engine().gfx().sprite_index("deck_main") < 0) GTEST_SKIP() << "the generated art is missing";
    if (scene.window_room) {
        ASSERT_NE(parts.folder.engine().room_width(), 1536) << "a room of the window's shape";
    }
    const std::string pointer = scene.pointer(parts.folder.rt());
    script(parts, pointer, scene.keys);
    script(whole, pointer, scene.keys);
    std::uint64_t partial_frames = 0;
    for (long frame = 0; frame < scene.frames; ++frame) {
        parts.folder.engine().run_frame();
        const std::int64_t redrawn = parts.folder.engine().redrawn_pixels();
        whole.folder.engine().run_frame();
        if (redrawn >= 0) ++partial_frames;
        if (frame >= scene.compare_every_from && scene.compare_every_from > 0 && frame % 8 != 0) continue;
        Picture a, b;
        ASSERT_TRUE(parts.sdl->read_pixels(a.rgba, a.w, a.h));
        ASSERT_TRUE(whole.sdl->read_pixels(b.rgba, b.w, b.h));
        ASSERT_EQ(a.w, b.w);
        ASSERT_EQ(a.h, b.h);
        if (a.rgba == b.rgba) continue;
        const fs::path out = fs::path(KL_TEST_OUT_DIR);
        fs::create_directories(out);
        const std::string stem = std::string("partial_") + scene.name + "_" + std::to_string(frame);
        write_png((out / (stem + "_parts.png")).string(), a.rgba, a.w, a.h);
        write_png((out / (stem + "_whole.png")).string(), b.rgba, b.w, b.h);
        FAIL() << scene.name << ", frame " << frame << ": " << describe_difference(a, b) << " (pictures in " << out << ")";
    }
    EXPECT_GT(partial_frames, 0u) << "some frames were drawn in parts";
}

// A window at rest redraws only what still changes on it (its stars' shine, the clock under it), never its
// whole body: the body's layer is copied from the same kept picture each frame.
class RestingWindow : public PartialRedraw {};

TEST_F(RestingWindow, RedrawsOnlyWhatChanges) {
    const Scene scene{"rate_window_resting", false, false, false, 0, "190:5", press_stock};
    Launch parts;
    if (!start(parts, scene, true)) GTEST_SKIP() << "no SDL window on this machine";
    if (parts.folder.engine().gfx().sprite_index("deck_main") < 0) GTEST_SKIP() << "the generated art is missing";
    script(parts, scene.pointer(parts.folder.rt()), scene.keys);
    constexpr long kResting = 190 + 11 * 60; // ten seconds untouched after the window opened, and a second
    std::int64_t largest = 0, body = 0;
    for (long frame = 0; frame < kResting + 180; ++frame) {
        parts.folder.engine().run_frame();
        const std::int64_t drawn = parts.folder.engine().redrawn_pixels();
        if (frame >= 300 && frame < 700) body = std::max(body, drawn); // drifting: the body all over
        if (frame >= kResting + 60) largest = std::max(largest, drawn);
    }
    ASSERT_GT(body, 0) << "the drifting window was drawn in parts";
    EXPECT_LT(largest, body / 4) << "a resting window's frames redraw a small part of its body";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedraw, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kl
