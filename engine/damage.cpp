#include "engine/damage.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/backend.hpp"

namespace kl {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kLookAhead = 16; // commands searched for a match after a difference
constexpr std::size_t kMaxParts = 24;  // more parts than this are joined into one

// A local box scaled and turned (degrees counter-clockwise on screen) about the anchor, then moved to it.
Box placed_box(double lx1, double ly1, double lx2, double ly2, double x, double y, double xscale, double yscale,
               double angle) {
    const double a = angle * kPi / 180, c = std::cos(a), s = std::sin(a);
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double lx : {lx1, lx2})
        for (double ly : {ly1, ly2}) {
            const double sx = lx * xscale, sy = ly * yscale;
            const double px = x + (angle == 0 ? sx : sx * c + sy * s);
            const double py = y + (angle == 0 ? sy : -sx * s + sy * c);
            out.x1 = std::min(out.x1, px);
            out.y1 = std::min(out.y1, py);
            out.x2 = std::max(out.x2, px);
            out.y2 = std::max(out.y2, py);
        }
    return out;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}


PixelRect bounds_of(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// The parts of r outside cut (at most four).
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect i = intersection(r, cut);
    if (i.empty()) {
        out.push_back(r);
        return;
    }
    if (r.y1 < i.y1) out.push_back({r.x1, r.y1, r.x2, i.y1});
    if (i.y2 < r.y2) out.push_back({r.x1, i.y2, r.x2, r.y2});
    if (r.x1 < i.x1) out.push_back({r.x1, i.y1, i.x1, i.y2});
    if (i.x2 < r.x2) out.push_back({i.x2, i.y1, r.x2, i.y2});
}

// The commands of each target, in list order.
std::map<int, std::vector<std::size_t>> by_target(const ListLayout& layout, const DrawList& list) {
    std::map<int, std::vector<std::size_t>> out;
    out[-1];
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const auto& what = list.commands[i].what;
        if (std::holds_alternative<TargetChange>(what) || std::holds_alternative<SurfaceFree>(what)) continue;
        out[layout.target[i]].push_back(i);
    }
    return out;
}

bool starts_with_clear(const DrawList& list, const std::vector<std::size_t>& commands) {
    return !commands.empty() && std::holds_alternative<TargetClear>(list.commands[commands.front()].what);
}

// The boxes of what differs between two command sequences of one target: commands removed, added or
// changed. Equal stretches are matched in order, looking a little ahead past each difference.
void differences(const DrawList& last, const ListLayout& last_layout, const std::vector<std::size_t>& before,
                 const DrawList& now, const ListLayout& now_layout, const std::vector<std::size_t>& after,
                 std::vector<PixelRect>& out) {
    const auto same = [&](std::size_t i, std::size_t j) {
        return last.commands[before[i]] == now.commands[after[j]];
    };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skip_before = 0, skip_after = 0;
        for (std::size_t k = 1; k <= kLookAhead && !skip_before && i + k < before.size(); ++k)
            if (same(i + k, j)) skip_before = k;
        for (std::size_t k = 1; k <= kLookAhead && !skip_after && j + k < after.size(); ++k)
            if (same(i, j + k)) skip_after = k;
        if (skip_before && (!skip_after || skip_before <= skip_after)) {
            for (std::size_t k = 0; k < skip_before; ++k) out.push_back(last_layout.box[before[i + k]]);
            i += skip_before;
        } else if (skip_after) {
            for (std::size_t k = 0; k < skip_after; ++k) out.push_back(now_layout.box[after[j + k]]);
            j += skip_after;
        } else {
            out.push_back(last_layout.box[before[i++]]);
            out.push_back(now_layout.box[after[j++]]);
        }
    }
    for (; i < before.size(); ++i) out.push_back(last_layout.box[before[i]]);
    for (; j < after.size(); ++j) out.push_back(now_layout.box[after[j]]);
}

} // namespace

bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersection(a, b).empty(); }

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

// ---- Layout --------------------------------------------------------------------------------------------

ListLayout lay_out(const DrawList& list, const Backend& backend) {
    ListLayout layout;
    const std::size_t n = list.commands.size();
    layout.target.resize(n);
    layout.box.resize(n);
    layout.cover.resize(n);
    int target = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCommand& c = list.commands[i];
        if (const auto* change = std::get_if<TargetChange>(&c.what)) target = change->surface;
        layout.target[i] = target;
        const auto pixels = [&](const Box& b) { return backend.to_pixels(target, b, false); };
        layout.box[i] = std::visit(
            Overloaded{
                [&](const SpriteDraw& d) {
                    return pixels(placed_box(-d.pivot_x, -d.pivot_y, d.src_w - d.pivot_x, d.src_h - d.pivot_y, d.x,
                                             d.y, d.xscale, d.yscale, d.angle));
                },
                [&](const TrianglesDraw& d) {
                    if (d.vertices.empty()) return PixelRect{};
                    Box b{1e300, 1e300, -1e300, -1e300};
                    for (const Vertex& v : d.vertices) {
                        b.x1 = std::min<double>(b.x1, v.x);
                        b.y1 = std::min<double>(b.y1, v.y);
                        b.x2 = std::max<double>(b.x2, v.x);
                        b.y2 = std::max<double>(b.y2, v.y);
                    }
                    return pixels(b);
                },
                [&](const TextDraw& d) {
                    // Glyphs may reach past the line's box (accents, tails): a margin of a third of its height.
                    const double m = d.height / 3;
                    return pixels(placed_box(d.offset_x - m, d.offset_y - m, d.offset_x + d.width + m,
                                             d.offset_y + d.height + m, d.x, d.y, d.xscale, d.yscale, d.angle));
                },
                [&](const SurfaceDraw& d) {
                    const Box whole = backend.to_units(d.surface, backend.extent(d.surface));
                    const double w = d.src_w < 0 ? whole.x2 : d.src_w, h = d.src_h < 0 ? whole.y2 : d.src_h;
                    return pixels(placed_box(0, 0, w, h, d.x, d.y, d.xscale, d.yscale, d.angle));
                },
                [&](const TargetChange&) { return PixelRect{}; },
                [&](const TargetClear&) { return backend.extent(target); },
                [&](const SurfaceFree&) { return PixelRect{}; },
            },
            c.what);
        if (c.cover) layout.cover[i] = backend.to_pixels(target, *c.cover, true);
    }
    return layout;
}

// ---- Plan ----------------------------------------------------------------------------------------------

const TargetRedraw& RedrawPlan::of(int target) const {
    static const TargetRedraw whole;
    for (const auto& [t, redraw] : targets)
        if (t == target) return redraw;
    return whole;
}

std::vector<PixelRect> disjoint_union(std::vector<PixelRect> rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t a = 0; a < rects.size() && !joined; ++a)
            for (std::size_t b = a + 1; b < rects.size() && !joined; ++b) {
                if (!overlaps(rects[a], rects[b])) continue;
                rects[a] = bounds_of(rects[a], rects[b]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                joined = true;
            }
    }
    if (rects.size() > kMaxParts) {
        PixelRect all = rects.front();
        for (const PixelRect& r : rects) all = bounds_of(all, r);
        rects = {all};
    }
    return rects;
}

namespace {

// Damage of every target, in its own pixels: its own differences, and the changed parts of the surfaces
// it shows, carried through the draws that show them.
class Planner {
public:
    Planner(const DrawList& last, const ListLayout& last_layout, const DrawList& now, const ListLayout& now_layout,
            const std::vector<int>& changed, const Backend& backend)
        : m_last(last), m_last_layout(last_layout), m_now(now), m_now_layout(now_layout), m_changed(changed),
          m_backend(backend), m_before(by_target(last_layout, last)), m_after(by_target(now_layout, now)) {}

    // Whole: the target is drawn again from the start (damage is then its extent).
    struct Damage {
        bool whole = false;
        std::vector<PixelRect> rects;
    };

    const Damage& damage(int target) {
        if (auto it = m_done.find(target); it != m_done.end()) return it->second;
        Damage& d = m_done[target]; // a cycle (never drawn) sees it empty
        d = own_damage(target);
        if (!d.whole) {
            for (std::size_t i : m_after[target]) {
                const auto* draw = std::get_if<SurfaceDraw>(&m_now.commands[i].what);
                if (!draw || draw->surface == target) continue;
                const Damage shown = damage(draw->surface);
                if (shown.whole) {
                    d.rects.push_back(m_now_layout.box[i]);
                    continue;
                }
                for (const PixelRect& r : shown.rects) d.rects.push_back(carried(r, *draw, target));
            }
        }
        return d;
    }

    const std::vector<std::size_t>& commands(int target) { return m_after[target]; }

private:
    Damage own_damage(int target) {
        if (std::find(m_changed.begin(), m_changed.end(), target) != m_changed.end()) return {true, {}};
        const auto& after = m_after[target];
        if (target != -1 && after.empty()) return {}; // not drawn this frame: its picture stays
        const auto& before = m_before[target];
        Damage d;
        if (target != -1 && !starts_afresh(m_now, after, target)) {
            // Drawn over its old picture (a trail): what this frame draws is what changes.
            for (std::size_t i : after) d.rects.push_back(m_now_layout.box[i]);
            return d;
        }
        if (target != -1 && !starts_afresh(m_last, before, target)) return {true, {}};
        differences(m_last, m_last_layout, before, m_now, m_now_layout, after, d.rects);
        return d;
    }

    // A surface's commands start from a new picture: a clear, or an opaque copy over all of it (a window's
    // body copied from its kept layer), so the same commands give the same picture.
    bool starts_afresh(const DrawList& list, const std::vector<std::size_t>& commands, int target) const {
        if (starts_with_clear(list, commands)) return true;
        if (commands.empty()) return false;
        const DrawCommand& first = list.commands[commands.front()];
        const auto* d = std::get_if<SurfaceDraw>(&first.what);
        if (!first.state.opaque || !d || d->angle != 0 || d->xscale != 1 || d->yscale != 1 || d->src_x > 0 ||
            d->src_y > 0)
            return false;
        const Box from = m_backend.to_units(d->surface, m_backend.extent(d->surface));
        const Box to = m_backend.to_units(target, m_backend.extent(target));
        const double w = d->src_w < 0 ? from.x2 : d->src_w, h = d->src_h < 0 ? from.y2 : d->src_h;
        return d->x <= to.x1 && d->y <= to.y1 && d->x + w >= to.x2 && d->y + h >= to.y2;
    }

    // A changed part of a surface, where a draw shows it on its target.
    PixelRect carried(const PixelRect& r, const SurfaceDraw& draw, int target) const {
        Box b = m_backend.to_units(draw.surface, r);
        const double sx = std::max(0.0, draw.src_x), sy = std::max(0.0, draw.src_y);
        b.x1 -= sx;
        b.x2 -= sx;
        b.y1 -= sy;
        b.y2 -= sy;
        if (draw.src_w >= 0) b.x2 = std::min(b.x2, draw.src_w);
        if (draw.src_h >= 0) b.y2 = std::min(b.y2, draw.src_h);
        b.x1 = std::max(b.x1, 0.0);
        b.y1 = std::max(b.y1, 0.0);
        if (b.x2 <= b.x1 || b.y2 <= b.y1) return {};
        return m_backend.to_pixels(target, placed_box(b.x1, b.y1, b.x2, b.y2, draw.x, draw.y, draw.xscale, draw.yscale,
                                                      draw.angle),
                                   false);
    }

    const DrawList& m_last;
    const ListLayout& m_last_layout;
    const DrawList& m_now;
    const ListLayout& m_now_layout;
    const std::vector<int>& m_changed;
    const Backend& m_backend;
    std::map<int, std::vector<std::size_t>> m_before, m_after;
    std::map<int, Damage> m_done;
};

// The parts of the application surface, each with the first command to draw in it: a part lying under the
// cover of a later command starts at that command.
std::vector<RedrawPart> uncovered_parts(const std::vector<PixelRect>& rects, const std::vector<std::size_t>& commands,
                                        const ListLayout& layout) {
    struct Pending {
        PixelRect rect;
        std::size_t search_end; // covers looked for among commands[0 .. search_end)
    };
    std::vector<Pending> pending;
    for (const PixelRect& r : rects) pending.push_back({r, commands.size()});
    std::vector<RedrawPart> parts;
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        std::size_t k = p.search_end;
        while (k > 0 && (layout.cover[commands[k - 1]].empty() || !overlaps(layout.cover[commands[k - 1]], p.rect))) --k;
        if (k == 0 || parts.size() + pending.size() >= kMaxParts) {
            parts.push_back({p.rect, 0});
            continue;
        }
        const PixelRect& cover = layout.cover[commands[k - 1]];
        parts.push_back({intersection(p.rect, cover), commands[k - 1]});
        std::vector<PixelRect> rest;
        subtract(p.rect, cover, rest);
        for (const PixelRect& r : rest) pending.push_back({r, k - 1});
    }
    return parts;
}

} // namespace

RedrawPlan plan_redraw(const DrawList& last, const ListLayout& last_layout, const DrawList& now,
                       const ListLayout& now_layout, const std::vector<int>& changed, const Backend& backend) {
    RedrawPlan plan;
    Planner planner(last, last_layout, now, now_layout, changed, backend);
    std::map<int, bool> seen;
    bool frees = false;
    for (std::size_t i = 0; i < now.commands.size(); ++i) {
        if (std::holds_alternative<SurfaceFree>(now.commands[i].what)) frees = true;
        if (std::holds_alternative<TargetChange>(now.commands[i].what) ||
            std::holds_alternative<SurfaceFree>(now.commands[i].what))
            continue;
        seen[now_layout.target[i]] = true;
    }
    seen[-1] = true;
    // A list is passed over only when it changes no picture at all: a surface painted in it (a window's
    // layers, painted once while the window still stands off the screen) must get its pixels, and a
    // surface freed in it must go.
    plan.nothing = !frees;
    for (const auto& [target, unused] : seen) {
        const Planner::Damage& d = planner.damage(target);
        TargetRedraw redraw;
        const PixelRect extent = backend.extent(target);
        std::vector<PixelRect> rects;
        for (const PixelRect& r : d.rects) rects.push_back(intersection(r, extent));
        rects = disjoint_union(std::move(rects));
        if (d.whole) {
            redraw.mode = TargetRedraw::Mode::whole;
        } else if (rects.empty()) {
            redraw.mode = TargetRedraw::Mode::skip;
        } else {
            redraw.mode = TargetRedraw::Mode::parts;
            if (target == -1) {
                redraw.parts = uncovered_parts(rects, planner.commands(-1), now_layout);
            } else {
                for (const PixelRect& r : rects) redraw.parts.push_back({r, 0});
            }
            // A surface changed all over is drawn whole, without clipping.
            if (target != -1 && rects.size() == 1 && contains(rects.front(), extent)) redraw.mode = TargetRedraw::Mode::whole;
        }
        if (redraw.mode != TargetRedraw::Mode::skip) plan.nothing = false;
        plan.targets.emplace_back(target, std::move(redraw));
    }
    return plan;
}

} // namespace kl
