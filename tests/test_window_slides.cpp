// Every slide of every window, frame by frame: in every step each control a window made stands where the
// window puts it from its position of that step, so nothing trails the window, opening or closing.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/rate_prompt.hpp"
#include "dialogs/window_new_game.hpp"
#include "dialogs/window_rate.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"
#include "settings/howtoplay_window.hpp"
#include "settings/settings_window.hpp"
#include "settings/stats_window.hpp"
#include "texts/language_window.hpp"
#include "themes/window_shop.hpp"
#include "themes/window_themes.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "end_results_sample.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using test::store_sample_results;

constexpr std::int64_t kStepUs = 1000000 / 60;

struct SlideCase {
    const char* name;
    void (*open)(Runtime&);
    void (*close)(Runtime&);
    global_window* (*find)(Engine&);
    // The window's layout stands still while it slides, so every control keeps one offset throughout.
    bool fixed_layout;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

template <class W>
global_window* find_window(Engine& e) {
    return e.first<W>();
}

const SlideCase kCases[] = {
    {"new_game", create_new_game_window, close_new_game_window, find_window<window_new_game>, true},
    {"rate", create_rate_window, close_rate_window, find_window<window_rate>, true},
    {"languages_from_below", create_languages_window_from_control_panel, close_languages_window,
     find_window<window_languages>, true},
    {"languages_from_settings", create_languages_window_from_settings, close_languages_window_from_settings,
     find_window<window_languages>, true},
    {"end_game",
     [](Runtime& rt) {
         store_sample_results(rt);
         create_end_game_window(rt);
     },
     close_end_game_window, find_window<window_end_game>, false},
    {"settings", create_settings_window, close_settings_window, find_window<window_settings>, true},
    {"statistics", create_stats_window_from_control_panel, close_stats_window_from_settings, find_window<window_stats>,
     true},
    {"how_to_play", create_howtoplay_window_from_settings, close_howtoplay_window_from_settings,
     find_window<window_howtoplay>, true},
    {"themes", create_themes_window_from_control_panel, close_themes_window, find_window<window_themes>, true},
    {"shop", create_shop_window_from_control_panel, close_shop_window, find_window<window_shop>, true},
    {"challenge_completed",
     [](Runtime& rt) {
         store_sample_results(rt);
         create_challenge_completed_window(rt);
     },
     close_challenge_completed_window, find_window<window_challenge_completed>, false},
};

class SlideTest : public test::RuntimeTest {
protected:
    SlideTest() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        window_language_set_prompt_status(rt(), false);
        launch_game(rt());
        backend().set_step_us(kStepUs);
        for (int i = 0; i < 30; ++i) engine().run_frame(false);
    }

    std::set<InstanceId> live() {
        std::set<InstanceId> ids;
        for (const auto& h : engine().all<Instance>()) ids.insert(h.id);
        return ids;
    }

    // The controls the window made: every instance its opening made, but the window, its backdrop and
    // its slide.
    std::vector<InstanceId> children_made_since(const std::set<InstanceId>& before, const global_window& w) {
        std::vector<InstanceId> out;
        for (InstanceId id : live()) {
            if (before.count(id) || id == w.id()) continue;
            Instance* inst = engine().get_instance(id);
            if (dynamic_cast<window_animation_generic*>(inst) || dynamic_cast<window_bg_black*>(inst)) continue;
            out.push_back(id);
        }
        return out;
    }

    // In this step every child stands where the window places it now; with a fixed layout, at the offset
    // it had from the slide's first step on (offsets is false for the opener's own step, before any window
    // that places its controls in its step has run it). Answers whether the window moved since the last check.
    bool check_step(global_window& w, const std::vector<InstanceId>& children, int frame, bool offsets = true) {
        std::map<InstanceId, std::pair<double, double>> at;
        for (InstanceId id : children)
            if (const Instance* c = engine().get_instance(id)) at[id] = {c->x, c->y};
        w.place_children();
        for (const auto& [id, pos] : at) {
            const Instance* c = engine().get_instance(id);
            EXPECT_DOUBLE_EQ(c->x, pos.first) << "frame " << frame << ", child " << id << " trails the window in x";
            EXPECT_DOUBLE_EQ(c->y, pos.second) << "frame " << frame << ", child " << id << " trails the window in y";
            if (!m_fixed_layout || !offsets) continue;
            const auto [it, first] = m_offsets.try_emplace(id, c->x - w.x, c->y - w.y);
            if (first) continue;
            EXPECT_NEAR(c->x - w.x, it->second.first, 1e-6) << "frame " << frame << ", child " << id;
            EXPECT_NEAR(c->y - w.y, it->second.second, 1e-6) << "frame " << frame << ", child " << id;
        }
        const bool moved = w.x != m_last_x || w.y != m_last_y;
        m_last_x = w.x;
        m_last_y = w.y;
        return moved;
    }

    // Runs frames while a slide plays, checking each; answers the number of steps in which the window moved.
    int run_slide(global_window* (*find)(Engine&), const std::vector<InstanceId>& children, int& frame) {
        int moved = 0;
        for (int guard = 0; guard < 120 && is_window_animation_playing(rt()); ++guard) {
            engine().run_frame(false);
            ++frame;
            global_window* w = find(engine());
            if (!w) break;
            moved += check_step(*w, children, frame);
        }
        return moved;
    }

    void click(const Instance& control) {
        backend().set_pointer(true, control.x, control.y);
        engine().run_frame(false);
        backend().set_pointer(false, control.x, control.y);
        engine().run_frame(false);
    }

    bool m_fixed_layout = true;
    std::map<InstanceId, std::pair<double, double>> m_offsets;
    double m_last_x = 0, m_last_y = 0;
};

class WindowSlides : public SlideTest, public ::testing::WithParamInterface<SlideCase> {
protected:
    void SetUp() override {
        SlideTest::SetUp();
        m_fixed_layout = GetParam().fixed_layout;
    }
};

TEST_P(WindowSlides, EveryControlKeepsItsPlaceOnTheWindowAtEveryStep) {
    const std::set<InstanceId> before = live();
    GetParam().open(rt());
    global_window* w = GetParam().find(engine());
    ASSERT_NE(w, nullptr);
    const std::vector<InstanceId> children = children_made_since(before, *w);
    ASSERT_FALSE(children.empty());
    int frame = 0;
    check_step(*w, children, frame, false); // already in the opener's step, before any slide step
    EXPECT_GT(run_slide(GetParam().find, children, frame), 5) << "the opening slide moves the window";
    for (int i = 0; i < 30; ++i) engine().run_frame(false); // open, its parts settling in
    w = GetParam().find(engine());
    ASSERT_NE(w, nullptr);
    check_step(*w, children, frame);

    GetParam().close(rt());
    EXPECT_GT(run_slide(GetParam().find, children, frame), 5) << "the closing slide moves the window";
    engine().run_frame(false);
    EXPECT_EQ(GetParam().find(engine()), nullptr);
    for (InstanceId id : children) EXPECT_FALSE(engine().exists(id)) << "child " << id << " outlives its window";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSlides, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// New Deal and Replay Deal close the window downward on its closing curve over the next deal: the window,
// its backdrop and its controls outlive the room entry in one piece until the slide ends, then all go.
TEST_F(SlideTest, NewDealAndReplayDealCloseTheWindowOverTheNextDeal) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        m_offsets.clear();
        const std::set<InstanceId> before = live();
        create_new_game_window(rt());
        for (int i = 0; i < 20; ++i) engine().run_frame(false);
        window_new_game* w = engine().first<window_new_game>();
        ASSERT_NE(w, nullptr);
        const std::vector<InstanceId> children = children_made_since(before, *w);
        const InstanceId old_game = game().id();
        const Handle<window_bg_black> backdrop = w->window_bg;
        const double y0 = w->y, y1 = 1.5 * engine().room_height();
        click(*engine().get(w->button[button]));
        ASSERT_NE(game().id(), old_game) << "the release enters the game room at once";
        std::int64_t t = 0;
        int frame = 0;
        double last_alpha = 0.4;
        for (;;) {
            engine().run_frame(false);
            t += kStepUs;
            window_new_game* open = engine().first<window_new_game>();
            if (!open) break;
            ASSERT_LT(++frame, 30) << "the slide ends";
            check_step(*open, children, frame);
            const double r = std::min(1.0, static_cast<double>(t) / 200000);
            EXPECT_NEAR(open->y, y0 + (y1 - y0) * engine().curves().value(curve_window_slide, "movement_close", r), 1e-6);
            const window_bg_black* bg = engine().get(backdrop);
            ASSERT_NE(bg, nullptr) << "the backdrop fades with the window";
            EXPECT_LE(bg->image_alpha, last_alpha);
            last_alpha = bg->image_alpha;
            EXPECT_TRUE(is_any_window_open(rt())) << "the closing window still holds input";
        }
        EXPECT_GT(frame, 8) << "the whole 0.2-s slide plays";
        EXPECT_FALSE(is_any_window_open(rt()));
        EXPECT_FALSE(engine().any<window_bg_black>());
        EXPECT_FALSE(is_window_animation_playing(rt()));
        for (InstanceId id : children) EXPECT_FALSE(engine().exists(id)) << "child " << id;
        for (int i = 0; i < 300; ++i) engine().run_frame(false); // the deal
    }
}

} // namespace
} // namespace kl
