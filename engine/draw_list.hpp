#pragma once
// One frame's drawing as values: every primitive, target change, clear and surface free in order. The
// engine keeps the list of the last frame it presented; a frame whose list is the same shows the same
// picture and is not drawn again.
#include <optional>
#include <variant>
#include <vector>

#include "engine/backend.hpp"

namespace kl {

// The visitor of a list's commands: one lambda per kind of command.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

struct TrianglesDraw {
    std::vector<Vertex> vertices;
    bool operator==(const TrianglesDraw&) const = default;
};
struct TargetChange {
    int surface = -1; // -1: the application surface
    bool operator==(const TargetChange&) const = default;
};
struct TargetClear {
    Colour colour = c_black;
    double alpha = 0;
    bool operator==(const TargetClear&) const = default;
};
struct SurfaceFree {
    int surface = -1;
    bool operator==(const SurfaceFree&) const = default;
};

using DrawWhat = std::variant<SpriteDraw, TrianglesDraw, TextDraw, SurfaceDraw, TargetChange, TargetClear, SurfaceFree>;

struct DrawCommand {
    DrawWhat what;
    DrawState state;
    // A box of the target the command paints over completely (opaque art at full alpha): what lies beneath
    // it need not be drawn.
    std::optional<Box> cover;
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    Colour clear = c_black; // the colour the frame starts from
    std::vector<DrawCommand> commands;
    bool operator==(const DrawList&) const = default;
};

// Every sprite the list draws, once each.
std::vector<int> sprites_in(const DrawList& list);

// Hands one command to the backend.
void replay(const DrawCommand& command, Backend& backend);

} // namespace kl
