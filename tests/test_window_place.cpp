// Where the desktop window opens and how it turns: the kept place while it lies on a display, else the
// largest portrait window on the first display; the kept place's file read back, or nothing from a
// damaged one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/window_place.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// Both rectangles lie in one desktop coordinate space: the laptop ends at x = 1920, where the
// right monitor begins, so a window at x = 2500 is off the first.
const WindowRect kLaptop{0, 0, 1920, 1050};       // a panel along the bottom
const WindowRect kRightMonitor{1920, 0, 2560, 1400};
const WindowRect kTallMonitor{0, 0, 1080, 1890};

struct PlaceCase {
    const char* name;
    std::vector<WindowRect> displays;
    std::optional<WindowRect> kept;
    WindowRect expected;
};

// A new window on the laptop takes the full height, so its width is 1050 * 4 / 5 = 840 and x is
// (1920 - 840) / 2 = 540; on the tall display the width is the limit, giving 1080 * 5 / 4 = 1350.
// The half-off window still shows 300 of its 800 columns and stays, while the sliver shows 20 and
// is centred anew at its kept size.
const PlaceCase kPlaceCases[] = {
    {"first launch: as high as the display allows at four to five", {kLaptop}, std::nullopt, {540, 0, 840, 1050}},
    {"first launch on a tall display: as wide as it allows", {kTallMonitor}, std::nullopt, {0, 270, 1080, 1350}},
    {"first launch on the primary of two", {kLaptop, kRightMonitor}, std::nullopt, {540, 0, 840, 1050}},
    {"kept place on the display", {kLaptop}, WindowRect{100, 50, 1200, 800}, {100, 50, 1200, 800}},
    {"kept place on the second display", {kLaptop, kRightMonitor}, WindowRect{2500, 200, 900, 1000},
     {2500, 200, 900, 1000}},
    {"kept place half off its display stays", {kLaptop}, WindowRect{-500, 100, 800, 600}, {-500, 100, 800, 600}},
    {"a display unplugged: back on the first, centred", {kLaptop}, WindowRect{2500, 200, 900, 1000},
     {510, 25, 900, 1000}},
    {"only a sliver on a display counts as off it", {kLaptop}, WindowRect{1900, 100, 800, 600}, {560, 225, 800, 600}},
    {"larger than its display: cut to it and moved onto it", {kLaptop}, WindowRect{300, 40, 2400, 1200},
     {0, 0, 1920, 1050}},
    {"too small to play: made larger", {kLaptop}, WindowRect{10, 10, 40, 30}, {10, 10, 200, 200}},
};

TEST(WindowPlace, OpensWhereItWasLeftWhenThatLiesOnADisplay) {
    for (const PlaceCase& c : kPlaceCases) {
        const WindowRect r = choose_window_rect(c.displays, c.kept, kPortraitWindowShape);
        EXPECT_EQ(r, c.expected) << c.name << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

struct TurnCase {
    const char* name;
    WindowRect window, area;
    WindowRect expected;
};

// In the second case the centre is (900, 500) and the turned 1000x1600 shrinks by 1050 / 1600 to
// 656x1050, so x is 900 - 328 = 572 and the top moves from -25 to 0. In the third the turned
// window would end at 1950, so x goes from 1550 to 1520.
const TurnCase kTurnCases[] = {
    {"turns about its centre", {500, 100, 800, 1000}, kLaptop, {400, 200, 1000, 800}},
    {"too high once turned: smaller at the turned shape", {100, 0, 1600, 1000}, kLaptop, {572, 0, 656, 1050}},
    {"moved back onto the display", {1600, 600, 300, 400}, kLaptop, {1520, 650, 400, 300}},
};

TEST(WindowPlace, TurnsAQuarterAndStaysOnItsDisplay) {
    for (const TurnCase& c : kTurnCases) {
        const WindowRect r = turned_window_rect(c.window, c.area);
        EXPECT_EQ(r, c.expected) << c.name << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(WindowPlace, TheKeptPlaceIsReadBackAndADamagedFileGivesNone) {
    test::TempDir dir("kl_place");
    const std::string path = window_place_path(dir.str());
    DebugLog log;
    EXPECT_FALSE(load_window_place(path)) << "none kept yet";
    // The negative x must survive the round trip, since a display left of the first has negative
    // coordinates.
    ASSERT_TRUE(save_window_place(path, {{-1200, 30, 900, 1000}, true}, log));
    const std::optional<WindowPlace> back = load_window_place(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect, (WindowRect{-1200, 30, 900, 1000}));
    EXPECT_TRUE(back->maximized);

    // Sides that are numbers but out of range are clamped and the load succeeds; the absent
    // maximized entry reads as false.
    test::write_text(path, "[window]\nx=10\ny=10\nwidth=0\nheight=99999999\n");
    const std::optional<WindowPlace> clamped = load_window_place(path);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->rect.width, kWindowMinSide);
    EXPECT_EQ(clamped->rect.height, 1 << 20);
    EXPECT_FALSE(clamped->maximized);

    // A missing height or an x that is not a number rejects the whole file, so no partly filled
    // rectangle comes back.
    for (const char* text : {"[window]\nx=10\ny=10\nwidth=800\n",
                             "[window]\nx=abc\ny=10\nwidth=800\nheight=500\n", "width=800\n"}) {
        test::write_text(path, text);
        EXPECT_FALSE(load_window_place(path)) << text;
    }
    EXPECT_FALSE(load_window_place(window_place_path(""))) << "no folder, no file";
}

} // namespace
} // namespace kl
