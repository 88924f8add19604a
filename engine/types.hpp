#pragma once
// Small value types shared by the engine's front end and its backends.
#include <cstdint>
#include <string>

namespace kl {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Colour&) const = default;
};
inline constexpr Colour c_white{255, 255, 255};
inline constexpr Colour c_black{0, 0, 0};

constexpr Colour make_colour_rgb(int r, int g, int b) {
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

enum class BlendMode { normal, add };

// A box in room units (or a surface's own units): left, top, right, bottom.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box&) const = default;
};

// Whole pixels of a target, [x1, x2) by [y1, y2).
struct PixelRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool empty() const { return x2 <= x1 || y2 <= y1; }
    bool operator==(const PixelRect&) const = default;
};
// A uniform scale about a point: what is drawn at p lands at (x, y) + scale * (p - (x, y)). A window shrunk
// to fit a small room is drawn so, with its controls, and sees the pointer mapped back the other way.
struct ViewFit {
    double scale = 1, x = 0, y = 0;
    bool identity() const { return scale == 1; }
    double to_room_x(double px) const { return x + scale * (px - x); }
    double to_room_y(double py) const { return y + scale * (py - y); }
    double from_room_x(double rx) const { return x + (rx - x) / scale; }
    double from_room_y(double ry) const { return y + (ry - y) / scale; }
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Key codes the game reads. The back key is code 8 on every platform (Escape and Backspace on the desktop);
// letters and digits use their upper-case ASCII codes.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyShift = 16;

} // namespace kl
