#pragma once
// What a frame changed. A backend that keeps its pictures from one frame to the next (SDL's software
// renderer, a room-sized canvas) then draws and presents only that: the parts of each target whose
// drawing differs from the last presented frame, those that show a surface whose picture changed, and
// nothing under a draw that paints its box over completely.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/draw_list.hpp"

namespace kl {

class Backend;

// Where each command of a list draws: on which target, its box in that target's pixels, and the pixels it
// paints over whatever lies beneath (empty for most).
struct ListLayout {
    std::vector<int> target;
    std::vector<PixelRect> box;
    std::vector<PixelRect> cover;
};
ListLayout lay_out(const DrawList& list, const Backend& backend);

// One disjoint part of a target to draw again: the target's commands that touch it, from `first` on (the
// commands before `first` lie under a cover that hides this part).
struct RedrawPart {
    PixelRect rect;
    std::size_t first = 0;
};
struct TargetRedraw {
    enum class Mode { skip, whole, parts } mode = Mode::whole;
    std::vector<RedrawPart> parts;
};
struct RedrawPlan {
    std::vector<std::pair<int, TargetRedraw>> targets; // by target; a target not listed is drawn whole
    const TargetRedraw& of(int target) const;
    bool nothing = false; // no pixel of any target changes, and no surface is freed
};

// The plan for `now` after `last` was presented. `changed` lists the surfaces whose pictures changed outside
// the lists (made, drawn directly); they are drawn whole.
RedrawPlan plan_redraw(const DrawList& last, const ListLayout& last_layout, const DrawList& now,
                       const ListLayout& now_layout, const std::vector<int>& changed, const Backend& backend);

// Disjoint rectangles covering every given one: overlapping ones are joined into their bounds.
std::vector<PixelRect> disjoint_union(std::vector<PixelRect> rects);
bool overlaps(const PixelRect& a, const PixelRect& b);
bool contains(const PixelRect& outer, const PixelRect& inner);

} // namespace kl
