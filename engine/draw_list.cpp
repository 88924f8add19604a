#include "engine/draw_list.hpp"

namespace kl {

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
} // namespace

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
