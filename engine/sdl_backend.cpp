#include "engine/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/assets.hpp"
#include "engine/frame_period.hpp"
#include "engine/log.hpp"
#include "engine/sdl_libraries.hpp"
#include "engine/text_impl.hpp"
#include "engine/timing.hpp"
#include "engine/window_place.hpp"

namespace kl {

namespace {

// Sheets of at least this many texels are let go when idle; smaller ones stay, as they cost little.
constexpr long kIdleArtTexels = 128L * 128L;
constexpr std::int64_t kIdleArtUs = 1000000;
// A turned copy's square: room for SDL's rounding at its edges; and how many such copies are kept.
constexpr int kTurnMargin = 8;
constexpr std::size_t kTurnedKept = 4;

constexpr int kMaxSurfaceSide = 8192;
constexpr int kMixChannels = 16;
constexpr std::uint64_t kRunEvictEvery = 120; // frames between sweeps of the text cache
constexpr std::uint64_t kRunKeepFrames = 300; // a run unused this long is dropped
constexpr std::size_t kMaxCachedRuns = 4096;

Uint8 alpha8(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)); }

// How one primitive meets the target: one pass, or the two passes that stand in for colour-only writes
// where custom blend modes are missing (darken by the source alpha, then add the source colour).
struct BlendPass {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    bool black = false; // the darkening pass: source colour black, source alpha kept
};
struct BlendPlan {
    std::array<BlendPass, 2> passes;
    int count = 1;
    const BlendPass* begin() const { return passes.data(); }
    const BlendPass* end() const { return passes.data() + count; }
};

BlendPlan plan_for(const DrawState& s, bool custom, SDL_BlendMode colour_only_mode) {
    if (s.opaque) return {{BlendPass{SDL_BLENDMODE_NONE}}, 1};
    if (s.blend == BlendMode::add) return {{BlendPass{SDL_BLENDMODE_ADD}}, 1}; // ADD keeps the target's alpha
    if (!s.colour_only) return {{BlendPass{SDL_BLENDMODE_BLEND}}, 1};
    if (custom) return {{BlendPass{colour_only_mode}}, 1};
    return {{BlendPass{SDL_BLENDMODE_MUL, true}, BlendPass{SDL_BLENDMODE_ADD}}, 2};
}

int key_code(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) return kKeyBack;
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    if (sym == SDLK_SPACE) return ' ';
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return kKeyEnter;
    if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT) return kKeyShift;
    return 0;
}

std::int64_t steady_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Trims a part of a sheet to the cell it may read from; the pivot moves with the trimmed edge.
void clip_source(double& sx, double& sy, double& sw, double& sh, double& pivot_x, double& pivot_y, double cell_w,
                 double cell_h) {
    if (sx < 0) {
        pivot_x += sx;
        sw += sx;
        sx = 0;
    }
    if (sy < 0) {
        pivot_y += sy;
        sh += sy;
        sy = 0;
    }
    sw = std::min(sw, cell_w - sx);
    sh = std::min(sh, cell_h - sy);
}

// A box with its edges on whole target pixels. SDL's software renderer rounds each box's corner and size
// on their own, which opens a one-pixel gap between neighbours (the regions of sliced art); rounding the
// edges themselves makes boxes that share an edge meet exactly. The small bias keeps two computations of one
// edge that differ in their last bits on the same side of a half.
SDL_FRect snapped(double x, double y, double w, double h) {
    constexpr double kBias = 1e-6;
    const double left = std::floor(x + 0.5 + kBias), top = std::floor(y + 0.5 + kBias);
    const double right = std::floor(x + w + 0.5 + kBias), bottom = std::floor(y + h + 0.5 + kBias);
    return SDL_FRect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                     static_cast<float>(bottom - top)};
}

SDL_Rect to_rect(double x, double y, double w, double h) {
    return SDL_Rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

// ---- Scripts -----------------------------------------------------------------------------------

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

template <class T>
bool parse_number(const std::string& s, T& value) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc() && ptr == end;
}

std::optional<int> parse_key_name(const std::string& s) {
    if (s == "BACK") return kKeyBack;
    if (s == "ENTER") return kKeyEnter;
    if (s == "SHIFT") return kKeyShift;
    if (s.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(s[0]);
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c > ' ' && c < 0x7F) return c;
        return std::nullopt;
    }
    int code = 0;
    if (parse_number(s, code) && code > 0 && code < 256) return code;
    return std::nullopt;
}

// Calls parse_entry(fields) for every non-empty ';'-separated entry; stops at the first bad one.
template <class ParseEntry>
bool parse_entries(const std::string& text, std::size_t field_count, std::string& error, ParseEntry parse_entry) {
    for (const auto& raw : split_at(text, ';')) {
        const std::string entry = trimmed(raw);
        if (entry.empty()) continue;
        auto fields = split_at(entry, ':');
        for (auto& f : fields) f = trimmed(f);
        if (fields.size() != field_count || !parse_entry(fields)) {
            error = "bad entry \"" + entry + "\"";
            return false;
        }
    }
    return true;
}

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const auto& dir : split_at(path ? path : "/usr/bin:/bin", ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

WindowRect to_rect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// Each display's usable area (without panels and docks), the primary display first.
std::vector<WindowRect> usable_areas() {
    std::vector<WindowRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back(to_rect(r));
    }
    return areas;
}

WindowRect usable_area_of(SDL_Window* window) {
    SDL_Rect r{};
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(index, &r) == 0 && r.w > 0 && r.h > 0) return to_rect(r);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {0, 0, std::max(w, h), std::max(w, h)};
}

// The area less the frame the window manager puts around the window.
WindowRect inside_frame(WindowRect area, int top, int left, int bottom, int right) {
    area.x += left;
    area.y += top;
    area.width -= left + right;
    area.height -= top + bottom;
    return area;
}

// The user's cache folder for the game's shrunk art; "" when there is no home.
std::string art_cache_dir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string root = cache && *cache ? cache : home && *home ? std::string(home) + "/.cache" : "";
    return root.empty() ? "" : root + "/Tavelo/Klondike/art";
}

// A render node or a vendor's device file means there is a GPU to draw with.
bool gpu_present() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

bool safe_url(const std::string& url) {
    if (url.empty() || url[0] == '-') return false; // an argument-like URL would be read as an option
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

// ---- Free helpers ------------------------------------------------------------------------------

bool is_software_rasteriser(const std::string& gl_renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (gl_renderer.find(name) != std::string::npos) return true;
    return false;
}

Letterbox fit_letterbox(int room_w, int room_h, int out_w, int out_h) {
    if (room_w <= 0 || room_h <= 0 || out_w <= 0 || out_h <= 0) return {};
    const double scale = std::min(static_cast<double>(out_w) / room_w, static_cast<double>(out_h) / room_h);
    return {(out_w - room_w * scale) / 2, (out_h - room_h * scale) / 2, scale};
}

void letterbox_to_room(const Letterbox& box, double out_x, double out_y, double& room_x, double& room_y) {
    room_x = (out_x - box.x) / box.scale;
    room_y = (out_y - box.y) / box.scale;
}

bool parse_pointer_script(const std::string& text, std::vector<ScriptedPointer>& out, std::string& error) {
    return parse_entries(text, 4, error, [&](const std::vector<std::string>& f) {
        ScriptedPointer p;
        if (!parse_number(f[0], p.frame) || !parse_number(f[2], p.x) || !parse_number(f[3], p.y)) return false;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (f[1] == "1" || f[1] == "down")
            p.down = true;
        else if (f[1] != "0" && f[1] != "up")
            return false;
        out.push_back(p);
        return true;
    });
}

bool parse_key_script(const std::string& text, std::vector<ScriptedKey>& out, std::string& error) {
    return parse_entries(text, 2, error, [&](const std::vector<std::string>& f) {
        ScriptedKey k;
        const auto code = parse_key_name(f[1]);
        if (!parse_number(f[0], k.frame) || !code) return false;
        k.code = *code;
        out.push_back(k);
        return true;
    });
}

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    ImageLibrary image;
    const bool ok = image.open() && image.save_png(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

void TextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

void ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (chunk && free) free(chunk);
}

// ---- Window and renderer -----------------------------------------------------------------------

SdlBackend::SdlBackend(DebugLog& log)
    : m_log(&log), m_mixer(std::make_unique<MixerLibrary>()), m_clock_origin_us(steady_us()) {}

SdlBackend::~SdlBackend() {
    drop_textures(); // textures go before their renderer
    close_audio();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_log->line(std::string("sdl: no video: ") + SDL_GetError());
        return false;
    }
    m_video = true;
    report_launch_step("video started");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen_driver =
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    m_headless = !options.visible || offscreen_driver;
    m_room_canvas = options.room_canvas;
    if (!m_room_canvas) m_decoder.set_cache_dir(art_cache_dir());
    const bool hardware = wants_hardware_renderer(options, driver ? driver : "");
    // The software renderer draws into the window's own framebuffer; with acceleration on, SDL would
    // load a GL library only to show that framebuffer.
    if (!hardware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | (hardware ? SDL_WINDOW_OPENGL : 0);
    WindowRect rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width,
                    options.height};
    std::optional<WindowRect> kept;
    if (options.kept_place) kept = options.kept_place->rect;
    if (options.place_on_display) rect = choose_window_rect(usable_areas(), kept, kPortraitWindowShape);
    m_window = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height, flags);
    if (!m_window) {
        m_log->line(std::string("sdl: no window: ") + SDL_GetError());
        return false;
    }
    if (options.place_on_display && !kept) fit_frame_on_display();
    if (options.place_on_display && options.kept_place && options.kept_place->maximized) SDL_MaximizeWindow(m_window);
    note_normal_place();
    report_launch_step("window made");
    if (!create_renderer(options, hardware)) return false;
    m_software = renderer_name() == "software";
    detect_custom_blend();
    detect_geometry_blend();
    ensure_room_texture();
    report_launch_step("renderer made");
    // A visible window opens its sound device beside the frames after its first: SDL_mixer and the sound
    // system's libraries load meanwhile, not before the table is on screen.
    if (options.visible) {
        m_audio_after_first_frame = true;
    } else {
        start_audio(false);
    }
    m_log->line("sdl: " + std::string(driver ? driver : "?") + " video, " + renderer_name() + " renderer, colour-only " +
               (m_custom_blend ? "custom blend" : "two passes") +
               (m_geometry_blends ? "" : ", shapes through a scratch texture"));
    return true;
}

// KL_RENDERER=software or hardware forces the choice; otherwise a GPU gets the accelerated renderer and a
// machine without one SDL's software renderer, which is faster and far smaller than a GL rasteriser
// running on the processor.
bool SdlBackend::wants_hardware_renderer(const WindowOptions& options, const std::string& video_driver) const {
    if (options.software || video_driver == "dummy") return false;
    const char* forced = std::getenv("KL_RENDERER");
    const std::string choice = forced ? forced : "";
    if (choice == "software") return false;
    if (choice == "hardware") return true;
    if (!choice.empty()) m_log->line("sdl: KL_RENDERER=" + choice + " is neither software nor hardware");
    const char* gl_software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (gl_software && *gl_software && std::strcmp(gl_software, "0") != 0) return false;
    return gpu_present();
}

bool SdlBackend::create_renderer(const WindowOptions& options, bool hardware) {
    // SDL_RENDER_DRIVER, when set, picks the driver before these flags are looked at.
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (hardware) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        const std::string gl = gl_renderer_string();
        const char* forced = std::getenv("KL_RENDERER");
        if (m_renderer && is_software_rasteriser(gl) && !(forced && std::strcmp(forced, "hardware") == 0)) {
            m_log->line("sdl: the GL renderer is " + gl + ", a software rasteriser: using SDL's software renderer");
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
    }
    if (!m_renderer) {
        // Each copy picks its own filtering (see copy_quad), which needs copies made as they come.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m_renderer) {
        m_log->line(std::string("sdl: no renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

// GL_RENDERER of the current GL context ("" when the renderer is not GL).
std::string SdlBackend::gl_renderer_string() const {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (!m_renderer || !SDL_GL_GetCurrentContext()) return "";
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string SdlBackend::renderer_name() const {
    SDL_RendererInfo info{};
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

void SdlBackend::detect_custom_blend() {
    const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    TexturePtr probe(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    m_custom_blend =
        probe && SDL_SetTextureBlendMode(probe.get(), mode) == 0 && SDL_SetRenderDrawBlendMode(m_renderer, mode) == 0;
    m_colour_only_mode = static_cast<std::uint32_t>(mode);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::attach(const AssetTable& assets, TextSystem& text, DebugLog& log) {
    m_log = &log;
    m_assets = &assets;
    m_text = &text;
    m_sprites.clear();
    m_runs.clear();
    m_chunks.clear();
}

// ---- Input and time ----------------------------------------------------------------------------

void SdlBackend::set_script(InputScript script) {
    m_script = std::move(script);
    m_polls = 0;
}

void SdlBackend::poll(InputFrame& frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
    settle_audio();
    if (!m_url_openers.empty()) reap_url_openers();
    if (m_script) apply_script();
    apply_pointer_queue();
    hand_over_input(frame, m_pointer_down, m_px, m_py, m_keys_down, m_keys_up, m_quit);
    ++m_polls;
    // A table at rest presents nothing, so sheets left idle are also looked for here, once a second.
    if (now_us() - m_art_checked_us >= kIdleArtUs) evict_idle_art();
}

void SdlBackend::handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        // Shown again, uncovered or resized: the window's picture has to be drawn anew.
        m_redraw = true;
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            note_normal_place();
        break;
    case SDL_RENDER_TARGETS_RESET:
        m_log->line("sdl: render targets reset, surfaces lost");
        lose_surfaces();
        m_redraw = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        m_log->line("sdl: render device reset, textures lost");
        drop_textures();
        m_redraw = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = key_code(e.key.keysym.sym);
        if (m_script || e.key.repeat || code == 0) break;
        (e.type == SDL_KEYDOWN ? m_keys_down : m_keys_up).push_back(code);
        break;
    }
    default:
        if (!m_script) handle_pointer_event(e);
    }
}

// The pointer is the left mouse button or the first finger down, until that finger lifts.
void SdlBackend::handle_pointer_event(const SDL_Event& e) {
    double ox = 0, oy = 0;
    int ow = 0, oh = 0;
    output_size(ow, oh);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_touch_active) return;
        window_to_output(e.button.x, e.button.y, ox, oy);
        push_pointer(e.type == SDL_MOUSEBUTTONDOWN, ox, oy);
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_touch_active) return;
        window_to_output(e.motion.x, e.motion.y, ox, oy);
        push_pointer_move(ox, oy);
        return;
    case SDL_FINGERDOWN:
        if (m_touch_active) return;
        m_touch_active = true;
        m_finger = e.tfinger.fingerId;
        push_pointer(true, e.tfinger.x * ow, e.tfinger.y * oh);
        return;
    case SDL_FINGERMOTION:
        if (m_touch_active && e.tfinger.fingerId == m_finger) push_pointer_move(e.tfinger.x * ow, e.tfinger.y * oh);
        return;
    case SDL_FINGERUP:
        if (!m_touch_active || e.tfinger.fingerId != m_finger) return;
        m_touch_active = false;
        push_pointer(false, e.tfinger.x * ow, e.tfinger.y * oh);
        return;
    default:
        return;
    }
}

void SdlBackend::window_to_output(int wx, int wy, double& ox, double& oy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    output_size(ow, oh);
    ox = ww > 0 ? static_cast<double>(wx) * ow / ww : wx;
    oy = wh > 0 ? static_cast<double>(wy) * oh / wh : wy;
}

// The window's drawable size in pixels. The renderer's output size would give the size of whatever
// texture is the render target at the moment.
void SdlBackend::output_size(int& width, int& height) const {
    width = height = 0;
    if (m_window) SDL_GetWindowSizeInPixels(m_window, &width, &height);
}

Letterbox SdlBackend::current_letterbox() const {
    int ow = 0, oh = 0;
    output_size(ow, oh);
    return fit_letterbox(m_room_w, m_room_h, ow, oh);
}

void SdlBackend::push_pointer(bool down, double out_x, double out_y) {
    PointerEvent e{down ? PointerEvent::Kind::down : PointerEvent::Kind::up};
    letterbox_to_room(current_letterbox(), out_x, out_y, e.x, e.y);
    m_pointer_queue.push_back(e);
}

void SdlBackend::push_pointer_move(double out_x, double out_y) {
    PointerEvent e{PointerEvent::Kind::move};
    letterbox_to_room(current_letterbox(), out_x, out_y, e.x, e.y);
    m_pointer_queue.push_back(e);
}

void SdlBackend::queue_mouse_event(bool down, int window_x, int window_y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = window_x;
    e.button.y = window_y;
    SDL_PushEvent(&e);
}

void SdlBackend::resize_window(int width, int height) {
    if (m_window) SDL_SetWindowSize(m_window, width, height);
}

// A window opened as large as the display allows is made smaller by the frame around it, once the window
// manager tells how large that frame is.
void SdlBackend::fit_frame_on_display() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right <= 0) return;
    const WindowRect area = inside_frame(usable_area_of(m_window), top, left, bottom, right);
    const WindowRect r = choose_window_rect({area}, std::nullopt, kPortraitWindowShape);
    SDL_SetWindowSize(m_window, r.width, r.height);
    SDL_SetWindowPosition(m_window, r.x, r.y);
}

// The place to keep is the one a maximized window returns to.
void SdlBackend::note_normal_place() {
    if (!m_window) return;
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    WindowRect& r = m_normal_place;
    SDL_GetWindowPosition(m_window, &r.x, &r.y);
    SDL_GetWindowSize(m_window, &r.width, &r.height);
}

WindowPlace SdlBackend::window_place() const {
    WindowPlace place{m_normal_place, false};
    if (m_window) place.maximized = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) != 0;
    return place;
}

// A maximized window is restored first, since a maximized window keeps its size.
void SdlBackend::turn_display() {
    if (!m_window) return;
    if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) SDL_RestoreWindow(m_window);
    WindowRect r;
    SDL_GetWindowPosition(m_window, &r.x, &r.y);
    SDL_GetWindowSize(m_window, &r.width, &r.height);
    r = turned_window_rect(r, usable_area_of(m_window));
    SDL_SetWindowSize(m_window, r.width, r.height);
    SDL_SetWindowPosition(m_window, r.x, r.y);
}

void SdlBackend::apply_script() {
    for (const ScriptedPointer& p : m_script->pointer) {
        if (p.frame != m_polls) continue;
        m_pointer_queue.push_back({p.down ? PointerEvent::Kind::down : PointerEvent::Kind::up, p.x, p.y});
    }
    for (const ScriptedKey& k : m_script->keys) {
        if (k.frame == m_polls) m_keys_down.push_back(k.code);
        if (k.frame + 1 == m_polls) m_keys_up.push_back(k.code);
    }
}

// At most one change of the pointer's state per step, so a press and release that arrive together still
// give a step with the pointer down and then one with it up.
void SdlBackend::apply_pointer_queue() {
    bool changed = false;
    while (!m_pointer_queue.empty()) {
        const PointerEvent& e = m_pointer_queue.front();
        const bool is_change =
            e.kind != PointerEvent::Kind::move && (e.kind == PointerEvent::Kind::down) != m_pointer_down;
        if (is_change && changed) break;
        if (is_change) {
            m_pointer_down = e.kind == PointerEvent::Kind::down;
            changed = true;
        }
        m_px = e.x;
        m_py = e.y;
        m_pointer_queue.pop_front();
    }
}

std::int64_t SdlBackend::now_us() {
    if (m_script) return frame_periods_us(0, m_polls);
    return steady_us() - m_clock_origin_us;
}

// Sleeps until the next step is due. Events that arrive meanwhile wait in SDL's queue for that step's
// poll: steps keep their fixed pace, so waking for an event earlier would only pump the queue twice.
void SdlBackend::wait_until_us(std::int64_t when_us) {
    if (m_script) return;
    const std::int64_t wait = when_us - now_us();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

// ---- Frame and targets -------------------------------------------------------------------------

void SdlBackend::set_room_size(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == m_room_w && height == m_room_h && (m_room || !m_room_canvas)) return;
    m_room_w = width;
    m_room_h = height;
    m_room.reset();
    ensure_room_texture();
    m_redraw = true;
}

void SdlBackend::ensure_room_texture() {
    if (!m_room_canvas || m_room || !m_renderer) return;
    m_room.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_room_w, m_room_h));
    if (!m_room) {
        m_log->line(std::string("sdl: no room texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(m_room.get(), SDL_ScaleModeLinear);
}

// The application surface is the room texture, or the window itself when drawing at its resolution.
SDL_Texture* SdlBackend::current_target() const {
    if (m_target >= 0) {
        auto it = m_surfaces.find(m_target);
        if (it != m_surfaces.end()) return it->second.texture.get();
    }
    return m_room.get();
}

bool SdlBackend::drawing_on_window() const { return !m_room_canvas && current_target() == nullptr; }

// Room pixels to the current target's pixels: the letterbox on the window, a surface's own scale on a
// surface (surfaces of the window-drawn room hold the window's resolution, not the room's).
Letterbox SdlBackend::target_view() const {
    if (auto it = m_surfaces.find(m_target); it != m_surfaces.end()) return Letterbox{0, 0, it->second.scale};
    return m_room_canvas ? Letterbox{} : m_view;
}

// The letterbox in whole window pixels: what the room covers, and where its drawing is clipped.
SDL_Rect SdlBackend::view_rect() const { return view_rect(m_view); }

SDL_Rect SdlBackend::view_rect(const Letterbox& view) const {
    const int left = static_cast<int>(std::lround(view.x)), top = static_cast<int>(std::lround(view.y));
    return SDL_Rect{left, top, static_cast<int>(std::lround(view.x + m_room_w * view.scale)) - left,
                    static_cast<int>(std::lround(view.y + m_room_h * view.scale)) - top};
}

// ---- Partial frames -----------------------------------------------------------------------------

// Room units to a target's pixels: the letterbox on the window, a surface's own scale, none on the room's
// texture.
Letterbox SdlBackend::units_to_pixels(int target) const {
    if (target >= 0) {
        auto it = m_surfaces.find(target);
        return it == m_surfaces.end() ? Letterbox{} : Letterbox{0, 0, it->second.scale};
    }
    return m_room_canvas ? Letterbox{} : current_letterbox();
}

PixelRect SdlBackend::extent(int target) const {
    if (target >= 0) {
        auto it = m_surfaces.find(target);
        return it == m_surfaces.end() ? PixelRect{} : PixelRect{0, 0, it->second.pixel_width, it->second.pixel_height};
    }
    if (m_room_canvas) return {0, 0, m_room_w, m_room_h};
    const SDL_Rect v = view_rect(current_letterbox());
    return {v.x, v.y, v.x + v.w, v.y + v.h};
}

namespace {
int to_int(double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); }
} // namespace

PixelRect SdlBackend::to_pixels(int target, const Box& box, bool inward) const {
    const Letterbox v = units_to_pixels(target);
    const double x1 = v.x + box.x1 * v.scale, y1 = v.y + box.y1 * v.scale;
    const double x2 = v.x + box.x2 * v.scale, y2 = v.y + box.y2 * v.scale;
    const PixelRect r =
        inward ? PixelRect{to_int(std::ceil(x1)), to_int(std::ceil(y1)), to_int(std::floor(x2)), to_int(std::floor(y2))}
               : PixelRect{to_int(std::floor(x1)) - 1, to_int(std::floor(y1)) - 1, to_int(std::ceil(x2)) + 1,
                           to_int(std::ceil(y2)) + 1};
    const PixelRect e = extent(target);
    return {std::max(r.x1, e.x1), std::max(r.y1, e.y1), std::min(r.x2, e.x2), std::min(r.y2, e.y2)};
}

Box SdlBackend::to_units(int target, const PixelRect& rect) const {
    const Letterbox v = units_to_pixels(target);
    if (v.scale <= 0) return {};
    return {(rect.x1 - v.x) / v.scale, (rect.y1 - v.y) / v.scale, (rect.x2 - v.x) / v.scale, (rect.y2 - v.y) / v.scale};
}

double SdlBackend::pixel_grid(int target) const {
    const double scale = units_to_pixels(target).scale;
    return scale > 0 ? 1 / scale : 0;
}

void SdlBackend::set_clip(const PixelRect* clip) {
    const std::optional<PixelRect> wanted = clip ? std::optional<PixelRect>(*clip) : std::nullopt;
    if (wanted == m_clip) return;
    m_clip = wanted;
    apply_clip();
}

// The clip of the current target: the part given, within the letterbox on the window.
void SdlBackend::apply_clip() {
    const bool window = drawing_on_window();
    if (!m_clip) {
        if (window) {
            const SDL_Rect view = view_rect();
            SDL_RenderSetClipRect(m_renderer, &view);
        } else {
            SDL_RenderSetClipRect(m_renderer, nullptr);
        }
        return;
    }
    SDL_Rect clip{m_clip->x1, m_clip->y1, m_clip->x2 - m_clip->x1, m_clip->y2 - m_clip->y1};
    if (window) {
        const SDL_Rect view = view_rect();
        SDL_IntersectRect(&clip, &view, &clip);
    }
    SDL_RenderSetClipRect(m_renderer, &clip);
}

// True when a copy reaches outside the current clip. SDL clips a scaled copy by rounding the part of the
// source it keeps, which moves what is left by a fraction of a pixel; such a copy is scaled whole first.
bool SdlBackend::crosses_clip(const SDL_FRect& dst) const {
    SDL_Rect clip;
    if (!SDL_RenderIsClipEnabled(m_renderer)) return false;
    SDL_RenderGetClipRect(m_renderer, &clip);
    return dst.x < clip.x || dst.y < clip.y || dst.x + dst.w > clip.x + clip.w || dst.y + dst.h > clip.y + clip.h;
}

// The part src of the texture scaled whole to width x height, at the top left of the texture returned. A
// known picture's copy is kept while it is drawn, so the parts of later frames copy from it.
SDL_Texture* SdlBackend::stretched(SDL_Texture* texture, const SDL_Rect* src, std::uint32_t format, int width,
                                   int height, Picture picture) {
    SDL_Texture* stretch = nullptr;
    if (picture.serial != 0) {
        StretchKey key{texture, picture.serial, picture.version, 0, 0, -1, -1, width, height};
        if (src) key = {texture, picture.serial, picture.version, src->x, src->y, src->w, src->h, width, height};
        auto [it, made] = m_stretched.try_emplace(key);
        it->second.used_us = now_us();
        if (!made) return it->second.texture.get();
        it->second.texture.reset(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
        stretch = it->second.texture.get();
        if (!stretch) m_stretched.erase(it);
    } else {
        stretch = stretch_texture(format, width, height);
    }
    if (!stretch) return nullptr;
    SDL_SetRenderTarget(m_renderer, stretch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(m_renderer, texture, src, &whole);
    SDL_SetRenderTarget(m_renderer, current_target());
    apply_clip();
    return stretch;
}

// A known picture turned by SDL's software renderer once, onto a square of its own, and kept for the draws
// that follow at the same angle (the parts of a frame, the frames of a resting window): each then costs a
// plain copy. SDL turns the copy from its box's whole pixels and blends the turned pixels as they are, so
// the square's pixels placed as SDL places them are those SDL would have drawn. For a sum alone the square
// holds the turned colours weighted by their alpha, added onto black without an alpha of its own (one
// turn; copying with SDL's transparent pixels kept costs a second turn and three blits), and is added as
// it is: the same sums, but for rounding once more when the copy is faded or tinted.
const SdlBackend::Turned* SdlBackend::turned_copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                                                  double angle, const SDL_FPoint& centre, int flip, Picture picture,
                                                  bool sum) {
    TurnKey key{texture, picture.serial, picture.version, -1, -1, -1, -1, static_cast<int>(dst.w),
                static_cast<int>(dst.h), angle, centre.x, centre.y, flip, sum};
    if (src) std::tie(key.src_x, key.src_y, key.src_w, key.src_h) = std::tie(src->x, src->y, src->w, src->h);
    const std::int64_t now = now_us();
    if (auto it = m_turned.find(key); it != m_turned.end()) {
        it->second.used_us = now;
        return &it->second;
    }
    // The box turned about the centre stays within the circle through its farthest corner.
    const double cx = centre.x, cy = centre.y, w = key.width, h = key.height;
    const double far = std::max({std::hypot(cx, cy), std::hypot(w - cx, cy), std::hypot(cx, h - cy), std::hypot(w - cx, h - cy)});
    Turned turned;
    turned.side = 2 * static_cast<int>(std::ceil(far)) + kTurnMargin;
    if (turned.side > kMaxSurfaceSide) return nullptr;
    turned.x = turned.side / 2 - static_cast<int>(centre.x);
    turned.y = turned.side / 2 - static_cast<int>(centre.y);
    turned.used_us = now;
    turned.texture.reset(
        SDL_CreateTexture(m_renderer, sum ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          turned.side, turned.side));
    if (!turned.texture) return nullptr;
    SDL_SetRenderTarget(m_renderer, turned.texture.get());
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(texture, sum ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FRect box{static_cast<float>(turned.x), static_cast<float>(turned.y), dst.w, dst.h};
    SDL_RenderCopyExF(m_renderer, texture, src, &box, angle, &centre, static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(m_renderer, current_target());
    apply_clip();
    // A turning picture leaves a copy a frame: only the latest few are kept.
    while (m_turned.size() >= kTurnedKept) {
        auto oldest = std::min_element(m_turned.begin(), m_turned.end(), [](const auto& a, const auto& b) {
            return a.second.used_us < b.second.used_us;
        });
        m_turned.erase(oldest);
    }
    return &m_turned.emplace(key, std::move(turned)).first->second;
}

// Kept scaled and turned copies not drawn for a second go, as idle art does.
void SdlBackend::evict_stretched() {
    const std::int64_t now = now_us();
    std::erase_if(m_stretched, [&](const auto& entry) { return now - entry.second.used_us >= kIdleArtUs; });
    std::erase_if(m_turned, [&](const auto& entry) { return now - entry.second.used_us >= kIdleArtUs; });
}

SDL_Texture* SdlBackend::stretch_texture(std::uint32_t format, int width, int height) {
    Stretch& s = m_stretch[format];
    s.used = true;
    if (s.texture && s.width >= width && s.height >= height) return s.texture.get();
    s.width = std::max(width, s.width);
    s.height = std::max(height, s.height);
    s.texture.reset(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, s.width, s.height));
    return s.texture.get();
}

void SdlBackend::fill_view(Colour colour, double alpha) {
    const SDL_Rect rect = view_rect();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, alpha8(alpha));
    SDL_RenderFillRect(m_renderer, &rect);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::begin_frame(Colour clear, bool whole) {
    ensure_room_texture();
    m_target = -1;
    m_clip.reset();
    m_present_parts.clear();
    m_partial = !whole;
    SDL_SetRenderTarget(m_renderer, current_target());
    if (m_room_canvas) {
        m_view = Letterbox{};
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (!whole) return;
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(m_renderer);
        return;
    }
    // Straight into the window: black bars, the room's clear colour inside the letterbox, and every
    // draw of the frame clipped to it.
    // The art follows the view's scale in follow_view, before the frame is planned.
    m_view = current_letterbox();
    if (whole) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    apply_clip();
    if (whole) fill_view(clear, 1);
}

void SdlBackend::end_frame() {
    m_clip.reset();
    if (m_room) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const Letterbox box = current_letterbox();
        const SDL_FRect dst{static_cast<float>(box.x), static_cast<float>(box.y),
                            static_cast<float>(m_room_w * box.scale), static_cast<float>(m_room_h * box.scale)};
        SDL_SetTextureBlendMode(m_room.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, m_room.get(), nullptr, &dst);
        SDL_RenderPresent(m_renderer);
    } else {
        SDL_SetRenderTarget(m_renderer, nullptr);
        if (m_partial && m_software) {
            // Only the parts that changed go to the window system.
            SDL_RenderFlush(m_renderer);
            std::vector<SDL_Rect> rects;
            for (const PixelRect& r : m_present_parts) rects.push_back({r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1});
            if (!rects.empty()) SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
        } else {
            SDL_RenderPresent(m_renderer);
        }
    }
    m_partial = false;
    if (std::exchange(m_audio_after_first_frame, false)) start_audio(true);
    // Decoding leaves the full-size sheets freed in the allocator's pools; they go back to the system.
    if (m_art_loaded) malloc_trim(0);
    m_art_loaded = false;
    // The scratch grows to the largest shape drawn (a full-window fade); once no frame needs it, it goes.
    if (!m_scratch_used) {
        m_scratch.reset();
        m_scratch_w = m_scratch_h = 0;
    }
    m_scratch_used = false;
    std::erase_if(m_stretch, [](const auto& entry) { return !entry.second.used; });
    for (auto& [format, stretch] : m_stretch) stretch.used = false;
    // The sheets of the picture this one replaces were on screen until now.
    const std::int64_t now = now_us();
    for (SpriteTexture& slot : m_sprites)
        if (slot.texture && slot.drawn_frame + 1 == m_frames) slot.drawn_us = now;
    ++m_frames;
    evict_runs();
    evict_idle_art();
    SDL_SetRenderTarget(m_renderer, current_target());
    apply_clip();
}

void SdlBackend::set_target(int surface) {
    m_target = surface_exists(surface) ? surface : -1;
    SDL_SetRenderTarget(m_renderer, current_target());
    m_clip.reset();
    apply_clip();
}

// SDL clears a whole target whatever its clip: a clipped clear is a fill of the clip.
void SdlBackend::clear_target(Colour colour, double alpha) {
    touch_target();
    if (m_clip) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, alpha8(alpha));
        const SDL_Rect rect{m_clip->x1, m_clip->y1, m_clip->x2 - m_clip->x1, m_clip->y2 - m_clip->y1};
        SDL_RenderFillRect(m_renderer, &rect);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    if (drawing_on_window()) {
        fill_view(colour, alpha);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, alpha8(alpha));
    SDL_RenderClear(m_renderer);
}

// The room's pixels, or the window's when the room is drawn at the window's resolution.
bool SdlBackend::read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (m_room_canvas) return read_surface(-1, rgba, width, height);
    output_size(width, height);
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    SDL_SetRenderTarget(m_renderer, nullptr);
    const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(m_renderer, current_target());
    return ok;
}

bool SdlBackend::read_surface(int surface, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_Texture* texture = m_room.get();
    width = m_room_w;
    height = m_room_h;
    if (surface >= 0) {
        auto it = m_surfaces.find(surface);
        if (it == m_surfaces.end()) return false;
        texture = it->second.texture.get();
        width = it->second.pixel_width;
        height = it->second.pixel_height;
    }
    if (!texture) return false;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    SDL_SetRenderTarget(m_renderer, texture);
    const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(m_renderer, current_target());
    return ok;
}

// ---- Surfaces ----------------------------------------------------------------------------------

int SdlBackend::surface_create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        m_log->line("surface_create: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return -1;
    }
    const double scale = m_room_canvas ? 1 : std::min(1.0, current_letterbox().scale);
    const int pixel_w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int pixel_h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixel_w, pixel_h));
    if (!texture) {
        m_log->line(std::string("surface_create: ") + SDL_GetError());
        return -1;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // A new surface starts fully transparent.
    SDL_SetRenderTarget(m_renderer, texture.get());
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    const int id = m_next_surface++;
    Surface made;
    made.texture = std::move(texture);
    made.width = width;
    made.height = height;
    made.scale = scale;
    made.pixel_width = pixel_w;
    made.pixel_height = pixel_h;
    made.serial = ++m_pictures;
    m_surfaces.emplace(id, std::move(made));
    SDL_SetRenderTarget(m_renderer, current_target());
    return id;
}

void SdlBackend::surface_free(int surface) {
    if (surface == m_target) set_target(-1);
    m_surfaces.erase(surface);
}

int SdlBackend::surface_width(int surface) const {
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? 0 : it->second.width;
}

int SdlBackend::surface_height(int surface) const {
    auto it = m_surfaces.find(surface);
    return it == m_surfaces.end() ? 0 : it->second.height;
}

void SdlBackend::lose_surfaces() {
    m_surfaces.clear();
    m_target = -1;
    if (m_renderer) SDL_SetRenderTarget(m_renderer, m_room.get());
}

void SdlBackend::drop_textures() {
    m_scratch.reset();
    m_stretch.clear();
    m_stretched.clear();
    m_turned.clear();
    m_runs.clear();
    m_sprites.clear();
    lose_surfaces();
    if (m_renderer) SDL_SetRenderTarget(m_renderer, nullptr);
    m_room.reset();
}

// ---- Drawing -----------------------------------------------------------------------------------

void SdlBackend::copy_quad(SDL_Texture* texture, const SDL_Rect* src, const Quad& room_quad, Colour colour,
                           double alpha, const DrawState& s, bool in_room_pixels, bool whole_frame, Picture picture) {
    // On the window, room pixels become window pixels: placed in the letterbox and scaled with it.
    Quad q = room_quad;
    if (in_room_pixels) {
        const Letterbox view = target_view();
        q.x = view.x + q.x * view.scale;
        q.y = view.y + q.y * view.scale;
        q.xscale *= view.scale;
        q.yscale *= view.scale;
    }
    const double ax = std::abs(q.xscale), ay = std::abs(q.yscale);
    if (!texture || ax == 0 || ay == 0 || q.src_w <= 0 || q.src_h <= 0) return;
    // A negative scale mirrors the part about its pivot: the pivot then sits at the far edge's distance.
    const double px = q.xscale < 0 ? q.src_w - q.pivot_x : q.pivot_x;
    const double py = q.yscale < 0 ? q.src_h - q.pivot_y : q.pivot_y;
    const double left = q.x - px * ax, top = q.y - py * ay, width = q.src_w * ax, height = q.src_h * ay;
    SDL_FRect dst = q.angle == 0 ? snapped(left, top, width, height)
                                 : SDL_FRect{static_cast<float>(left), static_cast<float>(top),
                                             static_cast<float>(width), static_cast<float>(height)};
    if (whole_frame && q.angle == 0 && src && std::abs(dst.w - src->w) <= 1 && std::abs(dst.h - src->h) <= 1) {
        dst.w = static_cast<float>(src->w);
        dst.h = static_cast<float>(src->h);
    }
    const SDL_FPoint centre{static_cast<float>(px * ax), static_cast<float>(py * ay)};
    const int flip = (q.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const BlendPlan plan = plan_for(s, m_custom_blend, static_cast<SDL_BlendMode>(m_colour_only_mode));
    if (q.angle == 0 && flip == 0) {
        int tw = 0, th = 0;
        std::uint32_t format = 0;
        SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
        const int sw = src ? src->w : tw, sh = src ? src->h : th;
        const bool scaled = static_cast<int>(dst.w) != sw || static_cast<int>(dst.h) != sh;
        if (scaled && m_software && crosses_clip(dst)) {
            // Scaled whole into a scratch of its drawn size, then copied pixel for pixel: the clip then cuts
            // exactly, and the pixels inside are those of the copy unclipped.
            const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
            SDL_Texture* stretch = stretched(texture, src, format, w, h, picture);
            if (stretch) {
                const SDL_Rect part{0, 0, w, h};
                SDL_SetTextureAlphaMod(stretch, alpha8(alpha));
                for (const BlendPass& pass : plan) {
                    const Colour c = pass.black ? c_black : colour;
                    SDL_SetTextureBlendMode(stretch, pass.mode);
                    SDL_SetTextureColorMod(stretch, c.r, c.g, c.b);
                    SDL_RenderCopyF(m_renderer, stretch, &part, &dst);
                }
                return;
            }
        }
    }
    if (q.angle != 0 && m_software && picture.serial != 0 &&
        std::all_of(plan.begin(), plan.end(), [](const BlendPass& p) {
            return p.mode == SDL_BLENDMODE_BLEND || p.mode == SDL_BLENDMODE_ADD;
        })) {
        const bool sum = std::all_of(plan.begin(), plan.end(), [](const BlendPass& p) { return p.mode == SDL_BLENDMODE_ADD; });
        if (const Turned* turned = turned_copy(texture, src, dst, -q.angle, centre, flip, picture, sum)) {
            // Where SDL would have put it: it places a turned copy from its box's whole pixels.
            const SDL_Rect at{static_cast<int>(dst.x) - turned->x, static_cast<int>(dst.y) - turned->y, turned->side,
                              turned->side};
            SDL_SetTextureAlphaMod(turned->texture.get(), alpha8(alpha));
            for (const BlendPass& pass : plan) {
                const Colour c = pass.black ? c_black : colour;
                SDL_SetTextureBlendMode(turned->texture.get(), pass.mode);
                SDL_SetTextureColorMod(turned->texture.get(), c.r, c.g, c.b);
                SDL_RenderCopy(m_renderer, turned->texture.get(), nullptr, &at);
            }
            return;
        }
    }
    SDL_SetTextureAlphaMod(texture, alpha8(alpha));
    for (const BlendPass& pass : plan) {
        const Colour c = pass.black ? c_black : colour;
        SDL_SetTextureBlendMode(texture, pass.mode);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        if (q.angle == 0 && flip == 0) {
            SDL_RenderCopyF(m_renderer, texture, src, &dst);
        } else {
            // Angles are counter-clockwise here and clockwise in SDL.
            SDL_RenderCopyExF(m_renderer, texture, src, &dst, -q.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        }
    }
}

// A surface drawn into changes its picture (its copy in memory, if any, is then out of date).
void SdlBackend::touch_target() {
    if (auto it = m_surfaces.find(m_target); it != m_surfaces.end()) ++it->second.version;
}

// The sum SDL's software renderer makes for an additive copy, done on a copy of the target's part in memory:
// the source's colour weighted by its alpha (below 255, rounded down) added to the target's, up to 255,
// the target's alpha kept. The source is read, and weighted, once for as long as its picture stays the same.
bool SdlBackend::add_in_memory(Surface& source, const SDL_Rect& src, const SDL_FRect& dst) {
    auto target = m_surfaces.find(m_target);
    if (target == m_surfaces.end()) return false;
    SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    SDL_Rect bounds{0, 0, target->second.pixel_width, target->second.pixel_height};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &bounds);
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    if (source.copied_version != source.version) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(source.pixel_width) * source.pixel_height);
        SDL_SetRenderTarget(m_renderer, source.texture.get());
        const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                               source.pixel_width * 4) == 0;
        SDL_SetRenderTarget(m_renderer, current_target());
        apply_clip();
        if (!read) return false;
        source.added.resize(pixels.size());
        // v * a / 255 rounded down, as (x + 1 + x / 256) / 256 gives it exactly for x = v * a; at a = 255 it is v.
        const auto weighted = [](std::uint32_t v, std::uint32_t a) {
            const std::uint32_t x = v * a;
            return (x + 1 + (x >> 8)) >> 8;
        };
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = pixels[i], a = p >> 24;
            source.added[i] = weighted(p & 0xFF, a) | weighted((p >> 8) & 0xFF, a) << 8 | weighted((p >> 16) & 0xFF, a) << 16;
        }
        source.copied_version = source.version;
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), area.w * 4) != 0) return false;
    const int from_x = src.x + area.x - static_cast<int>(dst.x), from_y = src.y + area.y - static_cast<int>(dst.y);
    const std::size_t row_bytes = static_cast<std::size_t>(area.w) * 4;
    for (int y = 0; y < area.h; ++y) {
        const std::uint8_t* __restrict in = reinterpret_cast<const std::uint8_t*>(
            &source.added[static_cast<std::size_t>(from_y + y) * source.pixel_width + from_x]);
        std::uint8_t* __restrict row = &out[static_cast<std::size_t>(y) * row_bytes];
        // Byte by byte, saturating (a sum that wraps is below either part); the alpha bytes add 0.
        for (std::size_t i = 0; i < row_bytes; ++i) {
            const auto sum = static_cast<std::uint8_t>(row[i] + in[i]);
            row[i] = sum < row[i] ? 255 : sum;
        }
    }
    return SDL_UpdateTexture(target->second.texture.get(), &area, out.data(), area.w * 4) == 0;
}

// ---- Art ---------------------------------------------------------------------------------------

namespace {
// The view's scale changes the art's size only once it has held this many frames (a window being resized
// draws its old art scaled meanwhile), and only by more than this share.
constexpr int kArtScaleSettleFrames = 15;
constexpr double kArtScaleTolerance = 0.01;
} // namespace

// A sheet's cells at the size they are drawn at: the view's scale times the scale the sprite is drawn at
// (1 unless told otherwise), never larger than the art.
ArtRequest SdlBackend::art_request(int sprite, const SpriteInfo& info) const {
    ArtRequest r{info.file, static_cast<int>(info.width), static_cast<int>(info.height)};
    if (m_room_canvas || info.width <= 0 || info.height <= 0) return r;
    const auto hint = m_drawn_scale.find(sprite);
    const double scale = m_art_scale * (hint == m_drawn_scale.end() ? 1.0 : hint->second);
    if (scale >= 1) return r;
    r.cell_w = std::max(1, static_cast<int>(std::lround(info.width * scale)));
    r.cell_h = std::max(1, static_cast<int>(std::lround(info.height * scale)));
    return r;
}

void SdlBackend::set_drawn_scale(int sprite, double scale) {
    if (scale <= 0) return;
    auto it = m_drawn_scale.find(sprite);
    if (it != m_drawn_scale.end() && std::abs(it->second - scale) <= kArtScaleTolerance * scale) return;
    m_drawn_scale[sprite] = scale;
    if (sprite < static_cast<int>(m_sprites.size())) {
        m_art_resized = m_art_resized || m_sprites[sprite].texture != nullptr;
        m_sprites[sprite] = SpriteTexture{};
    }
}

// The sheets a frame needs and has not loaded yet are decoded side by side, so the frame waits for the
// slowest one instead of all of them in turn.
void SdlBackend::prepare_sprites(const std::vector<int>& sprites) {
    if (!m_assets) return;
    if (!m_room_canvas) {
        m_view = current_letterbox();
        if (m_art_scale == 0) follow_view_scale();
    }
    // The frame's list names every sheet of its picture, drawn whole or only in its changed parts.
    const std::int64_t now = now_us();
    for (int sprite : sprites) {
        if (sprite < 0 || sprite >= static_cast<int>(m_sprites.size())) continue;
        m_sprites[sprite].drawn_frame = m_frames;
        m_sprites[sprite].drawn_us = now;
    }
    for (int sprite : sprites) {
        const SpriteInfo* info = m_assets->sprite(sprite);
        const bool loaded = sprite < static_cast<int>(m_sprites.size()) && m_sprites[sprite].tried;
        if (!info || loaded || info->file.empty()) continue;
        m_decoder.start(art_request(sprite, *info));
    }
}

bool SdlBackend::sprite_loaded(int sprite) const {
    return sprite >= 0 && sprite < static_cast<int>(m_sprites.size()) && m_sprites[sprite].texture != nullptr;
}

// Only what is on screen stays loaded: a large sheet that the picture on screen does not use and that has
// been off screen for a second is let go (the deck or background of a theme no longer chosen, the themes
// window's tiles once it has closed); the next frame that draws it loads it again.
void SdlBackend::evict_idle_art() {
    m_art_checked_us = now_us();
    evict_stretched();
    for (SpriteTexture& slot : m_sprites) {
        if (!slot.texture || slot.texels < kIdleArtTexels) continue;
        const bool on_screen = slot.drawn_frame + 1 >= m_frames;
        if (on_screen || m_art_checked_us - slot.drawn_us < kIdleArtUs) continue;
        slot.texture.reset();
        slot.tried = false;
    }
}

bool SdlBackend::follow_view() {
    if (!m_room_canvas) {
        m_view = current_letterbox();
        follow_view_scale();
    }
    return std::exchange(m_art_resized, false);
}

// A window grown or shrunk gets its art again at the size it is now drawn, once its size has settled.
void SdlBackend::follow_view_scale() {
    if (m_room_canvas) return;
    const double scale = std::min(1.0, m_view.scale);
    if (std::abs(scale - m_art_scale) <= kArtScaleTolerance * scale) {
        m_art_settling = 0;
        return;
    }
    if (m_art_scale > 0 && ++m_art_settling < kArtScaleSettleFrames) return;
    m_art_settling = 0;
    m_art_scale = scale;
    m_art_resized = m_art_resized || std::any_of(m_sprites.begin(), m_sprites.end(), [](const SpriteTexture& t) { return t.texture != nullptr; });
    m_sprites.clear();
}

SdlBackend::SpriteTexture* SdlBackend::sprite_texture(int sprite) {
    const SpriteInfo* info = m_assets ? m_assets->sprite(sprite) : nullptr;
    if (!info) return nullptr;
    if (static_cast<int>(m_sprites.size()) <= sprite) m_sprites.resize(sprite + 1);
    SpriteTexture& slot = m_sprites[sprite];
    if (slot.tried) return slot.texture ? &slot : nullptr;
    slot.tried = true;
    const ArtRequest request = art_request(sprite, *info);
    SDL_Surface* image = m_decoder.take(request);
    if (!image) image = m_decoder.decode_now(request);
    if (!image) {
        m_log->line("sprite " + info->name + ": cannot load " + info->file + ": " + SDL_GetError());
        return nullptr;
    }
    slot.texture.reset(SDL_CreateTextureFromSurface(m_renderer, image));
    slot.serial = ++m_pictures;
    slot.xscale = request.shrinks() ? static_cast<double>(request.cell_w) / request.cell_width : 1;
    slot.yscale = request.shrinks() ? static_cast<double>(request.cell_h) / request.cell_height : 1;
    slot.texels = static_cast<long>(image->w) * image->h;
    slot.drawn_frame = m_frames;
    slot.drawn_us = now_us();
    m_art_loaded = true;
    SDL_FreeSurface(image);
    if (!slot.texture) return nullptr;
    SDL_SetTextureScaleMode(slot.texture.get(), SDL_ScaleModeLinear);
    return &slot;
}

// Parts and pivots are in sheet pixels; the texture may hold the sheet at a fraction of its size.
void SdlBackend::draw_sprite(const SpriteDraw& d, const DrawState& s) {
    SpriteTexture* texture = sprite_texture(d.sprite);
    if (!texture) return;
    touch_target();
    texture->drawn_frame = m_frames;
    const SpriteInfo& info = *m_assets->sprite(d.sprite);
    const int columns = std::max(1, info.columns);
    double sx = d.src_x, sy = d.src_y, sw = d.src_w, sh = d.src_h;
    Quad q{0, 0, d.x, d.y, d.pivot_x, d.pivot_y, d.xscale, d.yscale, d.angle};
    clip_source(sx, sy, sw, sh, q.pivot_x, q.pivot_y, info.width, info.height);
    if (sw <= 0 || sh <= 0) return;
    const double fx = texture->xscale, fy = texture->yscale;
    const SDL_Rect src = to_rect(((d.frame % columns) * info.width + sx) * fx, ((d.frame / columns) * info.height + sy) * fy,
                                 sw * fx, sh * fy);
    if (src.w <= 0 || src.h <= 0) return;
    // Drawn at the part's own size, not its rounded texture box, so neighbouring parts still share edges.
    q.src_w = sw * fx;
    q.src_h = sh * fy;
    q.pivot_x *= fx;
    q.pivot_y *= fy;
    q.xscale /= fx;
    q.yscale /= fy;
    // A whole frame is art shrunk to the size it is drawn at: within a pixel of it, it is copied pixel
    // for pixel (a part of sliced art keeps its exact box, so that the parts meet).
    const bool whole = sx == 0 && sy == 0 && sw == info.width && sh == info.height;
    copy_quad(texture->texture.get(), &src, q, d.colour, d.alpha, s, true, whole, Picture{texture->serial, 0});
}

void SdlBackend::draw_surface(const SurfaceDraw& d, const DrawState& s) {
    auto it = m_surfaces.find(d.surface);
    if (it == m_surfaces.end()) return;
    if (d.surface == m_target) {
        m_log->line("draw_surface: surface " + std::to_string(d.surface) + " is the current target");
        return;
    }
    Surface& surface = it->second;
    touch_target();
    double sx = d.src_x, sy = d.src_y;
    double sw = d.src_w < 0 ? surface.width : d.src_w;
    double sh = d.src_h < 0 ? surface.height : d.src_h;
    Quad q{0, 0, d.x, d.y, 0, 0, d.xscale, d.yscale, d.angle};
    clip_source(sx, sy, sw, sh, q.pivot_x, q.pivot_y, surface.width, surface.height);
    if (sw <= 0 || sh <= 0) return;
    const double f = surface.scale;
    const SDL_Rect src = to_rect(sx * f, sy * f, sw * f, sh * f);
    if (src.w <= 0 || src.h <= 0) return;
    q.src_w = src.w;
    q.src_h = src.h;
    q.pivot_x *= f;
    q.pivot_y *= f;
    q.xscale /= f;
    q.yscale /= f;
    // SDL's software renderer adds one picture to another pixel by pixel in general code; a plain sum of
    // one surface onto another, unscaled, is done in memory with the very same sums.
    if (m_software && m_target >= 0 && s.blend == BlendMode::add && !s.opaque && d.angle == 0 && d.alpha >= 1 &&
        d.colour == c_white && d.xscale == 1 && d.yscale == 1) {
        const Letterbox view = target_view();
        const SDL_FRect dst = snapped(view.x + q.x * view.scale, view.y + q.y * view.scale, src.w * q.xscale * view.scale,
                                      src.h * q.yscale * view.scale);
        if (static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h && add_in_memory(surface, src, dst)) return;
    }
    copy_quad(surface.texture.get(), &src, q, d.colour, d.alpha, s, true, false, Picture{surface.serial, surface.version});
}

void SdlBackend::draw_triangles(const std::vector<Vertex>& room_triangles, const DrawState& s) {
    if (room_triangles.size() < 3) return;
    touch_target();
    const Letterbox view = target_view();
    std::vector<Vertex> placed;
    if (view.scale != 1 || view.x != 0 || view.y != 0) {
        placed = room_triangles;
        for (Vertex& v : placed) {
            v.x = static_cast<float>(view.x + v.x * view.scale);
            v.y = static_cast<float>(view.y + v.y * view.scale);
        }
    }
    const std::vector<Vertex>& triangles = placed.empty() ? room_triangles : placed;
    const BlendPlan plan = plan_for(s, m_custom_blend, static_cast<SDL_BlendMode>(m_colour_only_mode));
    if (!m_geometry_blends && (plan.count > 1 || plan.passes[0].mode != SDL_BLENDMODE_BLEND)) {
        draw_triangles_through_scratch(triangles, s);
        return;
    }
    std::vector<SDL_Vertex> vertices(triangles.size() / 3 * 3);
    for (const BlendPass& pass : plan) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = triangles[i];
            const Colour c = pass.black ? c_black : v.colour;
            vertices[i] = SDL_Vertex{{v.x, v.y}, {c.r, c.g, c.b, alpha8(v.alpha)}, {0, 0}};
        }
        SDL_SetRenderDrawBlendMode(m_renderer, pass.mode);
        SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Where geometry always blends normally (the software renderer), the triangles are drawn opaque onto a
// transparent scratch texture, which is then copied like a sprite: texture copies honour every blend mode.
// The shape's alpha is its first vertex's (shapes are drawn in one alpha). The vertices are in the
// target's own pixels.
void SdlBackend::draw_triangles_through_scratch(const std::vector<Vertex>& triangles, const DrawState& s) {
    int target_w = m_room_w, target_h = m_room_h;
    if (auto it = m_surfaces.find(m_target); it != m_surfaces.end()) {
        target_w = it->second.pixel_width;
        target_h = it->second.pixel_height;
    } else if (drawing_on_window()) {
        output_size(target_w, target_h);
    }
    float x0 = triangles[0].x, y0 = triangles[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : triangles) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    const int left = std::max(0, static_cast<int>(std::floor(x0))), top = std::max(0, static_cast<int>(std::floor(y0)));
    const int w = std::min(target_w, static_cast<int>(std::ceil(x1))) - left;
    const int h = std::min(target_h, static_cast<int>(std::ceil(y1))) - top;
    SDL_Texture* scratch = scratch_texture(w, h);
    if (w <= 0 || h <= 0 || !scratch) return;
    std::vector<SDL_Vertex> vertices(triangles.size() / 3 * 3);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = triangles[i];
        vertices[i] = SDL_Vertex{{v.x - left, v.y - top}, {v.colour.r, v.colour.g, v.colour.b, 255}, {0, 0}};
    }
    SDL_SetRenderTarget(m_renderer, scratch);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    SDL_SetRenderTarget(m_renderer, current_target());
    const SDL_Rect src{0, 0, w, h};
    const Quad q{static_cast<double>(w), static_cast<double>(h), static_cast<double>(left), static_cast<double>(top)};
    copy_quad(scratch, &src, q, c_white, triangles[0].alpha, s, false);
}

SDL_Texture* SdlBackend::scratch_texture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    m_scratch_used = true;
    if (m_scratch && m_scratch_w >= width && m_scratch_h >= height) return m_scratch.get();
    m_scratch_w = std::max(width, m_scratch_w);
    m_scratch_h = std::max(height, m_scratch_h);
    m_scratch.reset(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_scratch_w, m_scratch_h));
    return m_scratch.get();
}

// Some renderers draw a rectangle given as two triangles with normal blending whatever mode is set (the
// software renderer turns such geometry into a rectangle fill): draw one additively over a
// half-transparent texel and see whether the texel's alpha survived.
void SdlBackend::detect_geometry_blend() {
    TexturePtr probe(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2, 2));
    if (!probe) return;
    SDL_SetRenderTarget(m_renderer, probe.get());
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 255, 128);
    SDL_RenderClear(m_renderer);
    const SDL_Color red{255, 0, 0, 128};
    const SDL_Vertex v[6] = {{{0, 0}, red, {0, 0}}, {{2, 0}, red, {0, 0}}, {{2, 2}, red, {0, 0}},
                             {{0, 0}, red, {0, 0}}, {{2, 2}, red, {0, 0}}, {{0, 2}, red, {0, 0}}};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(m_renderer, nullptr, v, 6, nullptr, 0);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    std::uint8_t pixel[16] = {};
    SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixel, 8);
    m_geometry_blends = pixel[3] == 128;
    SDL_SetRenderTarget(m_renderer, nullptr);
}

SdlBackend::CachedRun* SdlBackend::run_texture(int face, const std::string& utf8) {
    const std::string key = std::to_string(face) + '\x1f' + utf8;
    auto it = m_runs.find(key);
    if (it == m_runs.end()) {
        TTF_Font* font = m_text->impl()->face_font(face);
        if (!font) return nullptr;
        SDL_Surface* image = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!image) return nullptr; // nothing to draw (blank run)
        CachedRun run{TexturePtr(SDL_CreateTextureFromSurface(m_renderer, image)), image->w, image->h};
        SDL_FreeSurface(image);
        if (!run.texture) return nullptr;
        SDL_SetTextureScaleMode(run.texture.get(), SDL_ScaleModeLinear);
        it = m_runs.emplace(key, std::move(run)).first;
    }
    it->second.last_used = m_frames;
    return &it->second;
}

void SdlBackend::evict_runs() {
    if (m_frames % kRunEvictEvery != 0 && m_runs.size() < kMaxCachedRuns) return;
    const std::uint64_t keep_from =
        m_runs.size() >= kMaxCachedRuns ? m_frames : m_frames - std::min(m_frames, kRunKeepFrames);
    std::erase_if(m_runs, [&](const auto& entry) { return entry.second.last_used < keep_from; });
}

void SdlBackend::draw_text(const TextDraw& d, const DrawState& s) {
    if (!m_text || d.text.empty()) return;
    touch_target();
    const LineLayout& line = m_text->impl()->layout(d.font, d.text);
    for (const TextRun& run : line.runs) {
        if (run.face < 0) continue;
        CachedRun* cached = run_texture(run.face, run.utf8);
        if (!cached) continue;
        // Each run is placed by the anchor, so scaling and turning act on the whole line together.
        const Quad q{static_cast<double>(cached->width),
                     static_cast<double>(cached->height),
                     d.x,
                     d.y,
                     -(d.offset_x + run.x),
                     -(d.offset_y + run.top),
                     d.xscale,
                     d.yscale,
                     d.angle};
        copy_quad(cached->texture.get(), nullptr, q, d.colour, d.alpha, s);
    }
}

// ---- Sound -------------------------------------------------------------------------------------

// Without a sound card ALSA prints a dozen lines of its own on stderr; its error handler is set to one
// that says nothing (the library is loaded here first, so SDL finds it loaded), and the missing device
// is told in one line of ours.
namespace {
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void* quiet_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return nullptr;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quiet_alsa_error);
    return alsa;
}
} // namespace

// Opening the device can take a tenth of a second (longer when it fails), so a visible window opens it
// beside the frames after its first; sounds asked for meanwhile are not played. Hidden windows (tests,
// screenshots) open it before they go on.
void SdlBackend::start_audio(bool beside) {
    m_alsa = quiet_alsa();
    auto open = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_audio_problem = SDL_GetError();
        } else if (!m_mixer->open()) {
            m_audio_problem = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else if (m_mixer->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            m_audio_problem = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            m_mixer->allocate_channels(kMixChannels);
            m_audio_opened = true;
        }
        m_audio_settled = true;
    };
    if (beside) {
        m_audio_thread = std::thread(open);
    } else {
        open();
    }
    settle_audio();
}

// Once the device is open or has failed: joins the opening thread and tells a failure once.
bool SdlBackend::settle_audio() {
    if (m_audio || m_audio_done) return m_audio;
    if (!m_audio_settled) return false;
    if (m_audio_thread.joinable()) m_audio_thread.join();
    m_audio_done = true;
    m_audio = m_audio_opened;
    if (!m_audio) m_log->notice("klondike: no sound device, the game plays without sound (" + m_audio_problem + ")");
    return m_audio;
}

void SdlBackend::close_audio() {
    if (m_audio_thread.joinable()) m_audio_thread.join();
    if (m_audio_opened) {
        m_mixer->halt_channel(-1);
        m_chunks.clear();
        m_mixer->close_audio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_audio = m_audio_opened = false;
    if (m_alsa) dlclose(m_alsa);
    m_alsa = nullptr;
}

// A sound's samples are loaded at its first play.
Mix_Chunk* SdlBackend::chunk(int sound) {
    const SoundInfo* info = m_assets ? m_assets->sound(sound) : nullptr;
    if (!info) return nullptr;
    if (static_cast<int>(m_chunks.size()) <= sound) m_chunks.resize(sound + 1);
    ChunkSlot& slot = m_chunks[sound];
    if (!slot.tried) {
        slot.tried = true;
        slot.chunk = ChunkPtr(m_mixer->load_wav_rw(SDL_RWFromFile(info->file.c_str(), "rb"), 1),
                              ChunkDeleter{m_mixer->free_chunk});
        if (!slot.chunk) m_log->line("sound: cannot load " + info->file + ": " + SDL_GetError());
    }
    return slot.chunk.get();
}

void SdlBackend::sound_play(int sound) {
    if (!settle_audio()) return;
    if (Mix_Chunk* samples = chunk(sound)) m_mixer->play_channel_timed(-1, samples, 0, -1);
}

void SdlBackend::sound_stop_all() {
    if (m_audio) m_mixer->halt_channel(-1);
}

bool SdlBackend::sound_any_playing() const { return m_audio && m_mixer->playing(-1) > 0; }

// ---- Platform services -------------------------------------------------------------------------

void SdlBackend::vibrate(int milliseconds) {
    if (m_log->enabled()) m_log->line("vibrate " + std::to_string(milliseconds) + " ms");
}

// The URL goes to xdg-open as one argument, never through a shell. What the opener prints is its own, not
// the game's: it reaches the terminal only with the debug log on it. The game goes on at once; the opener
// is reaped at a later poll, and an opener that failed is told in one line.
void SdlBackend::open_url(const std::string& url) {
    if (!safe_url(url)) {
        m_log->line("open_url: refused \"" + url + "\"");
        return;
    }
    const std::string opener = find_in_path("xdg-open");
    if (opener.empty()) {
        m_log->notice("klondike: cannot open " + url + ": xdg-open is not installed");
        return;
    }
    m_log->line("open_url " + url);
    const bool show_output = m_log->enabled() && m_log->echoes();
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        m_log->notice("klondike: cannot open " + url + ": no process for xdg-open");
        return;
    }
    if (child == 0) {
        if (!show_output) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
        }
        execv(opener.c_str(), argv);
        _exit(127);
    }
    m_url_openers.push_back({child, url});
}

void SdlBackend::reap_url_openers() {
    for (auto it = m_url_openers.begin(); it != m_url_openers.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const std::string why = WIFEXITED(status) ? "xdg-open failed with status " + std::to_string(WEXITSTATUS(status))
                                                      : std::string("xdg-open stopped");
            m_log->notice("klondike: cannot open " + it->url + ": " + why);
        }
        it = m_url_openers.erase(it);
    }
}

void SdlBackend::message_box(const std::string& title, const std::string& text) {
    if (m_headless ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), m_window) != 0) {
        m_log->line("message box: " + title + ": " + text);
    }
}

// The game's display is its window, as an app's window is a phone's display.
int SdlBackend::display_width() const {
    if (m_display_w > 0) return m_display_w;
    int w = 0, h = 0;
    output_size(w, h);
    return w > 0 ? w : m_room_w;
}

int SdlBackend::display_height() const {
    if (m_display_h > 0) return m_display_h;
    int w = 0, h = 0;
    output_size(w, h);
    return h > 0 ? h : m_room_h;
}

} // namespace kl
