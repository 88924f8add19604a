#pragma once
// Where the desktop window opens: where the player left it last time, when that still lies on one of the
// displays, else as large as the first display's usable area allows at the room's portrait shape. The
// place is kept in a small INI file of its own beside the save file, so deleting the save keeps it.
#include <optional>
#include <string>
#include <vector>

namespace kl {

class DebugLog;

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// The window's size and place when not maximized, and whether it was maximized.
struct WindowPlace {
    WindowRect rect;
    bool maximized = false;
};

// The share of a kept window that must lie on one display for it to open there again: enough to take it
// by its title bar.
inline constexpr int kWindowMinVisibleWidth = 100;
inline constexpr int kWindowMinVisibleHeight = 50;
inline constexpr int kWindowMinSide = 200;

// Width over height of the first window: the portrait shape of the fixed room, 1536 x 1920.
inline constexpr double kPortraitWindowShape = 0.8;

// usable: each display's usable area (the first is the primary display); aspect: width over height of
// the first window. A kept rectangle that lies on a display keeps its place, shrunk to fit that display;
// one that lies on none is centred on the first display at its size, shrunk to fit.
WindowRect choose_window_rect(const std::vector<WindowRect>& usable, const std::optional<WindowRect>& kept,
                              double aspect);

// The window turned a quarter: its sides swapped, about its centre, made smaller at the same shape when
// the turned window would not fit the area, and moved onto it.
WindowRect turned_window_rect(const WindowRect& window, const WindowRect& area);

// The file of the window's place in a folder; nothing when the folder is empty.
std::string window_place_path(const std::string& folder);
// The place kept in the file, or nothing when there is none or it holds no usable size.
std::optional<WindowPlace> load_window_place(const std::string& path);
// Keeps the place; false (and one line in the log) when the file cannot be written.
bool save_window_place(const std::string& path, const WindowPlace& place, DebugLog& log);

} // namespace kl
