/*
 * Each draw call becomes a record stamped with the target, draw state and clip in force at that
 * moment, appended in call order to a list that a test reads back. Starting a frame empties that
 * list, so records must be read before the next frame begins. Surfaces exist as sizes filed under
 * ids, with no pixels behind them. Polling moves the scripted clock and hands over the scripted
 * input, and the geometry functions work at one pixel a room unit.
 */
#include "engine/headless_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets.hpp"
#include "engine/frame_period.hpp"

namespace kl {

namespace {

// A record of this kind of primitive on the current target.
RecordedDraw record_of(RecordedDraw::Kind kind, int target, const DrawState& state = {}) {
    RecordedDraw r;
    r.kind = kind;
    r.target = target;
    r.state = state;
    return r;
}

// Where a primitive was placed, at what scale and opacity.
template <class Draw>
void copy_position(RecordedDraw& r, const Draw& d) {
    r.x = d.x;
    r.y = d.y;
    r.xscale = d.xscale;
    r.yscale = d.yscale;
    r.alpha = d.alpha;
}

// A sprite's or a text line's placement: its position, scale and opacity, its turn and its colour.
template <class Draw>
void copy_placement(RecordedDraw& r, const Draw& d) {
    copy_position(r, d);
    r.angle = d.angle;
    r.colour = d.colour;
}

} // namespace

void HeadlessBackend::set_pointer(bool down, double x, double y) {
    m_pointer_down = down;
    m_px = x;
    m_py = y;
}

void HeadlessBackend::press_key(int code) { m_keys_down.push_back(code); }
void HeadlessBackend::release_key(int code) { m_keys_up.push_back(code); }

void HeadlessBackend::poll(InputFrame& frame) {
    // The period is picked by the poll count before it goes up, so the first poll asks for period
    // 0. Polls with a fixed step count too: going back to a step of 0 carries on from the total
    // instead of restarting the pattern.
    m_now_us += m_step_us > 0 ? m_step_us : frame_periods_us(m_polls, 1);
    ++m_polls;
    hand_over_input(frame, m_pointer_down, m_px, m_py, m_keys_down, m_keys_up, m_quit);
}

// The clear colour leaves no record; a clear shows up in the list only through clear_target.
void HeadlessBackend::begin_frame(Colour clear, bool whole) {
    m_draws.clear();
    m_target = -1;
}

void HeadlessBackend::draw_sprite(const SpriteDraw& d, const DrawState& s) {
    RecordedDraw r = record_of(RecordedDraw::Kind::sprite, m_target, s);
    r.clip = m_clip;
    r.sprite = d.sprite;
    r.frame = d.frame;
    copy_placement(r, d);
    m_draws.push_back(r);
}

void HeadlessBackend::draw_triangles(const std::vector<Vertex>& triangles, const DrawState& s) {
    RecordedDraw r = record_of(RecordedDraw::Kind::triangles, m_target, s);
    r.clip = m_clip;
    // The first vertex stands for the whole batch: triangles starting at (10, 20) are recorded at
    // x 10, y 20, wherever the rest lie. An empty batch is still recorded, at 0, 0 in opaque
    // white.
    if (!triangles.empty()) {
        r.x = triangles.front().x;
        r.y = triangles.front().y;
        r.colour = triangles.front().colour;
        r.alpha = triangles.front().alpha;
    }
    m_draws.push_back(r);
}

void HeadlessBackend::draw_text(const TextDraw& d, const DrawState& s) {
    RecordedDraw r = record_of(RecordedDraw::Kind::text, m_target, s);
    r.clip = m_clip;
    r.text = d.text;
    r.font = d.font;
    copy_placement(r, d);
    m_draws.push_back(r);
}

int HeadlessBackend::surface_create(int width, int height) {
    // Ids rise from 1 and are not reused after a free or a loss, so a stale id can't come to name
    // a newer surface.
    const int id = m_next_surface++;
    m_surfaces[id] = {width, height};
    return id;
}

int HeadlessBackend::surface_width(int surface) const {
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? 0 : it->second.first;
}

int HeadlessBackend::surface_height(int surface) const {
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? 0 : it->second.second;
}

void HeadlessBackend::clear_target(Colour colour, double alpha) {
    // The call brings no draw state, so the record holds the default one. Earlier records for the
    // target stay in the list.
    RecordedDraw r = record_of(RecordedDraw::Kind::clear, m_target);
    r.clip = m_clip;
    r.colour = colour;
    r.alpha = alpha;
    m_draws.push_back(r);
}

void HeadlessBackend::draw_surface(const SurfaceDraw& d, const DrawState& s) {
    RecordedDraw r = record_of(RecordedDraw::Kind::surface, m_target, s);
    r.clip = m_clip;
    r.surface = d.surface;
    copy_placement(r, d);
    m_draws.push_back(r);
}

void HeadlessBackend::sound_play(int sound) {
    // Without an attached table, or for a sound it lacks, the number is logged: "play 7".
    const SoundInfo* info = m_assets ? m_assets->sound(sound) : nullptr;
    m_sounds.push_back("play " + (info ? info->name : std::to_string(sound)));
}

// Room pixels: one pixel a room unit.
PixelRect HeadlessBackend::to_pixels(int target, const Box& box, bool inward) const {
    // Inward keeps only pixels wholly inside the box; outward takes every touched pixel and one
    // more on each side. A box from x 2.3 to 5.6 gives 3 to 5 inward and 1 to 7 outward.
    const PixelRect r = inward ? PixelRect{static_cast<int>(std::ceil(box.x1)), static_cast<int>(std::ceil(box.y1)),
                                           static_cast<int>(std::floor(box.x2)), static_cast<int>(std::floor(box.y2))}
                               : PixelRect{static_cast<int>(std::floor(box.x1)) - 1, static_cast<int>(std::floor(box.y1)) - 1,
                                           static_cast<int>(std::ceil(box.x2)) + 1, static_cast<int>(std::ceil(box.y2)) + 1};
    const PixelRect e = extent(target);
    // A box off the target, or one too thin to hold a pixel inward, can come back with x1 above
    // x2: 2.3 to 2.6 gives 3 to 2.
    return {std::max(r.x1, e.x1), std::max(r.y1, e.y1), std::min(r.x2, e.x2), std::min(r.y2, e.y2)};
}

Box HeadlessBackend::to_units(int, const PixelRect& rect) const {
    return {static_cast<double>(rect.x1), static_cast<double>(rect.y1), static_cast<double>(rect.x2),
            static_cast<double>(rect.y2)};
}

PixelRect HeadlessBackend::extent(int target) const {
    if (target < 0) return {0, 0, m_room_w, m_room_h};
    auto it = m_surfaces.find(target);
    return it == m_surfaces.end() ? PixelRect{} : PixelRect{0, 0, it->second.first, it->second.second};
}

} // namespace kl
