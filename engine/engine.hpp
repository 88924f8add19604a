#pragma once
// The 2D engine the game runs in: instances with events, rooms, the fixed-speed frame, input, drawing,
// sound, curves, dates and the platform's small services. Only engine/ talks to SDL.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "engine/curves.hpp"
#include "engine/damage.hpp"
#include "engine/draw_list.hpp"
#include "engine/frame_period.hpp"
#include "engine/graphics.hpp"
#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/instance.hpp"
#include "engine/text.hpp"

namespace kl {

class Runtime;

using RoomId = int;
inline constexpr RoomId kNoRoom = -1;

// Delivered between frames to one instance (target) or to every instance (target none).
struct AsyncEvent {
    std::string type;
    nlohmann::json data;
    InstanceId target = kNoInstance;
};

class Engine {
public:
    static constexpr int kGameSpeed = kl::kGameSpeed;

    Engine(Runtime& rt, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads the asset table, curves and fonts. Missing pieces are logged; the engine still runs.
    void load_assets(const std::string& asset_dir);

    Runtime& rt() { return m_rt; }
    Backend& backend() { return *m_backend; }
    Graphics& gfx() { return *m_gfx; }
    Input& input() { return m_input; }
    const CurveTable& curves() const { return m_curves; }
    CurveTable& curves() { return m_curves; }
    AssetTable& assets() { return m_assets; }
    TextSystem& text() { return m_text; }

    // ---- Instances -------------------------------------------------------------------------------
    // Creates an instance of T at (x, y) with a depth, runs its create event and returns its handle.
    template <class T, class... Args>
    Handle<T> create(double x, double y, int depth, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->x = x;
        raw->y = y;
        raw->depth = depth;
        adopt(std::move(owned));
        const InstanceId id = raw->id();
        raw->on_create();
        return Handle<T>{id};
    }

    // The live instance behind a handle, or nullptr when it is gone or of another kind.
    // The pointer is for the moment only: never keep it past the current event.
    template <class T>
    T* get(Handle<T> h) const { return dynamic_cast<T*>(find_live(h.id)); }
    template <class T>
    T* get(InstanceId id) const { return dynamic_cast<T*>(find_live(id)); }
    Instance* get_instance(InstanceId id) const { return find_live(id); }
    // The scale and the point about which the instance is drawn and sees the pointer (its view owner's, or
    // its own).
    ViewFit view_fit_of(const Instance& inst) const;

    bool exists(InstanceId id) const { return find_live(id) != nullptr; }
    template <class T>
    bool exists(Handle<T> h) const { return get(h) != nullptr; }

    // Kind queries include child types.
    template <class T>
    bool any() const { return first<T>() != nullptr; }
    template <class T>
    int count() const {
        int n = 0;
        for (const auto& [id, inst] : m_instances)
            if (inst->alive() && dynamic_cast<T*>(inst.get())) ++n;
        return n;
    }
    // The first live instance of T in creation order. The answer is kept until an instance is made or
    // destroyed, so the many "is there a ..." questions of a step cost a look-up, not a scan.
    template <class T>
    T* first() const {
        FirstMemo& memo = m_first_memo[std::type_index(typeid(T))];
        if (memo.generation != m_generation) {
            memo.generation = m_generation;
            memo.instance = nullptr;
            for (const auto& [id, inst] : m_instances)
                if (inst->alive() && dynamic_cast<T*>(inst.get())) {
                    memo.instance = inst.get();
                    break;
                }
        }
        return memo.instance ? dynamic_cast<T*>(memo.instance) : nullptr;
    }
    template <class T>
    Handle<T> first_handle() const {
        T* t = first<T>();
        return t ? Handle<T>{t->id()} : Handle<T>{};
    }
    // Calls fn for every live instance of T in creation order; instances destroyed meanwhile are skipped.
    // Without one (the usual answer of a step's questions) it costs the kept look-up of first.
    template <class T, class Fn>
    void for_each(Fn&& fn) {
        if (!first<T>()) return;
        for (InstanceId id : live_ids())
            if (auto* t = get<T>(id)) fn(*t);
    }
    template <class T>
    std::vector<Handle<T>> all() const {
        std::vector<Handle<T>> out;
        for (const auto& [id, inst] : m_instances)
            if (inst->alive() && dynamic_cast<T*>(inst.get())) out.push_back(Handle<T>{id});
        return out;
    }

    // Runs the destroy event; from then on every query sees the instance as gone.
    void destroy(InstanceId id);
    template <class T>
    void destroy(Handle<T> h) { destroy(h.id); }
    template <class T>
    void destroy_all() {
        for (InstanceId id : live_ids())
            if (get<T>(id)) destroy(id);
    }
    int instance_count() const;

    // ---- Rooms -------------------------------------------------------------------------------
    void set_room_creation(RoomId room, std::function<void()> creation);
    void set_room_size(RoomId room, double width, double height);
    // The change happens at the end of the frame (or at once when no frame runs yet).
    void room_goto(RoomId room);
    RoomId room() const { return m_room; }
    double room_width() const { return m_room_width; }
    double room_height() const { return m_room_height; }
    void set_background(int sprite, double x, double y, double xscale, double yscale);
    void set_clear_colour(Colour c) { m_clear = c; }

    // ---- The frame ---------------------------------------------------------------------------
    // Runs one step: input, async events, step events (creation order, those marked step_first before the
    // rest), draw (depth order), room change.
    void run_frame(bool draw = true);
    std::uint64_t frame_number() const { return m_frame; }
    // Frames whose picture reached the backend (a frame showing the same as the last is not drawn).
    std::uint64_t presented_frames() const { return m_presented_frames; }
    // On a backend that keeps its pictures, a frame draws again only what changed (on unless turned off,
    // to compare the two).
    void set_partial_redraw(bool on) { m_partial_redraw = on; }
    // Pixels of the application surface the last presented frame drew again; -1 when it drew them all.
    std::int64_t redrawn_pixels() const { return m_redrawn_pixels; }
    // Steps since the pointer or a key was last used (pressed, held or released).
    std::uint64_t steps_since_input() const { return m_frame - m_last_input_frame; }
    // True while run_frame runs; the end hook runs once at the end of every frame (the save file
    // commits the frame's writes there).
    bool frame_running() const { return m_frame_running; }
    void set_frame_end_hook(std::function<void()> hook) { m_frame_end_hook = std::move(hook); }
    bool quit_requested() const { return m_quit; }
    void request_quit() { m_quit = true; }
    // The program throws this runtime away after the frame and starts the game afresh from its start
    // room, in the same process and window.
    void request_restart() { m_restart = true; }
    bool restart_requested() const { return m_restart; }
    // For a restart: the backend (window, renderer, sound) without this engine's surfaces and sounds.
    // The engine is left without instances and must be destroyed next.
    std::unique_ptr<Backend> hand_over_backend();
    // Frame delta in microseconds, clamped to 0 .. two frame periods.
    std::int64_t delta_us() const { return m_delta_us; }
    // Paces the real program at the game speed.
    void wait_for_next_frame();

    // ---- Sound, vibration and the platform ------------------------------------------------------
    int sound_index(const std::string& name) const { return m_assets.sound_index(name); }
    void play_sound(int sound);
    void stop_all_sounds();
    void vibrate(int milliseconds) { m_backend->vibrate(milliseconds); }
    void open_url(const std::string& url) { m_backend->open_url(url); }
    void message_box(const std::string& title, const std::string& text) { m_backend->message_box(title, text); }
    // The desktop's stand-in for turning a phone: the window swaps its sides.
    void turn_display() { m_backend->turn_display(); }
    int display_width() const { return m_backend->display_width(); }
    int display_height() const { return m_backend->display_height(); }

    // Dates as the platform's date-time number: days since 30 December 1899 and a fraction of a day.
    double datetime_now_local() const;
    double datetime_now_utc() const;
    void set_datetime_override(std::optional<double> local_now) { m_datetime_override = local_now; }

    // ---- Asynchronous events -------------------------------------------------------------------
    void post_async(AsyncEvent event) { m_async.push_back(std::move(event)); }

private:
    void adopt(std::unique_ptr<Instance> inst);
    Instance* find_live(InstanceId id) const;
    std::vector<InstanceId> live_ids() const;
    void deliver_async();
    void run_steps();
    void run_draws();
    void replay_parts(const DrawList& list, const ListLayout& layout, const RedrawPlan& plan);
    void change_room();
    void report_presented_frame(std::int64_t frame_us);
    static std::int64_t steady_now_us();

    Runtime& m_rt;
    std::unique_ptr<Backend> m_backend;
    AssetTable m_assets;
    CurveTable m_curves;
    TextSystem m_text;
    std::unique_ptr<Graphics> m_gfx;
    Input m_input;

    std::map<InstanceId, std::unique_ptr<Instance>> m_instances; // ordered by creation
    // Counts every creation and destruction; first<T>() keeps its answers for one count.
    std::uint64_t m_generation = 1;
    struct FirstMemo {
        std::uint64_t generation = 0;
        Instance* instance = nullptr;
    };
    mutable std::unordered_map<std::type_index, FirstMemo> m_first_memo;
    std::vector<std::unique_ptr<Instance>> m_graveyard;          // freed at the end of the frame
    InstanceId m_next_id = 1;

    struct RoomInfo {
        std::function<void()> creation;
        double width = 1536, height = 1920;
    };
    std::map<RoomId, RoomInfo> m_rooms;
    RoomId m_room = kNoRoom;
    std::optional<RoomId> m_pending_room;
    double m_room_width = 1536, m_room_height = 1920;
    bool m_in_frame = false;
    bool m_frame_running = false;
    std::function<void()> m_frame_end_hook;

    struct Background {
        int sprite = -1;
        double x = 0, y = 0, xscale = 1, yscale = 1;
    } m_background;
    Colour m_clear = make_colour_rgb(20, 80, 40);

    std::uint64_t m_frame = 0;
    std::uint64_t m_presented_frames = 0;
    std::uint64_t m_last_input_frame = 0;
    std::optional<DrawList> m_presented; // the last frame's drawing that reached the backend
    ListLayout m_presented_layout;
    Graphics::DirectChanges m_outside;   // changes outside the lists not yet drawn
    bool m_partial_redraw = true;
    std::int64_t m_redrawn_pixels = -1;  // of the last presented frame; -1: all of it
    RoomId m_presented_room = kNoRoom;
    bool m_timing = false; // KL_TIMING: frame costs on stderr
    RoomId m_timed_room = kNoRoom;
    std::int64_t m_presented_wall_us = 0;
    std::int64_t m_last_us = -1;
    std::int64_t m_delta_us = frame_periods_us(0, 1);
    std::int64_t m_pace_origin_us = 0; // the program's pacing: frames due from here on, one period each
    std::uint64_t m_paced_frames = 0;
    bool m_quit = false;
    bool m_restart = false;
    std::optional<double> m_datetime_override;
    std::vector<AsyncEvent> m_async;
};

} // namespace kl
