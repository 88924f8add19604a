#pragma once
// The test backend: draws nothing, records every draw call, logs sounds and vibrations, and takes its
// pointer, keys and clock from a script.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend.hpp"

namespace kl {

struct RecordedDraw {
    enum class Kind { sprite, triangles, text, surface, clear };
    Kind kind = Kind::sprite;
    int target = -1; // -1 the application surface, else a surface id
    int sprite = -1;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, alpha = 1;
    Colour colour = c_white;
    std::string text;
    int font = 0;
    int surface = -1;
    DrawState state;
    std::optional<PixelRect> clip; // in a partial frame, the part this draw was clipped to
};

class HeadlessBackend : public Backend {
public:
    // Script: the pointer state from the next frame on, keys for the next frame only.
    void set_pointer(bool down, double x, double y);
    void press_key(int code);
    void release_key(int code);
    void request_quit() { m_quit = true; }
    // Each poll advances the clock by this much; 0 (the start): by the game speed's periods, 16666 or
    // 16667 us.
    void set_step_us(std::int64_t us) { m_step_us = us; }
    void set_display_size(int w, int h) { m_display_w = w; m_display_h = h; }

    const std::vector<RecordedDraw>& draws() const { return m_draws; }   // of the last drawn frame
    const std::vector<std::string>& sound_log() const { return m_sounds; }
    void clear_sound_log() { m_sounds.clear(); }
    const std::vector<std::string>& platform_log() const { return m_platform; }
    int room_width() const { return m_room_w; }
    int room_height() const { return m_room_h; }

    // Backend.
    void attach(const AssetTable& assets, TextSystem& text, DebugLog& log) override { m_assets = &assets; }
    void poll(InputFrame& frame) override;
    std::int64_t now_us() override { return m_now_us; }
    void wait_until_us(std::int64_t when_us) override { m_wait_until_us = when_us; }
    std::int64_t last_wait_until_us() const { return m_wait_until_us; }
    void set_room_size(int width, int height) override { m_room_w = width; m_room_h = height; }
    void begin_frame(Colour clear, bool whole = true) override;
    void end_frame() override {}
    void draw_sprite(const SpriteDraw& d, const DrawState& s) override;
    void draw_triangles(const std::vector<Vertex>& triangles, const DrawState& s) override;
    void draw_text(const TextDraw& d, const DrawState& s) override;
    int surface_create(int width, int height) override;
    bool surface_exists(int surface) const override { return m_surfaces.count(surface) > 0; }
    void surface_free(int surface) override { m_surfaces.erase(surface); }
    int surface_width(int surface) const override;
    int surface_height(int surface) const override;
    void set_target(int surface) override {
        m_target = surface;
        m_clip.reset();
    }
    void clear_target(Colour colour, double alpha) override;
    void draw_surface(const SurfaceDraw& d, const DrawState& s) override;
    void lose_surfaces() override { m_surfaces.clear(); m_target = -1; }
    void sound_play(int sound) override;
    void sound_stop_all() override { m_sounds.push_back("stop_all"); }
    bool sound_any_playing() const override { return false; }
    void vibrate(int milliseconds) override { m_platform.push_back("vibrate " + std::to_string(milliseconds)); }
    void open_url(const std::string& url) override { m_platform.push_back("open_url " + url); }
    void message_box(const std::string& title, const std::string& text) override {
        m_platform.push_back("message_box " + title + ": " + text);
    }
    void turn_display() override { std::swap(m_display_w, m_display_h); }
    int display_width() const override { return m_display_w; }
    int display_height() const override { return m_display_h; }

    // Partial frames, for tests of what a frame draws again: the recorded draws are then only those the
    // engine replays, each with the clip it came with, in room pixels.
    void set_keeps_pictures(bool on) { m_keeps = on; }
    bool keeps_pictures() const override { return m_keeps; }
    PixelRect to_pixels(int target, const Box& box, bool inward) const override;
    Box to_units(int target, const PixelRect& rect) const override;
    PixelRect extent(int target) const override;
    void set_clip(const PixelRect* clip) override { m_clip = clip ? std::optional<PixelRect>(*clip) : std::nullopt; }
    void present_parts(const std::vector<PixelRect>& parts) override { m_presented_parts = parts; }
    const std::vector<PixelRect>& presented_parts() const { return m_presented_parts; }

private:
    const AssetTable* m_assets = nullptr;
    bool m_pointer_down = false;
    double m_px = 0, m_py = 0;
    std::vector<int> m_keys_down, m_keys_up;
    bool m_quit = false;
    std::int64_t m_now_us = 0;
    std::int64_t m_step_us = 0;
    std::uint64_t m_polls = 0;
    std::int64_t m_wait_until_us = 0;
    int m_display_w = 1536, m_display_h = 1920;
    int m_room_w = 0, m_room_h = 0;
    std::vector<RecordedDraw> m_draws;
    std::vector<std::string> m_sounds, m_platform;
    std::map<int, std::pair<int, int>> m_surfaces;
    int m_next_surface = 1;
    int m_target = -1;
    bool m_keeps = false;
    std::optional<PixelRect> m_clip;
    std::vector<PixelRect> m_presented_parts;
};

} // namespace kl
