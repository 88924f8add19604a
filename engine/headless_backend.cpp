#include "engine/headless_backend.hpp"

#include "engine/assets.hpp"

namespace kl {

void HeadlessBackend::set_pointer(bool down, double x, double y) {
    m_pointer_down = down;
    m_px = x;
    m_py = y;
}

void HeadlessBackend::press_key(int code) { m_keys_down.push_back(code); }
void HeadlessBackend::release_key(int code) { m_keys_up.push_back(code); }

void HeadlessBackend::poll(InputFrame& frame) {
    m_now_us += m_step_us;
    frame.pointer_down = m_pointer_down;
    frame.pointer_x = m_px;
    frame.pointer_y = m_py;
    frame.keys_pressed = std::move(m_keys_down);
    frame.keys_released = std::move(m_keys_up);
    m_keys_down.clear();
    m_keys_up.clear();
    frame.quit = m_quit;
}

void HeadlessBackend::begin_frame(Colour clear) {
    m_draws.clear();
    m_target = -1;
}

void HeadlessBackend::draw_sprite(const SpriteDraw& d, const DrawState& s) {
    RecordedDraw r;
    r.kind = RecordedDraw::Kind::sprite;
    r.target = m_target;
    r.sprite = d.sprite;
    r.frame = d.frame;
    r.x = d.x;
    r.y = d.y;
    r.xscale = d.xscale;
    r.yscale = d.yscale;
    r.angle = d.angle;
    r.alpha = d.alpha;
    r.colour = d.colour;
    r.state = s;
    m_draws.push_back(r);
}

void HeadlessBackend::draw_triangles(const std::vector<Vertex>& triangles, const DrawState& s) {
    RecordedDraw r;
    r.kind = RecordedDraw::Kind::triangles;
    r.target = m_target;
    if (!triangles.empty()) {
        r.x = triangles.front().x;
        r.y = triangles.front().y;
        r.colour = triangles.front().colour;
        r.alpha = triangles.front().alpha;
    }
    r.state = s;
    m_draws.push_back(r);
}

void HeadlessBackend::draw_text(const TextDraw& d, const DrawState& s) {
    RecordedDraw r;
    r.kind = RecordedDraw::Kind::text;
    r.target = m_target;
    r.text = d.text;
    r.font = d.font;
    r.x = d.x;
    r.y = d.y;
    r.xscale = d.xscale;
    r.yscale = d.yscale;
    r.angle = d.angle;
    r.alpha = d.alpha;
    r.colour = d.colour;
    r.state = s;
    m_draws.push_back(r);
}

int HeadlessBackend::surface_create(int width, int height) {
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
    RecordedDraw r;
    r.kind = RecordedDraw::Kind::clear;
    r.target = m_target;
    r.colour = colour;
    r.alpha = alpha;
    m_draws.push_back(r);
}

void HeadlessBackend::draw_surface(const SurfaceDraw& d, const DrawState& s) {
    RecordedDraw r;
    r.kind = RecordedDraw::Kind::surface;
    r.target = m_target;
    r.surface = d.surface;
    r.x = d.x;
    r.y = d.y;
    r.xscale = d.xscale;
    r.yscale = d.yscale;
    r.alpha = d.alpha;
    r.state = s;
    m_draws.push_back(r);
}

void HeadlessBackend::sound_play(int sound) {
    const SoundInfo* info = m_assets ? m_assets->sound(sound) : nullptr;
    m_sounds.push_back("play " + (info ? info->name : std::to_string(sound)));
}

} // namespace kl
