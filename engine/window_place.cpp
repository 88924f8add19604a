/*
 * Works out a window's rectangle from the usable screen areas, turns it between upright and wide,
 * and stores its place in an ini file. The functions share no state: each works from its
 * arguments, and the rectangle helpers return adjusted copies. Size is settled before position
 * throughout, because centring and moving inside an area depend on the final width and height.
 */
#include "engine/window_place.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ini.hpp"
#include "engine/log.hpp"

namespace kl {

namespace {

constexpr std::string_view kSection = "window";
constexpr std::int64_t kMaxCoordinate = 1 << 20;

int overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

// Both directions must overlap enough; a window smaller than the required visible part must lie on
// the area with its whole side.
bool lies_on(const WindowRect& r, const WindowRect& area) {
    return overlap(r.x, r.x + r.width, area.x, area.x + area.width) >= std::min(kWindowMinVisibleWidth, r.width) &&
           overlap(r.y, r.y + r.height, area.y, area.y + area.height) >= std::min(kWindowMinVisibleHeight, r.height);
}

// The size cut to the area, never below the smallest window.
WindowRect fit_size(WindowRect r, const WindowRect& area) {
    // The inner max keeps the clamp's bounds in order when the area is smaller than the smallest
    // window, which then sticks out.
    r.width = std::clamp(r.width, kWindowMinSide, std::max(kWindowMinSide, area.width));
    r.height = std::clamp(r.height, kWindowMinSide, std::max(kWindowMinSide, area.height));
    return r;
}

// Moved the least that puts the whole rectangle on the area.
WindowRect move_inside(WindowRect r, const WindowRect& area) {
    // A rectangle wider than the area goes to its left edge: width 400 on an area from 0 to 300
    // gives an upper bound of max(0, -100) = 0.
    r.x = std::clamp(r.x, area.x, std::max(area.x, area.x + area.width - r.width));
    r.y = std::clamp(r.y, area.y, std::max(area.y, area.y + area.height - r.height));
    return r;
}

WindowRect centred(WindowRect r, const WindowRect& area) {
    r.x = area.x + (area.width - r.width) / 2;
    r.y = area.y + (area.height - r.height) / 2;
    return r;
}

} // namespace

WindowRect choose_window_rect(const std::vector<WindowRect>& usable, const std::optional<WindowRect>& kept,
                              double aspect) {
    const WindowRect first = usable.empty() ? WindowRect{0, 0, 768, 960} : usable.front();
    if (kept) {
        for (const WindowRect& area : usable) {
            // The first area that shows enough of the window wins, even if a later one shows more.
            if (!lies_on(*kept, area)) continue;
            const WindowRect fitted = fit_size(*kept, area);
            // A window whose size needed no change keeps its position, even partly off the area;
            // only a resized one is moved inside.
            return fitted == *kept ? *kept : move_inside(fitted, area);
        }
        return centred(fit_size(*kept, first), first);
    }
    WindowRect r;
    r.height = first.height;
    // Full height comes first, then full width if that is too wide: aspect 0.5 on 400 x 1000 gives
    // 500 x 1000, so 400 x 800.
    r.width = static_cast<int>(std::floor(first.height * aspect));
    if (r.width > first.width) {
        r.width = first.width;
        r.height = static_cast<int>(std::floor(first.width / aspect));
    }
    return centred(fit_size(r, first), first);
}

WindowRect turned_window_rect(const WindowRect& window, const WindowRect& area) {
    double w = window.height, h = window.width;
    // One factor for both sides keeps the shape: 800 x 1000 turned on a 1000 x 600 area is 1000 x
    // 800, shrunk by 0.75 to 750 x 600.
    const double shrink = std::min({1.0, area.width / w, area.height / h});
    w *= shrink;
    h *= shrink;
    WindowRect r;
    r.width = static_cast<int>(std::floor(w));
    r.height = static_cast<int>(std::floor(h));
    r.x = window.x + window.width / 2 - r.width / 2;
    r.y = window.y + window.height / 2 - r.height / 2;
    return move_inside(r, area);
}

std::string window_place_path(const std::string& folder) { return folder.empty() ? "" : folder + "/window.ini"; }

std::optional<WindowPlace> load_window_place(const std::string& path) {
    if (path.empty()) return std::nullopt;
    IniFile file;
    if (!file.load(path) || !file.section_exists(kSection)) return std::nullopt;
    constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    auto read = [&](std::string_view key, std::int64_t lo) {
        // The fallback lies one below the key's minimum, so the check below can tell it from every
        // legal value.
        return ini_to_integer(file.read_real(kSection, key, kMissing), lo, kMaxCoordinate, lo - 1);
    };
    const std::int64_t x = read("x", -kMaxCoordinate), y = read("y", -kMaxCoordinate);
    const std::int64_t w = read("width", kWindowMinSide), h = read("height", kWindowMinSide);
    if (x < -kMaxCoordinate || y < -kMaxCoordinate || w < kWindowMinSide || h < kWindowMinSide) return std::nullopt;
    WindowPlace place;
    place.rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    place.maximized = read("maximized", 0) == 1;
    return place;
}

bool save_window_place(const std::string& path, const WindowPlace& place, DebugLog& log) {
    if (path.empty()) return false;
    IniFile file;
    file.write_real(kSection, "x", place.rect.x);
    file.write_real(kSection, "y", place.rect.y);
    file.write_real(kSection, "width", place.rect.width);
    file.write_real(kSection, "height", place.rect.height);
    file.write_real(kSection, "maximized", place.maximized ? 1 : 0);
    return file.commit(path, log);
}

} // namespace kl
