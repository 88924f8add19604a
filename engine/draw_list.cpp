/*
 * Works on recorded draw commands: gathers the sprites they use and carries out single commands on
 * a backend.
 */
#include "engine/draw_list.hpp"

#include <algorithm>

namespace kl {

// Each sprite is listed once, in the order of its first draw; the linear search keeps that order.
std::vector<int> sprites_in(const DrawList& list) {
    std::vector<int> sprites;
    for (const DrawCommand& command : list.commands) {
        const auto* sprite = std::get_if<SpriteDraw>(&command.what);
        if (sprite && std::find(sprites.begin(), sprites.end(), sprite->sprite) == sprites.end())
            sprites.push_back(sprite->sprite);
    }
    return sprites;
}

// Target changes take effect on the backend and hold for the commands after them, so a list must
// be replayed in order. Clears, target changes and frees ignore the draw state.
void replay(const DrawCommand& command, Backend& backend) {
    const DrawState& s = command.state;
    std::visit(Overloaded{
                   [&](const SpriteDraw& d) { backend.draw_sprite(d, s); },
                   [&](const TrianglesDraw& d) { backend.draw_triangles(d.vertices, s); },
                   [&](const TextDraw& d) { backend.draw_text(d, s); },
                   [&](const SurfaceDraw& d) { backend.draw_surface(d, s); },
                   [&](const TargetChange& d) { backend.set_target(d.surface); },
                   [&](const TargetClear& d) { backend.clear_target(d.colour, d.alpha); },
                   [&](const SurfaceFree& d) { backend.surface_free(d.surface); },
               },
               command.what);
}

} // namespace kl
