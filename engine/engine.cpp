#include "engine/engine.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "engine/damage.hpp"
#include "engine/draw_list.hpp"
#include "engine/runtime.hpp"
#include "engine/timing.hpp"

namespace kl {

Runtime& Instance::rt() const { return m_engine->rt(); }

void Instance::draw_self() {
    if (sprite_index < 0) return;
    engine().gfx().draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                   image_blend, image_alpha);
}

Engine::Engine(Runtime& rt, std::unique_ptr<Backend> backend) : m_rt(rt), m_backend(std::move(backend)) {
    m_gfx = std::make_unique<Graphics>(*m_backend, m_assets, m_text, m_rt.log());
    m_timing = timing_requested();
}

Engine::~Engine() {
    // The app ends: instances go without their destroy events, which would write to a closing runtime.
    m_instances.clear();
    m_graveyard.clear();
}

std::unique_ptr<Backend> Engine::hand_over_backend() {
    m_instances.clear();
    ++m_generation;
    m_graveyard.clear();
    m_backend->sound_stop_all();
    m_backend->lose_surfaces();
    return std::move(m_backend);
}

void Engine::load_assets(const std::string& asset_dir) {
    m_assets.load(asset_dir, m_rt.log());
    if (!m_assets.curves_file().empty()) m_curves.load(m_assets.curves_file(), m_rt.log());
    report_launch_step("assets and curves read");
    m_text.init(m_rt.log());
    report_launch_step("fonts opened");
    m_backend->attach(m_assets, m_text, m_rt.log());
}

// ---- Instances ---------------------------------------------------------------------------------

void Engine::adopt(std::unique_ptr<Instance> inst) {
    inst->m_engine = this;
    inst->m_id = m_next_id++;
    m_instances.emplace(inst->m_id, std::move(inst));
    ++m_generation;
}

Instance* Engine::find_live(InstanceId id) const {
    if (id == kNoInstance) return nullptr;
    auto it = m_instances.find(id);
    return it != m_instances.end() && it->second->alive() ? it->second.get() : nullptr;
}

std::vector<InstanceId> Engine::live_ids() const {
    std::vector<InstanceId> ids;
    ids.reserve(m_instances.size());
    for (const auto& [id, inst] : m_instances)
        if (inst->alive()) ids.push_back(id);
    return ids;
}

void Engine::destroy(InstanceId id) {
    auto it = m_instances.find(id);
    if (it == m_instances.end() || !it->second->alive()) return;
    it->second->m_alive = false;
    ++m_generation;
    it->second->on_destroy();
    // The destroy event may have created or destroyed others, so look the entry up again.
    it = m_instances.find(id);
    if (it == m_instances.end()) return;
    m_graveyard.push_back(std::move(it->second));
    m_instances.erase(it);
    if (!m_in_frame) m_graveyard.clear();
}

int Engine::instance_count() const { return static_cast<int>(live_ids().size()); }

// ---- Rooms -------------------------------------------------------------------------------------

void Engine::set_room_creation(RoomId room, std::function<void()> creation) {
    m_rooms[room].creation = std::move(creation);
}

void Engine::set_room_size(RoomId room, double width, double height) {
    auto& info = m_rooms[room];
    info.width = width;
    info.height = height;
    if (room == m_room) {
        m_room_width = width;
        m_room_height = height;
    }
}

void Engine::room_goto(RoomId room) {
    m_pending_room = room;
    if (!m_in_frame) change_room();
}

// The background is the largest sheet of a room, so its art starts loading now, while the room's
// creation goes on, rather than when the first frame draws it.
void Engine::set_background(int sprite, double x, double y, double xscale, double yscale) {
    m_background = {sprite, x, y, xscale, yscale};
    if (sprite < 0) return;
    m_backend->set_drawn_scale(sprite, std::max(xscale, yscale));
    m_backend->prepare_sprites({sprite});
}

void Engine::change_room() {
    while (m_pending_room) {
        const RoomId next = *m_pending_room;
        m_pending_room.reset();
        for (InstanceId id : live_ids()) {
            Instance* inst = find_live(id);
            if (inst && !inst->persistent) destroy(id);
        }
        m_room = next;
        const auto& info = m_rooms[next];
        m_room_width = info.width;
        m_room_height = info.height;
        m_backend->set_room_size(static_cast<int>(m_room_width), static_cast<int>(m_room_height));
        // Copy: the creation code may replace the room's entry.
        auto creation = info.creation;
        const bool was_in_frame = m_in_frame;
        m_in_frame = true; // a room_goto inside the creation code waits for this loop
        if (creation) creation();
        m_in_frame = was_in_frame;
    }
}

// ---- The frame ---------------------------------------------------------------------------------

void Engine::run_frame(bool draw) {
    const std::int64_t started = m_timing ? steady_now_us() : 0;
    m_in_frame = true;
    m_frame_running = true;
    InputFrame frame;
    m_backend->poll(frame);
    if (frame.quit) m_quit = true;
    m_input.update(frame);
    if (m_input.pointer_held() || m_input.pointer_released() || m_input.any_key_pressed()) m_last_input_frame = m_frame;

    const std::int64_t now = m_backend->now_us();
    m_delta_us = m_last_us < 0 ? frame_periods_us(m_frame, 1)
                               : std::clamp<std::int64_t>(now - m_last_us, 0, frame_periods_us(m_frame, 2));
    m_last_us = now;

    deliver_async();
    run_steps();
    if (m_timing && m_presented_frames == 0) report_launch_step("first frame: steps run");
    const std::uint64_t presented_before = m_presented_frames;
    if (draw) run_draws();
    change_room();
    m_graveyard.clear();
    ++m_frame;
    m_in_frame = false;
    m_frame_running = false;
    if (m_frame_end_hook) m_frame_end_hook();
    if (m_timing && m_presented_frames != presented_before) report_presented_frame(steady_now_us() - started);
}

// With KL_TIMING set, for the measuring scripts: each presented frame's cost from its step to its
// present, and the wall-clock time of the first frame presented in each room entered.
void Engine::report_presented_frame(std::int64_t frame_us) {
    if (m_redrawn_pixels < 0) {
        std::fprintf(stderr, "klondike-timing: frame %llu room %d took %lld us, drawn whole\n",
                     static_cast<unsigned long long>(m_frame), m_presented_room, static_cast<long long>(frame_us));
    } else {
        std::fprintf(stderr, "klondike-timing: frame %llu room %d took %lld us, %lld pixels drawn\n",
                     static_cast<unsigned long long>(m_frame), m_presented_room, static_cast<long long>(frame_us),
                     static_cast<long long>(m_redrawn_pixels));
    }
    if (m_timed_room == m_presented_room) return;
    m_timed_room = m_presented_room;
    std::fprintf(stderr, "klondike-timing: first frame of room %d presented at %lld us\n", m_presented_room,
                 static_cast<long long>(m_presented_wall_us));
}

std::int64_t Engine::steady_now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void Engine::deliver_async() {
    auto events = std::move(m_async);
    m_async.clear();
    for (const auto& e : events) {
        if (e.target != kNoInstance) {
            if (auto* inst = find_live(e.target)) inst->on_async(e);
            continue;
        }
        for (InstanceId id : live_ids())
            if (auto* inst = find_live(id)) inst->on_async(e);
    }
}

ViewFit Engine::view_fit_of(const Instance& inst) const {
    const Instance* owner = inst.view_owner.id != kNoInstance ? find_live(inst.view_owner.id) : &inst;
    if (!owner || owner->view_scale == 1) return {};
    return {owner->view_scale, owner->x, owner->y};
}

void Engine::run_steps() {
    const std::vector<InstanceId> ids = live_ids();
    for (const bool first : {true, false})
        for (InstanceId id : ids)
            if (auto* inst = find_live(id); inst && inst->step_first == first) {
                m_input.set_view_fit(view_fit_of(*inst));
                inst->on_step();
            }
    m_input.set_view_fit({});
}

// The draw events record the frame's drawing; it reaches the backend, and is presented, only when it
// differs from the last presented frame, or something changed the picture outside the list. A backend
// that keeps its pictures is given only the parts that changed.
void Engine::run_draws() {
    const bool window_changed = m_backend->take_redraw_request();
    DrawList list;
    list.clear = m_clear;
    if (m_presented) list.commands.reserve(m_presented->commands.size());
    m_gfx->begin_recording(list);
    if (m_background.sprite >= 0) {
        m_gfx->draw_sprite_opaque(m_background.sprite, m_background.x, m_background.y, m_background.xscale,
                                  m_background.yscale);
    }
    // A smaller depth is drawn over a larger one; ties keep creation order.
    std::vector<Instance*> order;
    for (const auto& [id, inst] : m_instances)
        if (inst->alive() && inst->visible) order.push_back(inst.get());
    std::stable_sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    for (Instance* inst : order) {
        if (!inst->alive()) continue;
        m_gfx->set_view_fit(view_fit_of(*inst));
        inst->on_draw();
    }
    m_gfx->set_view_fit({});
    m_gfx->end_recording();

    // Changes outside the lists wait for the next frame that is drawn.
    const Graphics::DirectChanges direct = m_gfx->take_direct_changes();
    m_outside.everything = m_outside.everything || direct.everything;
    m_outside.surfaces.insert(m_outside.surfaces.end(), direct.surfaces.begin(), direct.surfaces.end());
    // Art loaded again at another size changes every picture drawn with it.
    const bool art_resized = m_backend->follow_view();
    if (m_presented && *m_presented == list && !m_outside.any() && !window_changed && !art_resized) return;
    const bool keeps = m_backend->keeps_pictures();
    const bool partial = keeps && m_partial_redraw && m_presented && !window_changed && !m_outside.everything &&
                         !art_resized && m_presented->clear == list.clear;
    ListLayout layout;
    RedrawPlan plan;
    if (keeps) layout = lay_out(list, *m_backend);
    if (partial) {
        plan = plan_redraw(*m_presented, m_presented_layout, list, layout, m_outside.surfaces, *m_backend);
        if (plan.nothing) return;
    }
    m_outside = {};
    m_backend->prepare_sprites(sprites_in(list));
    const bool first = m_timing && m_presented_frames == 0;
    if (first) report_launch_step("first frame: drawing recorded");
    if (partial) {
        replay_parts(list, layout, plan);
    } else {
        m_backend->begin_frame(list.clear);
        for (const DrawCommand& command : list.commands) replay(command, *m_backend);
        m_redrawn_pixels = -1;
    }
    m_gfx->recorded_list_done();
    if (first) report_launch_step("first frame: drawn (art decoded)");
    m_backend->end_frame();
    if (first) report_launch_step("first frame: presented");
    m_presented = std::move(list);
    m_presented_layout = std::move(layout);
    m_presented_room = m_room;
    if (m_timing) m_presented_wall_us = wall_clock_us();
    ++m_presented_frames;
}

// A partial frame: each target's commands in list order, a target that did not change skipped, one that
// changed in parts drawn once in each part it touches (the parts are disjoint, so no pixel is drawn
// twice), from the first command not hidden in that part by a later cover.
void Engine::replay_parts(const DrawList& list, const ListLayout& layout, const RedrawPlan& plan) {
    const TargetRedraw& screen = plan.of(-1);
    const bool whole = screen.mode == TargetRedraw::Mode::whole;
    m_backend->begin_frame(list.clear, whole);
    std::vector<PixelRect> presented;
    m_redrawn_pixels = 0;
    if (!whole) {
        for (const RedrawPart& part : screen.parts) {
            presented.push_back(part.rect);
            m_redrawn_pixels += static_cast<std::int64_t>(part.rect.x2 - part.rect.x1) * (part.rect.y2 - part.rect.y1);
            if (part.first != 0) continue; // a cover paints it all
            m_backend->set_clip(&part.rect);
            m_backend->clear_target(list.clear, 1);
        }
        m_backend->set_clip(nullptr);
    }
    std::map<int, const TargetRedraw*> redraws;
    for (const auto& [target, redraw] : plan.targets) redraws[target] = &redraw;
    const TargetRedraw* current = &screen;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        if (const auto* change = std::get_if<TargetChange>(&command.what)) {
            replay(command, *m_backend);
            const auto it = redraws.find(change->surface);
            current = it == redraws.end() ? &screen : it->second;
            continue;
        }
        if (std::holds_alternative<SurfaceFree>(command.what)) {
            replay(command, *m_backend);
            continue;
        }
        switch (current->mode) {
        case TargetRedraw::Mode::skip: break;
        case TargetRedraw::Mode::whole:
            m_backend->set_clip(nullptr);
            replay(command, *m_backend);
            break;
        case TargetRedraw::Mode::parts:
            for (const RedrawPart& part : current->parts) {
                if (i < part.first || !overlaps(layout.box[i], part.rect)) continue;
                m_backend->set_clip(&part.rect);
                // Within its cover a draw is opaque: copied, it gives the same pixels faster than blended.
                if (!layout.cover[i].empty() && contains(layout.cover[i], part.rect)) {
                    DrawCommand copied = command;
                    copied.state.opaque = true;
                    replay(copied, *m_backend);
                } else {
                    replay(command, *m_backend);
                }
            }
            break;
        }
    }
    m_backend->set_clip(nullptr);
    if (!whole) m_backend->present_parts(presented);
}

// Frame k of the pacing is due k periods after its origin, so the steps keep exactly 60 a second; a
// program that fell far behind starts a new origin instead of racing to catch up.
void Engine::wait_for_next_frame() {
    const std::int64_t now = m_backend->now_us();
    const std::int64_t due = m_pace_origin_us + frame_periods_us(0, m_paced_frames);
    if (m_paced_frames == 0 || now - due > frame_periods_us(m_paced_frames, 4)) {
        m_pace_origin_us = now;
        m_paced_frames = 0;
    }
    ++m_paced_frames;
    m_backend->wait_until_us(m_pace_origin_us + frame_periods_us(0, m_paced_frames));
}

// ---- Sound and dates ---------------------------------------------------------------------------

void Engine::play_sound(int sound) {
    if (m_assets.sound(sound)) m_backend->sound_play(sound);
}

void Engine::stop_all_sounds() { m_backend->sound_stop_all(); }

namespace {
constexpr double kUnixEpochDays = 25569.0; // 1 January 1970 in days since 30 December 1899

double unix_seconds_now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double local_offset_seconds(std::time_t t) {
    std::tm local{};
    std::tm utc{};
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    return std::difftime(std::mktime(&local), std::mktime(&utc));
}
} // namespace

double Engine::datetime_now_utc() const {
    if (m_datetime_override) return *m_datetime_override;
    return kUnixEpochDays + unix_seconds_now() / 86400.0;
}

double Engine::datetime_now_local() const {
    if (m_datetime_override) return *m_datetime_override;
    const double secs = unix_seconds_now();
    return kUnixEpochDays + (secs + local_offset_seconds(static_cast<std::time_t>(secs))) / 86400.0;
}

} // namespace kl
