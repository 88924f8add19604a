#pragma once
// What a backend does for the engine: input and clock, drawing primitives, off-screen surfaces, sound and
// the platform's small services. Two backends exist: SDL2 (a real window) and headless (records everything).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/types.hpp"

namespace kl {

class AssetTable;
class DebugLog;
class TextSystem;

// One step's raw input as the backend saw it, in room coordinates.
struct InputFrame {
    bool pointer_down = false;
    double pointer_x = 0, pointer_y = 0;
    std::vector<int> keys_pressed;
    std::vector<int> keys_released;
    bool quit = false;
};

// Hands the input a backend gathered for this step to the engine; its key queues start empty again.
inline void hand_over_input(InputFrame& frame, bool pointer_down, double pointer_x, double pointer_y,
                            std::vector<int>& keys_down, std::vector<int>& keys_up, bool quit) {
    frame.pointer_down = pointer_down;
    frame.pointer_x = pointer_x;
    frame.pointer_y = pointer_y;
    frame.keys_pressed = std::move(keys_down);
    frame.keys_released = std::move(keys_up);
    keys_down.clear();
    keys_up.clear();
    frame.quit = quit;
}

// How a primitive is combined with the target.
struct DrawState {
    BlendMode blend = BlendMode::normal;
    bool colour_only = false; // alpha writes off: the target keeps its alpha
    bool opaque = false;      // art without transparent pixels: copied over the target, no blending
    bool operator==(const DrawState&) const = default;
};

struct SpriteDraw {
    int sprite = -1;
    int frame = 0;
    double src_x = 0, src_y = 0, src_w = 0, src_h = 0; // part of the frame, in frame pixels
    double x = 0, y = 0;                                // room position of the pivot
    double pivot_x = 0, pivot_y = 0;                    // pivot inside the part, in part pixels
    double xscale = 1, yscale = 1;
    double angle = 0; // degrees counter-clockwise
    Colour colour = c_white;
    double alpha = 1;
    bool operator==(const SpriteDraw&) const = default;
};

struct Vertex {
    float x = 0, y = 0;
    Colour colour = c_white;
    float alpha = 1;
    bool operator==(const Vertex&) const = default;
};

// One line of text placed by its top-left corner before scaling and rotation about (x, y).
struct TextDraw {
    std::string text;
    int font = 0;
    double x = 0, y = 0;           // anchor (rotation pivot) in room pixels
    double offset_x = 0, offset_y = 0; // top-left of the line relative to the anchor, unscaled
    double width = 0, height = 0;      // the line's box, unscaled
    double xscale = 1, yscale = 1;
    double angle = 0;
    Colour colour = c_white;
    double alpha = 1;
    bool operator==(const TextDraw&) const = default;
};

struct SurfaceDraw {
    int surface = -1;
    double x = 0, y = 0;
    double src_x = 0, src_y = 0, src_w = -1, src_h = -1; // -1: whole surface
    double xscale = 1, yscale = 1;
    double angle = 0;
    Colour colour = c_white;
    double alpha = 1;
    bool operator==(const SurfaceDraw&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The engine's tables and log; called again when a restarted runtime takes the backend over.
    virtual void attach(const AssetTable& assets, TextSystem& text, DebugLog& log) = 0;

    // Input and time.
    virtual void poll(InputFrame& frame) = 0;
    virtual std::int64_t now_us() = 0;
    virtual void wait_until_us(std::int64_t when_us) = 0;

    // Frame. A whole frame starts on the clear colour; a partial one keeps the last picture, and the
    // engine clears and draws again only the parts that changed (see below).
    virtual void set_room_size(int width, int height) = 0;
    virtual void begin_frame(Colour clear, bool whole = true) = 0;
    virtual void end_frame() = 0;

    // Drawing only what changed. A backend that keeps the pictures of the application surface and of every
    // surface from one frame to the next may be given partial frames: the primitives then come clipped to
    // parts of their target, in the target's pixels, and the frame presents only the parts given.
    virtual bool keeps_pictures() const { return false; }
    // A box of a target (-1: the application surface), in its room units, as its pixels: grown to whole
    // pixels and a pixel more, or shrunk to the pixels it covers whole (inward); within the target.
    virtual PixelRect to_pixels(int target, const Box& box, bool inward) const = 0;
    virtual Box to_units(int target, const PixelRect& rect) const = 0;
    virtual PixelRect extent(int target) const = 0;
    // Room units per pixel of a target, 0 where a backend has no pixels (headless).
    virtual double pixel_grid(int target) const { return 0; }
    // The primitives that follow on the current target change only this part of it (nullptr: all of it).
    // Changing the target ends the clip.
    virtual void set_clip(const PixelRect* clip) {}
    // The parts of the application surface this frame changed; without it the whole frame is presented.
    virtual void present_parts(const std::vector<PixelRect>& parts) {}

    // The sprites the coming frame draws, before it draws them: a backend may load their art together.
    virtual void prepare_sprites(const std::vector<int>& sprites) {}
    // Every frame, before it is planned: the art follows the view's scale once the view has held it for a
    // while. True when art was let go to be loaded at another size: the picture kept from the last frame
    // was drawn with the old art, so the coming frame is drawn, and drawn whole.
    virtual bool follow_view() { return false; }
    // A sprite mostly drawn at this scale (the room's background): its art may be prepared at that size.
    virtual void set_drawn_scale(int sprite, double scale) {}

    // Primitives, drawn on the current target.
    virtual void draw_sprite(const SpriteDraw& d, const DrawState& s) = 0;
    virtual void draw_triangles(const std::vector<Vertex>& triangles, const DrawState& s) = 0;
    virtual void draw_text(const TextDraw& d, const DrawState& s) = 0;

    // Off-screen surfaces. Ids are positive; -1 names the application surface.
    virtual int surface_create(int width, int height) = 0;
    virtual bool surface_exists(int surface) const = 0;
    virtual void surface_free(int surface) = 0;
    virtual int surface_width(int surface) const = 0;
    virtual int surface_height(int surface) const = 0;
    virtual void set_target(int surface) = 0; // -1: back to the application surface
    virtual void clear_target(Colour colour, double alpha) = 0;
    virtual void draw_surface(const SurfaceDraw& d, const DrawState& s) = 0;
    virtual void lose_surfaces() = 0; // the platform dropped their contents (tests trigger it)

    // Sound.
    virtual void sound_play(int sound) = 0;
    virtual void sound_stop_all() = 0;
    virtual bool sound_any_playing() const = 0;

    // Platform services.
    virtual void vibrate(int milliseconds) = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual void message_box(const std::string& title, const std::string& text) = 0;
    // The window (or the display of a test) swaps its width and height.
    virtual void turn_display() {}
    virtual int display_width() const = 0;
    virtual int display_height() const = 0;

    // True once after the window lost or changed its picture (shown again, resized, targets reset): the
    // next frame must be drawn even if it shows the same as the last.
    virtual bool take_redraw_request() { return false; }

    // Pixels of the last finished frame as RGBA rows (empty where the backend draws nothing).
    virtual bool read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) { return false; }
};

} // namespace kl
