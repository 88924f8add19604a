#pragma once
// A list drawn piece by piece from kept pictures: each row (or statistics item) is painted into a surface
// of its own only when it looks different, and every frame the visible part of each piece is copied
// straight onto the window, cut to the list area. A list that moves under a finger then costs one copy
// per visible piece, not a list-sized surface cleared, filled and copied again each frame.
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/graphics.hpp"

namespace kl {

class ListPieces {
public:
    struct Area {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // What a piece's picture depends on beyond its texts (a button's picture, scale, tilt...).
    using Look = std::array<double, 4>;

    // Draws piece `id`, `w` x `h` with its top-left at (x, y) in the room, cut to the area; paints its
    // picture first with `paint` (which draws the piece with its top-left at the surface's origin) when
    // it has none, lost it, or its look changed. A piece wholly outside the area is neither painted nor
    // drawn.
    template <class Paint>
    void draw(Graphics& g, std::uint64_t id, double w, double h, const Look& look, double x, double y, const Area& area,
              Paint&& paint) {
        const double left = std::max(x, area.x1), top = std::max(y, area.y1);
        const double right = std::min(x + w, area.x2), bottom = std::min(y + h, area.y2);
        if (right <= left || bottom <= top) return;
        Piece& p = m_pieces[id];
        p.used = true;
        const int sw = static_cast<int>(std::ceil(w)), sh = static_cast<int>(std::ceil(h));
        if (!g.surface_exists(p.surface) || p.look != look || g.surface_width(p.surface) != sw ||
            g.surface_height(p.surface) != sh) {
            if (g.surface_exists(p.surface)) g.surface_free(p.surface);
            p.surface = g.surface_create(sw, sh);
            p.look = look;
            if (g.surface_set_target(p.surface)) {
                g.draw_clear_alpha(c_black, 0);
                paint();
                g.surface_reset_target();
            }
        }
        g.draw_surface_part(p.surface, left - x, top - y, right - left, bottom - top, left, top);
    }
    // After a frame's draws: frees the pictures of pieces that were not drawn (gone, or scrolled away).
    void drop_unused(Graphics& g);
    void free_all(Graphics& g);

private:
    struct Piece {
        int surface = -1;
        Look look{};
        bool used = false;
    };
    std::unordered_map<std::uint64_t, Piece> m_pieces;
};

} // namespace kl
