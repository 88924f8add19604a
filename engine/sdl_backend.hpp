#pragma once
// The desktop backend on SDL2: a resizable window showing the room letterboxed, the renderer's drawing
// (sprites, triangles, text runs, off-screen surfaces), SDL_mixer sound and the desktop's stand-ins for
// the platform services. A scripted mode replaces the person at the keyboard for screenshots and tests.
// This header names no SDL header, so app code may include it.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/art_decoder.hpp"
#include "engine/backend.hpp"
#include "engine/setup.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct Mix_Chunk;
union SDL_Event;

namespace kl {

class DebugLog;
struct SpriteInfo;
struct MixerLibrary;

// Which picture a texture holds: a serial of its own and the version of its pixels (serial 0: unknown).
struct Picture {
    std::uint64_t serial = 0, version = 0;
};

// Where the room lands in the window: scaled to fit whole, centred; the bars around it stay black.
struct Letterbox {
    double x = 0, y = 0, scale = 1;
};
Letterbox fit_letterbox(int room_w, int room_h, int out_w, int out_h);
// A point in the window's pixels, in room coordinates (outside the room it lies beyond 0..size).
void letterbox_to_room(const Letterbox& box, double out_x, double out_y, double& room_x, double& room_y);

// True for a GL renderer string of a rasteriser that runs on the processor (llvmpipe, softpipe, ...).
bool is_software_rasteriser(const std::string& gl_renderer);

// Input for runs without a person. Pointer entries hold from their frame on; a key is pressed in its
// frame and released in the next. Frames count from 0, the first run_frame.
struct ScriptedPointer {
    std::uint64_t frame = 0;
    bool down = false;
    double x = 0, y = 0; // room coordinates
};
struct ScriptedKey {
    std::uint64_t frame = 0;
    int code = 0;
};
struct InputScript {
    std::vector<ScriptedPointer> pointer;
    std::vector<ScriptedKey> keys;
};
// "frame:down:x:y;..." with down 1/0 or down/up, and "frame:KEY;..." with KEY one character (its upper-case
// ASCII code), BACK, ENTER, SHIFT or a decimal code of two or more digits. False, with a message, when an
// entry is malformed.
bool parse_pointer_script(const std::string& text, std::vector<ScriptedPointer>& out, std::string& error);
bool parse_key_script(const std::string& text, std::vector<ScriptedKey>& out, std::string& error);

// Writes RGBA rows as a PNG file.
bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
struct ChunkDeleter {
    void (*free)(Mix_Chunk*) = nullptr; // SDL_mixer's, loaded with it
    void operator()(Mix_Chunk* chunk) const;
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

class SdlBackend : public Backend {
public:
    explicit SdlBackend(DebugLog& log);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Window, renderer and sound. False (and logged) when no window or renderer could be made.
    bool open(const WindowOptions& options);

    // From now on input and the clock come from the script (a fixed 60 steps a second) and the
    // window's own input is ignored.
    void set_script(InputScript script);
    // A pointer change or move at a point of the window's pixels; the event handling uses it too.
    void push_pointer(bool down, double out_x, double out_y);
    void push_pointer_move(double out_x, double out_y);
    // The window system's side, for tests: a left-button event at a point of the window, read at the
    // next poll like any other event, and a resize of the window.
    void queue_mouse_event(bool down, int window_x, int window_y);
    void resize_window(int width, int height);
    // The window's place to keep for the next launch: its size and place when not maximized, and whether
    // it is maximized.
    WindowPlace window_place() const;
    // True while a URL opener started by open_url has not been reaped.
    bool url_openers_running() const { return !m_url_openers.empty(); }
    // Reported display size (the window's own pixel size when not set).
    void set_display_size(int width, int height) {
        m_display_w = width;
        m_display_h = height;
    }
    // Pixels of a surface as RGBA rows.
    bool read_surface(int surface, std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Colour-only writes in one pass (custom blend modes), or the two-pass substitute.
    bool custom_blend() const { return m_custom_blend; }
    std::string renderer_name() const;
    int room_width() const { return m_room_w; }
    int room_height() const { return m_room_h; }

    // Backend.
    void attach(const AssetTable& assets, TextSystem& text, DebugLog& log) override;
    void poll(InputFrame& frame) override;
    std::int64_t now_us() override;
    void wait_until_us(std::int64_t when_us) override;
    void set_room_size(int width, int height) override;
    void begin_frame(Colour clear, bool whole = true) override;
    void end_frame() override;
    bool keeps_pictures() const override { return m_room_canvas || m_software; }
    PixelRect to_pixels(int target, const Box& box, bool inward) const override;
    Box to_units(int target, const PixelRect& rect) const override;
    PixelRect extent(int target) const override;
    double pixel_grid(int target) const override;
    void set_clip(const PixelRect* clip) override;
    void present_parts(const std::vector<PixelRect>& parts) override { m_present_parts = parts; }
    void prepare_sprites(const std::vector<int>& sprites) override;
    bool follow_view() override;
    void set_drawn_scale(int sprite, double scale) override;
    void draw_sprite(const SpriteDraw& d, const DrawState& s) override;
    void draw_triangles(const std::vector<Vertex>& triangles, const DrawState& s) override;
    void draw_text(const TextDraw& d, const DrawState& s) override;
    int surface_create(int width, int height) override;
    bool surface_exists(int surface) const override { return m_surfaces.count(surface) > 0; }
    void surface_free(int surface) override;
    int surface_width(int surface) const override;
    int surface_height(int surface) const override;
    void set_target(int surface) override;
    void clear_target(Colour colour, double alpha) override;
    void draw_surface(const SurfaceDraw& d, const DrawState& s) override;
    void lose_surfaces() override;
    void sound_play(int sound) override;
    void sound_stop_all() override;
    bool sound_any_playing() const override;
    void vibrate(int milliseconds) override;
    void open_url(const std::string& url) override;
    void message_box(const std::string& title, const std::string& text) override;
    void turn_display() override;
    int display_width() const override;
    int display_height() const override;
    bool read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool take_redraw_request() override {
        const bool redraw = m_redraw;
        m_redraw = false;
        return redraw;
    }
    // Whether the sprite's sheet is held as a texture now.
    bool sprite_loaded(int sprite) const;

private:
    struct Surface {
        TexturePtr texture;
        int width = 0, height = 0;           // in room pixels, as game code sees it
        double scale = 1;                    // texture pixels per room pixel
        int pixel_width = 0, pixel_height = 0;
        std::uint64_t serial = 0;            // of its texture, among all pictures
        std::uint64_t version = 0;           // counts the changes of its picture
        std::uint64_t copied_version = ~0ull; // of the copy of its pixels in memory
        std::vector<std::uint32_t> added;    // that copy as it is added: colours weighted by alpha (BGR0 bytes)
    };
    struct SpriteTexture {
        TexturePtr texture;
        bool tried = false;
        double xscale = 1, yscale = 1; // texture pixels per sheet pixel
        long texels = 0;
        std::uint64_t serial = 0;      // of its texture, among all pictures
        std::uint64_t drawn_frame = 0; // the last frame whose picture holds it
        std::int64_t drawn_us = 0;
    };
    struct CachedRun {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t last_used = 0;
    };
    struct PointerEvent {
        enum class Kind { move, down, up } kind = Kind::move;
        double x = 0, y = 0; // room coordinates
    };
    // A textured rectangle placed by a pivot inside it, scaled and turned about that pivot.
    struct Quad {
        double src_w = 0, src_h = 0;
        double x = 0, y = 0, pivot_x = 0, pivot_y = 0;
        double xscale = 1, yscale = 1, angle = 0;
    };

    bool wants_hardware_renderer(const WindowOptions& options, const std::string& video_driver) const;
    bool create_renderer(const WindowOptions& options, bool hardware);
    std::string gl_renderer_string() const;
    void detect_custom_blend();
    void start_audio(bool beside);
    bool settle_audio();
    void close_audio();
    Mix_Chunk* chunk(int sound);
    void handle_event(const SDL_Event& e);
    void handle_pointer_event(const SDL_Event& e);
    void apply_script();
    void apply_pointer_queue();
    void output_size(int& width, int& height) const;
    void fit_frame_on_display();
    void note_normal_place();
    void reap_url_openers();
    Letterbox current_letterbox() const;
    void window_to_output(int wx, int wy, double& ox, double& oy) const;
    void ensure_room_texture();
    SDL_Texture* current_target() const;
    SpriteTexture* sprite_texture(int sprite);
    ArtRequest art_request(int sprite, const SpriteInfo& info) const;

    void follow_view_scale();
    SDL_Texture* scratch_texture(int width, int height);
    void detect_geometry_blend();
    void draw_triangles_through_scratch(const std::vector<Vertex>& triangles, const DrawState& s);
    CachedRun* run_texture(int face, const std::string& utf8);
    void evict_runs();
    void evict_idle_art();
    void copy_quad(SDL_Texture* texture, const SDL_Rect* src, const Quad& room_quad, Colour colour, double alpha,
                   const DrawState& s, bool in_room_pixels = true, bool whole_frame = false, Picture picture = {});
    bool crosses_clip(const SDL_FRect& dst) const;
    void touch_target();
    bool add_in_memory(Surface& source, const SDL_Rect& src, const SDL_FRect& dst);
    SDL_Texture* stretch_texture(std::uint32_t format, int width, int height);
    SDL_Texture* stretched(SDL_Texture* texture, const SDL_Rect* src, std::uint32_t format, int width, int height,
                           Picture picture);
    void evict_stretched();
    struct Turned;
    const Turned* turned_copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                              const SDL_FPoint& centre, int flip, Picture picture, bool sum);
    Letterbox units_to_pixels(int target) const;
    void apply_clip();
    bool drawing_on_window() const;
    Letterbox target_view() const;
    SDL_Rect view_rect() const;
    SDL_Rect view_rect(const Letterbox& view) const;
    void fill_view(Colour colour, double alpha);
    void drop_textures();

    DebugLog* m_log;
    const AssetTable* m_assets = nullptr;
    TextSystem* m_text = nullptr;
    bool m_video = false;
    bool m_headless = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_custom_blend = false;
    bool m_software = false; // SDL's software renderer
    bool m_geometry_blends = true;
    std::uint32_t m_colour_only_mode = 0; // SDL_BlendMode when m_custom_blend

    bool m_room_canvas = true;
    Letterbox m_view;    // room pixels to the application surface's pixels during a frame
    TexturePtr m_room;   // the application surface when the room is drawn at its own size
    TexturePtr m_scratch; // shapes on renderers whose geometry ignores blend modes
    int m_scratch_w = 0, m_scratch_h = 0;
    bool m_scratch_used = false; // by the frame being drawn
    struct Stretch {
        TexturePtr texture;
        int width = 0, height = 0;
        bool used = false;
    };
    std::map<std::uint32_t, Stretch> m_stretch; // scaled copies crossing the clip, by pixel format
    // Scaled copies of known pictures, kept while they are drawn: a part of a frame copies from them.
    struct StretchKey {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0, version = 0;
        int src_x = 0, src_y = 0, src_w = -1, src_h = -1, width = 0, height = 0;
        auto operator<=>(const StretchKey&) const = default;
    };
    struct Stretched {
        TexturePtr texture;
        std::int64_t used_us = 0;
    };
    std::map<StretchKey, Stretched> m_stretched;
    // Turned copies of known pictures: a square with the copy's box at (x, y) in it.
    struct TurnKey {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0, version = 0;
        int src_x = 0, src_y = 0, src_w = -1, src_h = -1, width = 0, height = 0;
        double angle = 0;
        float centre_x = 0, centre_y = 0;
        int flip = 0;
        bool sum = false; // colours weighted by alpha, for adding
        auto operator<=>(const TurnKey&) const = default;
    };
    struct Turned {
        TexturePtr texture;
        int x = 0, y = 0, side = 0;
        std::int64_t used_us = 0;
    };
    std::map<TurnKey, Turned> m_turned;
    std::uint64_t m_pictures = 0; // serials given out
    std::optional<PixelRect> m_clip;            // of the current target, in its pixels
    std::vector<PixelRect> m_present_parts;     // of a partial frame
    bool m_partial = false;
    int m_room_w = 1536, m_room_h = 1920;
    int m_target = -1;
    std::map<int, Surface> m_surfaces;
    int m_next_surface = 1;
    std::vector<SpriteTexture> m_sprites;
    ArtDecoder m_decoder;
    bool m_art_loaded = false; // a sheet was loaded since the last present
    double m_art_scale = 0;  // sheets are kept at this share of their size, the view's (0: not yet known)
    int m_art_settling = 0;  // frames the view has held another scale
    bool m_art_resized = false; // art on screen was let go to load at another size
    std::map<int, double> m_drawn_scale; // sprites drawn at another scale than 1 (the background)
    std::unordered_map<std::string, CachedRun> m_runs;
    std::uint64_t m_frames = 0;
    std::int64_t m_art_checked_us = 0; // when idle art was last looked for

    struct ChunkSlot {
        ChunkPtr chunk;
        bool tried = false;
    };
    bool m_audio = false;              // the device is open and this thread may use it
    bool m_audio_done = false;         // the opening was settled
    std::thread m_audio_thread;        // opens the device beside the first frames
    std::atomic<bool> m_audio_settled{false};
    bool m_audio_opened = false;       // written by the opening, read once it has settled
    std::string m_audio_problem;
    void* m_alsa = nullptr;
    std::unique_ptr<MixerLibrary> m_mixer; // loaded by the opening of the sound device
    std::vector<ChunkSlot> m_chunks;
    bool m_audio_after_first_frame = false;

    std::deque<PointerEvent> m_pointer_queue;
    bool m_pointer_down = false;
    double m_px = 0, m_py = 0;
    bool m_touch_active = false;
    std::int64_t m_finger = 0;
    std::vector<int> m_keys_down, m_keys_up;
    bool m_quit = false;
    bool m_redraw = true;

    std::optional<InputScript> m_script;
    std::uint64_t m_polls = 0;
    std::int64_t m_clock_origin_us = 0;
    int m_display_w = 0, m_display_h = 0;
    WindowRect m_normal_place;

    // URL openers still running, reaped at the polls.
    struct UrlOpener {
        int pid = 0;
        std::string url;
    };
    std::vector<UrlOpener> m_url_openers;
};

} // namespace kl
