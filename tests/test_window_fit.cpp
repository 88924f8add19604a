// Every window the game has, in every room the phones' sizing gives a display (the narrowest, widest and
// lowest of both orientations) and in both hands, and after a resize with the window open: once it stands
// in its place, the window lies inside the room, its title bar inside the window, everything it and its
// controls draw lies inside the window's panel and inside the room, and each control takes a press on its
// drawn centre. The boxes are those of the very draws the window and its controls record; a window too big
// for the room is drawn shrunk, so its controls are pressed where they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/prize_sequence.hpp"
#include "dialogs/rate_prompt.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/window_new_game.hpp"
#include "dialogs/window_rate.hpp"
#include "engine/draw_list.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sequence.hpp"
#include "platform/standin_views.hpp"
#include "screen/control_actions.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"
#include "texts/language_window.hpp"
#include "themes/theme_item.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_themes.hpp"
#include "ui/button_global.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "param_name.hpp"
#include "end_results_sample.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using test::store_sample_results;

constexpr std::int64_t kStepUs = 1000000 / 60;
constexpr double kTol = 0.5; // room pixels: a box may end half a pixel past its bound

// A display and the room the phones' sizing gives it.
struct RoomCase {
    const char* name;
    int display_w, display_h;
    double room_w, room_h;
};

const RoomCase kRooms[] = {
    {"portrait_0_5", 1000, 2000, 1075.2, 2150.4}, // the narrowest portrait: tall
    {"portrait_0_56", 560, 1000, 1075.2, 1920},
    {"portrait_0_7", 700, 1000, 1344, 1920},
    {"portrait_0_75", 750, 1000, 1344, 1792},
    {"portrait_square", 1000, 1000, 1344, 1344},    // a square window stands upright: the lowest portrait
    {"landscape_near_square", 1010, 1000, 1433.6, 1433.6 / 1.01}, // the narrowest landscape
    {"landscape_4_3", 1400, 1050, 1433.6, 1075.2},
    {"landscape_1_4", 1400, 1000, 1433.6, 1024},  // narrow and the lowest
    {"landscape_2_1", 2000, 1000, 2048, 1024},
    {"landscape_2_2", 2250, 1024, 2250, 1024},
    {"landscape_3_1", 3000, 1000, 3072, 1024},    // the widest landscape
};

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x1 << ", " << r.y1 << ") - (" << r.x2 << ", " << r.y2 << ")";
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x1 >= outer.x1 - kTol && inner.y1 >= outer.y1 - kTol && inner.x2 <= outer.x2 + kTol &&
           inner.y2 <= outer.y2 + kTol;
}

// A local box scaled and turned (degrees counter-clockwise on screen) about the anchor, then moved to it.
Rect placed(double lx1, double ly1, double lx2, double ly2, double x, double y, double xs, double ys, double angle) {
    const double a = angle * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    Rect out{1e300, 1e300, -1e300, -1e300};
    for (double lx : {lx1, lx2})
        for (double ly : {ly1, ly2}) {
            const double px = x + lx * xs * c + ly * ys * s, py = y - lx * xs * s + ly * ys * c;
            out = {std::min(out.x1, px), std::min(out.y1, py), std::max(out.x2, px), std::max(out.y2, py)};
        }
    return out;
}

// What one command paints on the room: its box, and whether it is a picture or a text.
struct Drawn {
    Rect box;
    bool text = false;
    int sprite = -1;
};

// The box of a visible command; none for one that paints nothing (no alpha, no size, not a draw).
std::optional<Drawn> drawn(const DrawCommand& c, const HeadlessBackend& backend) {
    if (const auto* d = std::get_if<SpriteDraw>(&c.what)) {
        if (d->alpha <= 0 || d->xscale == 0 || d->yscale == 0) return std::nullopt;
        return Drawn{placed(-d->pivot_x, -d->pivot_y, d->src_w - d->pivot_x, d->src_h - d->pivot_y, d->x, d->y,
                            d->xscale, d->yscale, d->angle),
                     false, d->sprite};
    }
    if (const auto* d = std::get_if<TextDraw>(&c.what)) {
        if (d->alpha <= 0 || d->xscale == 0 || d->yscale == 0 || d->text.empty()) return std::nullopt;
        return Drawn{placed(d->offset_x, d->offset_y, d->offset_x + d->width, d->offset_y + d->height, d->x, d->y,
                            d->xscale, d->yscale, d->angle),
                     true};
    }
    if (const auto* d = std::get_if<SurfaceDraw>(&c.what)) {
        if (d->alpha <= 0 || d->xscale == 0 || d->yscale == 0) return std::nullopt;
        const double w = d->src_w < 0 ? backend.surface_width(d->surface) : d->src_w;
        const double h = d->src_h < 0 ? backend.surface_height(d->surface) : d->src_h;
        return Drawn{placed(0, 0, w, h, d->x, d->y, d->xscale, d->yscale, d->angle)};
    }
    if (const auto* d = std::get_if<TrianglesDraw>(&c.what)) {
        Rect b{1e300, 1e300, -1e300, -1e300};
        bool seen = false;
        for (const Vertex& v : d->vertices) {
            if (v.alpha <= 0) continue;
            seen = true;
            b = {std::min<double>(b.x1, v.x), std::min<double>(b.y1, v.y), std::max<double>(b.x2, v.x),
                 std::max<double>(b.y2, v.y)};
        }
        if (!seen) return std::nullopt;
        return Drawn{b};
    }
    return std::nullopt;
}

// How a window's parts may stand.
enum class Part {
    panel, // inside the window's panel
    above, // the art that stands above and behind the window (king, ribbon and its title, the prize show): inside the room
    room,  // a view over the whole game: inside the room, but for the backdrops that span it
};

struct WindowCase {
    const char* name;
    void (*open)(Runtime&);
    Instance* (*find)(Engine&);
    // Frames after the slide by which every part has reached its place (the end windows' reveal).
    int settle_frames = 30;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

template <class W>
Instance* find_first(Engine& e) {
    return e.first<W>();
}

void open_theme_preview(Runtime& rt) {
    // Over the themes window, growing from the centre of the room as from a tile there.
    const Engine& e = rt.engine();
    create_theme_preview_window(rt, "sunflower", e.room_width() / 2, e.room_height() / 2, 12, 50, 36);
}

const WindowCase kWindows[] = {
    {"new_game", create_new_game_window, find_first<window_new_game>},
    {"rate", create_rate_window, find_first<window_rate>},
    {"end_game",
     [](Runtime& rt) {
         store_sample_results(rt);
         create_end_game_window(rt);
     },
     find_first<window_end_game>, 600},
    {"challenge_completed",
     [](Runtime& rt) {
         store_sample_results(rt);
         create_challenge_completed_window(rt);
     },
     find_first<window_challenge_completed>, 1500},
    {"language", create_languages_window_from_control_panel, find_first<window_languages>},
    {"settings", create_settings_window, find_first<window_settings>},
    {"statistics", create_stats_window_from_control_panel, find_first<window_stats>},
    {"how_to_play", create_howtoplay_window_from_settings, find_first<window_howtoplay>},
    {"themes", create_themes_window_from_control_panel, find_first<window_themes>},
    {"theme_preview", open_theme_preview, find_first<window_theme_preview>},
    {"shop", create_shop_window_from_control_panel, find_first<window_shop>},
    {"rewarded_video",
     [](Runtime& rt) { rt.engine().create<standin_rewarded_video>(0, 0, standin_overlay::kDepth); },
     find_first<standin_rewarded_video>},
    {"leaderboards",
     [](Runtime& rt) {
         open_standin_service_view(rt, "Leaderboards",
                                   {{"Best score - Normal - Draw 1", "12345"}, {"Fewest moves - Vegas - Draw 3", "87"}});
     },
     find_first<standin_service_view>},
};

// A launch on a display of the room's shape, the room sized as a phone's.
class RoomTest : public test::RuntimeTest {
protected:
    RoomTest() : RuntimeTest(Start::generated) {}

    void start(const RoomCase& room, bool left_handed) {
        rt().set_desktop_room(DesktopRoom::window);
        backend().set_display_size(room.display_w, room.display_h);
        backend().set_step_us(kStepUs);
        window_language_set_prompt_status(rt(), false);
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, left_handed ? 1 : 0);
        launch_game(rt());
        run(120); // the orientation checker turns the room to the display's shape; the deal plays
        ASSERT_NEAR(engine().room_width(), room.room_w, 1e-6);
        ASSERT_NEAR(engine().room_height(), room.room_h, 1e-6);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine().run_frame(false);
    }
    void settle() {
        run(1);
        for (int guard = 0; guard < 120 && is_window_animation_playing(rt()); ++guard) run(1);
        run(30);
    }
    void tap(double x, double y) {
        backend().set_pointer(true, x, y);
        run(1);
        backend().set_pointer(false, x, y);
        run(1);
    }
    // A tap where the control is drawn.
    void tap_drawn(const Instance& control) {
        const ViewFit fit = engine().view_fit_of(control);
        tap(fit.to_room_x(control.x), fit.to_room_y(control.y));
    }
};

using FitParam = std::tuple<RoomCase, bool, WindowCase>;

// The checks of a window that stands in its place.
class FitChecks : public RoomTest {
protected:
    std::set<InstanceId> live() {
        std::set<InstanceId> ids;
        for (const auto& h : engine().all<Instance>()) ids.insert(h.id);
        return ids;
    }

    // Opens the window and lets it reach its place: its slide ends, then its parts settle.
    Instance* open_and_settle(const WindowCase& c, std::vector<InstanceId>& parts) {
        if (std::string(c.name) == "theme_preview") {
            create_themes_window_from_control_panel(rt());
            run(30);
        }
        m_before_open = live();
        c.open(rt());
        settle();
        run(c.settle_frames);
        parts = parts_made_since_open();
        return c.find(engine());
    }

    // The window's parts: what was made since it opened (and before `made_before`), but for its slides and
    // backdrop.
    std::vector<InstanceId> parts_made_since_open(InstanceId made_before = std::numeric_limits<InstanceId>::max()) {
        std::vector<InstanceId> parts;
        for (InstanceId id : live()) {
            if (m_before_open.count(id) || id >= made_before) continue;
            Instance* inst = engine().get_instance(id);
            if (dynamic_cast<window_animation_generic*>(inst) || dynamic_cast<window_bg_black*>(inst)) continue;
            parts.push_back(id);
        }
        return parts;
    }

    // What the instance draws on the room now, recorded from its own draw event.
    std::vector<Drawn> drawn_by(Instance& inst) {
        std::vector<Drawn> out;
        if (!inst.visible) return out;
        Graphics& g = engine().gfx();
        DrawList list;
        g.begin_recording(list);
        g.set_view_fit(engine().view_fit_of(inst)); // as the engine draws it
        inst.on_draw();
        g.set_view_fit({});
        g.end_recording();
        int target = -1;
        for (const DrawCommand& c : list.commands) {
            if (const auto* change = std::get_if<TargetChange>(&c.what)) target = change->surface;
            if (const auto* free = std::get_if<SurfaceFree>(&c.what)) backend().surface_free(free->surface);
            if (target != -1) continue;
            if (auto d = drawn(c, backend())) out.push_back(*d);
        }
        g.recorded_list_done();
        return out;
    }

    Rect room() { return {0, 0, engine().room_width(), engine().room_height()}; }

    // A press on the drawn centre of each control that shows reaches it (the pointer is mapped back through
    // the scale its window is drawn at); the press is then called off, so nothing acts.
    void expect_presses_reach(const Instance& window, const std::vector<InstanceId>& parts) {
        for (InstanceId id : parts) {
            auto* button = dynamic_cast<Button_Global*>(engine().get_instance(id));
            if (!button || button->locked || part_of(*button, window) != Part::panel || drawn_by(*button).empty()) continue;
            const ViewFit fit = engine().view_fit_of(*button);
            const double px = fit.to_room_x(button->x), py = fit.to_room_y(button->y);
            backend().set_pointer(true, px, py);
            run(1);
            button = dynamic_cast<Button_Global*>(engine().get_instance(id));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->pressed) << typeid(*button).name() << " drawn at (" << px << ", " << py
                                         << ") takes no press there";
            button->cancel_press();
            backend().set_pointer(false, px, py);
            run(1);
        }
    }

    int sprite(std::string_view name) { return engine().gfx().sprite_index(std::string(name)); }

    // Light that may spill past the room's edges: the rays, glows and sparkles of the celebrations, the
    // turning rays behind the stand-in video's coin.
    bool is_light(int s) {
        return s >= 0 && (s == sprite(asset_names::kSeqRays) || s == sprite(asset_names::kSeqGlow) ||
                          s == sprite(asset_names::kSeqSparkle) || s == sprite(asset_names::kVideoRays));
    }

    static Part part_of(const Instance& inst, const Instance& window) {
        if (dynamic_cast<const standin_overlay*>(&window)) return Part::room;
        if (dynamic_cast<const SequenceLayer*>(&inst) || dynamic_cast<const title_end_game*>(&inst) ||
            dynamic_cast<const challengecompleted_anim_black_bg*>(&inst) ||
            dynamic_cast<const prize_anim_challengecompleted*>(&inst))
            return Part::above;
        return Part::panel;
    }

    // Every draw of the window and its parts against the panel and the room.
    void expect_draws_fit(Instance& window, const Rect& panel, const Rect& shadow,
                          const std::vector<InstanceId>& parts) {
        const Rect r = room();
        for (InstanceId id : parts) {
            Instance* inst = engine().get_instance(id);
            if (!inst) continue;
            const Part part = part_of(*inst, window);
            const std::string who = typeid(*inst).name();
            const std::vector<Drawn> draws = drawn_by(*inst);
            // A control that shows itself is touched where it shows: its hit box lies in the panel too.
            const auto* button = dynamic_cast<const Button_Global*>(inst);
            if (button && !draws.empty() && part == Part::panel) {
                const ViewFit fit = engine().view_fit_of(*inst);
                const Rect hit{fit.to_room_x(button->x - button->width / 2), fit.to_room_y(button->y - button->height / 2),
                               fit.to_room_x(button->x + button->width / 2), fit.to_room_y(button->y + button->height / 2)};
                EXPECT_TRUE(inside(hit, panel)) << who << " is touched at " << hit << " outside the panel " << panel;
            }
            for (const Drawn& d : draws) {
                if (part == Part::room) {
                    // A backdrop picture spans the room from edge to edge; everything else stands inside it.
                    const bool spans = d.sprite >= 0 && ((d.box.x1 <= 0 && d.box.x2 >= r.x2) || (d.box.y1 <= 0 && d.box.y2 >= r.y2));
                    if (!spans && !is_light(d.sprite)) {
                        EXPECT_TRUE(inside(d.box, r)) << who << " draws " << d.box << " outside the room " << r;
                    }
                    continue;
                }
                if (!is_light(d.sprite)) {
                    EXPECT_TRUE(inside(d.box, r)) << who << " draws " << d.box << " outside the room " << r;
                }
                if (part == Part::above) continue;
                // The window's own drop shadow reaches past its panel by design.
                const bool whole_shadow = inside(shadow, d.box) && inside(d.box, shadow);
                if (inst == &window && (whole_shadow || (d.sprite == sprite(asset_names::kWindowShadow) && inside(d.box, shadow))))
                    continue;
                EXPECT_TRUE(inside(d.box, panel)) << who << (d.text ? " writes " : " draws ") << d.box
                                                  << " outside the panel " << panel;
            }
        }
    }

    // The window, its title bar and every draw of it and its parts lie inside the room (and the panel), and
    // each control takes a press on its drawn centre.
    void expect_fits(Instance& w, const std::vector<InstanceId>& parts) {
        const Rect r = room();
        if (auto* gw = dynamic_cast<global_window*>(&w)) {
            // A window shrunk to fit is drawn at its scale about its centre; in a portrait room every window
            // fits as it is, and stands where it always stood.
            const ViewFit fit = engine().view_fit_of(*gw);
            if (r.y2 > r.x2) {
                EXPECT_EQ(gw->view_scale, 1);
                EXPECT_EQ(gw->rise_below_centre, kRiseBelowCentre);
            }
            const auto on_room = [&](double x1, double y1, double x2, double y2) {
                return Rect{fit.to_room_x(x1), fit.to_room_y(y1), fit.to_room_x(x2), fit.to_room_y(y2)};
            };
            const Rect panel = on_room(gw->x - gw->width / 2, gw->y - gw->height / 2, gw->x + gw->width / 2, gw->y + gw->height / 2);
            const Rect shadow = on_room(gw->x - gw->width / 2 - gw->shadow_width_margin, gw->y - gw->height / 2 - gw->shadow_height_margin,
                                        gw->x + gw->width / 2 + gw->shadow_width_margin, gw->y + gw->height / 2 + gw->shadow_height_margin);
            EXPECT_TRUE(inside(panel, r)) << "the window " << panel << " lies outside the room " << r;
            if (gw->show_title) {
                const Rect bar = on_room(gw->x - gw->top_bar_width / 2, gw->y + gw->top_bar_rel_y - gw->top_bar_height / 2,
                                         gw->x + gw->top_bar_width / 2, gw->y + gw->top_bar_rel_y + gw->top_bar_height / 2);
                EXPECT_TRUE(inside(bar, panel)) << "the title bar " << bar << " lies outside the window " << panel;
            }
            expect_draws_fit(w, panel, shadow, parts);
        } else {
            expect_draws_fit(w, r, r, parts);
        }
        expect_presses_reach(w, parts);
    }

    std::set<InstanceId> m_before_open;
};

class WindowFit : public FitChecks, public ::testing::WithParamInterface<FitParam> {
protected:
    void SetUp() override {
        FitChecks::SetUp();
        start(std::get<0>(GetParam()), std::get<1>(GetParam()));
    }
};

TEST_P(WindowFit, EveryPartLiesInsideThePanelAndTheRoom) {
    const WindowCase& c = std::get<2>(GetParam());
    std::vector<InstanceId> parts;
    Instance* w = open_and_settle(c, parts);
    ASSERT_NE(w, nullptr) << c.name << " opens";
    expect_fits(*w, parts);
}

INSTANTIATE_TEST_SUITE_P(Rooms, WindowFit,
                         ::testing::Combine(::testing::ValuesIn(kRooms), ::testing::Bool(), ::testing::ValuesIn(kWindows)),
                         [](const auto& info) {
                             return test::param_name(std::string(std::get<2>(info.param).name) + "_" +
                                                     std::get<0>(info.param).name +
                                                     (std::get<1>(info.param) ? "_left_handed" : "_right_handed"));
                         });

// A resize within one orientation while a window stands open: the window comes back in the room sized
// anew (or the resize waits until it has closed), and stands inside it with every control in place.
struct ResizeCase {
    const char* name;
    RoomCase from;
    int to_w, to_h;
};

const ResizeCase kResizes[] = {
    {"landscape_lower", kRooms[8], 1400, 1000},
    {"landscape_higher", kRooms[7], 1400, 1300},
    {"portrait_lower", kRooms[2], 750, 1000},
    {"portrait_higher", kRooms[4], 700, 1000},
};

class WindowFitAfterResize : public FitChecks, public ::testing::WithParamInterface<std::tuple<ResizeCase, WindowCase>> {
protected:
    void SetUp() override {
        FitChecks::SetUp();
        start(std::get<0>(GetParam()).from, false);
    }
};

TEST_P(WindowFitAfterResize, TheWindowComesBackInsideTheRoom) {
    const auto& [resize, c] = GetParam();
    std::vector<InstanceId> parts;
    ASSERT_NE(open_and_settle(c, parts), nullptr) << c.name << " opens";
    backend().set_display_size(resize.to_w, resize.to_h);
    run(60);
    settle();
    Instance* w = c.find(engine());
    ASSERT_NE(w, nullptr) << c.name << " stays open";
    // A room entered anew brings the window back first, then makes its table.
    const InstanceId table = game().id();
    expect_fits(*w, parts_made_since_open(m_before_open.count(table) ? std::numeric_limits<InstanceId>::max() : table));
}

INSTANTIATE_TEST_SUITE_P(Resizes, WindowFitAfterResize, ::testing::Combine(::testing::ValuesIn(kResizes), ::testing::ValuesIn(kWindows)),
                         [](const auto& info) {
                             return test::param_name(std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name);
                         });

// In the landscape room of ratio 1.4 the new-game, rate and end-game windows are shrunk to fit: their
// controls answer where they are drawn, not where they would stand at full size.
class ShrunkWindow : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        start(kRooms[7], false);
    }
};

TEST_F(ShrunkWindow, ControlsAnswerWhereTheyAreDrawn) {
    create_rate_window(rt());
    settle();
    window_rate* rate = engine().first<window_rate>();
    ASSERT_NE(rate, nullptr);
    EXPECT_LT(rate->view_scale, 1) << "the rate window is taller than the room";
    const Instance& nope = *engine().get_instance(rate->button[1].id);
    tap(nope.x, nope.y); // where it would stand unshrunk: below its drawn place
    settle();
    ASSERT_TRUE(engine().any<window_rate>()) << "a tap beside the drawn button does nothing";
    tap_drawn(nope);
    settle();
    EXPECT_FALSE(engine().any<window_rate>()) << "No, thank you closes the window";

    create_new_game_window(rt());
    settle();
    window_new_game* new_game = engine().first<window_new_game>();
    ASSERT_NE(new_game, nullptr);
    EXPECT_LT(new_game->view_scale, 1) << "the landscape new-game window is wider than the room";
    option_switch_new_game* mode = engine().get(new_game->option[1]);
    ASSERT_NE(mode, nullptr);
    const int last = mode->total_options - 1;
    ASSERT_NE(mode->enabled_option_index, last);
    const ViewFit fit = engine().view_fit_of(*mode);
    tap(fit.to_room_x(mode->x + mode->switch_x_rel + mode->section_rel_x.back()), fit.to_room_y(mode->y + mode->switch_y_rel));
    EXPECT_EQ(mode->enabled_option_index, last) << "a tap on the drawn last section of the game mode selects it";
    settle();
    tap_drawn(*engine().get(new_game->close_button));
    settle();
    EXPECT_FALSE(engine().any<window_new_game>()) << "the close cross closes the window";

    store_sample_results(rt());
    create_end_game_window(rt());
    settle();
    window_end_game* end = engine().first<window_end_game>();
    ASSERT_NE(end, nullptr);
    EXPECT_LT(end->view_scale, 1) << "the end-game window with its king is taller than the room";
    run(300); // its buttons rise into place
    const InstanceId game_before = game().id();
    const std::vector<int> stock = game().deck_list;
    tap_drawn(*engine().get(end->buttons()[1]));
    EXPECT_NE(game().id(), game_before) << "Replay Deal enters the game room again";
    EXPECT_EQ(game().deck_list, stock) << "with the same deal";
}

} // namespace
} // namespace kl
