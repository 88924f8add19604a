// The desktop window as the game's display, on SDL's dummy video driver: the room takes the window's
// proportions, a resize across the square turns the room as a phone turns, a resize within one
// orientation sizes the room anew with the game and an open window kept, and the pointer lands where the
// table is drawn after a resize. The window is resized through SDL, so the game sees SDL's own events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/window_new_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/orientation_checker.hpp"
#include "texts/language_window.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

constexpr double kTol = 1e-6;

void use_headless_sdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The room a phone of the window's size would have, in the orientation of the window's shape.
RoomSize room_for_window(int w, int h) { return w > h ? landscape_room_size(w, h) : portrait_room_size(w, h); }

// One launch at a time on one save folder, each on a hidden SDL window drawn at its own resolution, as
// the desktop program draws it.
class DesktopWindow : public ::testing::Test {
protected:
    // scripted: a fixed 60 steps a second and the keys given (the window's own pointer is then ignored);
    // otherwise the real clock and SDL's pointer events.
    void open(int w, int h, DesktopRoom room = DesktopRoom::window, bool scripted = true, InputScript script = {}) {
        use_headless_sdl();
        m_rt.reset();
        if (!std::filesystem::exists(m_dir.path() / "save.ini"))
            test::write_text(m_dir.path() / "save.ini", "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n");
        RuntimeConfig config{m_dir.str(), OsType::desktop};
        config.desktop_room = room;
        m_rt = std::make_unique<Runtime>(config);
        set_save_file_disk(*m_rt, std::make_shared<UnflushedDisk>());
        ASSERT_TRUE(attach_sdl_engine(*m_rt, test::hidden_window(w, h, false)));
        m_backend = dynamic_cast<SdlBackend*>(&engine().backend());
        ASSERT_NE(m_backend, nullptr);
        m_scripted = scripted;
        if (scripted) m_backend->set_script(std::move(script));
        launch_game(*m_rt);
        run(2);
        for (int i = 0; i < 600 && is_card_deal_animation_playing(rt()); ++i) run(1);
        ASSERT_FALSE(is_card_deal_animation_playing(rt()));
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            engine().run_frame(false);
            if (!m_scripted) engine().wait_for_next_frame();
        }
    }
    // Resizes the window and lets the game follow it.
    void resize(int w, int h) {
        m_backend->resize_window(w, h);
        run(30);
    }
    // A tap at a room point, handed in as the window's pixel under it.
    void tap_room(double x, double y) {
        const double s = window_scale();
        m_backend->push_pointer(true, x * s, y * s);
        run(1);
        m_backend->push_pointer(false, x * s, y * s);
        run(1);
    }
    // Window pixels per room pixel, when the room fills the window.
    double window_scale() const { return m_rt->engine().display_width() / m_rt->engine().room_width(); }
    void expect_room_fills_window(int w, int h, const std::string& what) {
        const RoomSize wanted = room_for_window(w, h);
        EXPECT_NEAR(engine().room_width(), wanted.width, kTol) << what;
        EXPECT_NEAR(engine().room_height(), wanted.height, kTol) << what;
        EXPECT_NEAR(engine().room_width() / engine().room_height(), static_cast<double>(w) / h, 1e-9) << what;
        EXPECT_EQ(get_screen_orientation(rt()), w > h ? ScreenOrientation::landscape : ScreenOrientation::portrait)
            << what;
    }

    Runtime& rt() { return *m_rt; }
    Engine& engine() { return m_rt->engine(); }
    Game& game() { return test::must(get_game(*m_rt), "game object"); }

    test::TempDir m_dir{"kl_desktop"};
    std::unique_ptr<Runtime> m_rt;
    SdlBackend* m_backend = nullptr;
    bool m_scripted = true;
};

TEST_F(DesktopWindow, TheRoomTakesTheWindowsProportionsInEitherShape) {
    for (const auto& [w, h] : {std::pair{768, 960}, std::pair{1600, 1000}, std::pair{600, 1200}, std::pair{900, 900}}) {
        open(w, h);
        expect_room_fills_window(w, h, std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(DesktopWindow, AResizeAcrossTheSquareTurnsTheRoomAndTheGameGoesOn) {
    open(768, 960);
    tap_room(game().deck_x, game().deck_y);
    run(20);
    ASSERT_EQ(get_game_moves(rt()), 1);
    const Board before = game_to_board(game());
    const Handle<Controls_Overlay> old_overlay = engine().first_handle<Controls_Overlay>();

    m_backend->resize_window(1400, 900);
    run(5);
    EXPECT_EQ(get_screen_orientation(rt()), ScreenOrientation::portrait) << "waits for the size to settle";
    run(25);
    expect_room_fills_window(1400, 900, "turned to landscape");
    EXPECT_FALSE(engine().exists(old_overlay));
    ASSERT_EQ(engine().count<Controls_Overlay>(), 1);
    EXPECT_NEAR(engine().first<Controls_Overlay>()->top_bar_sprite_y_scale, 0.6, kTol);
    EXPECT_EQ(game_to_board(game()), before);
    EXPECT_EQ(get_game_moves(rt()), 1);

    resize(900, 1400);
    expect_room_fills_window(900, 1400, "back to portrait");
    EXPECT_EQ(game_to_board(game()), before);
}

TEST_F(DesktopWindow, AWindowBeingDraggedRebuildsTheRoomOnceItStops) {
    open(768, 960);
    const Handle<Game> first = engine().first_handle<Game>();
    for (int i = 0; i < 40; ++i) {
        m_backend->resize_window(768 - 4 * i, 960 + 3 * i);
        run(1);
    }
    EXPECT_TRUE(engine().exists(first)) << "no new room while the size keeps changing";
    run(12);
    EXPECT_FALSE(engine().exists(first));
    expect_room_fills_window(768 - 4 * 39, 960 + 3 * 39, "after the drag");
}

TEST_F(DesktopWindow, ThePointerLandsWhereTheTableIsDrawnAfterAResize) {
    open(768, 960); // deals the game at a fixed pace and saves it
    open(768, 960, DesktopRoom::window, false); // the same game, resumed, with SDL's own pointer
    const int moves = static_cast<int>(get_game_moves(rt()));
    m_backend->resize_window(600, 1000);
    for (int i = 0; i < 120 && std::abs(engine().room_height() - 1920) > kTol; ++i) run(1);
    expect_room_fills_window(600, 1000, "resized");
    const double s = 600 / engine().room_width();
    const int wx = static_cast<int>(std::lround(game().deck_x * s)), wy = static_cast<int>(std::lround(game().deck_y * s));
    m_backend->queue_mouse_event(true, wx, wy);
    run(1);
    EXPECT_TRUE(engine().input().pointer_pressed());
    EXPECT_NEAR(engine().input().pointer_x(), wx / s, 1e-6) << "the room starts at the window's edge";
    EXPECT_NEAR(engine().input().pointer_y(), wy / s, 1e-6);
    m_backend->queue_mouse_event(false, wx, wy);
    run(3);
    EXPECT_EQ(get_game_moves(rt()), moves + 1) << "the stock took the tap where it is drawn";
}

struct OpenWindowResize {
    const char* name;
    int from_w, from_h, to_w, to_h;
};

const OpenWindowResize kOpenWindowResizes[] = {
    {"portrait_taller", 768, 960, 700, 1300},
    {"portrait_wider", 700, 1300, 768, 960},
    {"landscape_wider", 1400, 900, 1800, 900},
    {"landscape_squarer", 1800, 900, 1100, 1000},
};

class DesktopWindowOpen : public DesktopWindow, public ::testing::WithParamInterface<OpenWindowResize> {};

// The new-game window with Draw 3 and Vegas + chosen but not yet dealt, through a resize within one
// orientation: it comes back at the centre of the new room, whole inside it, with the choices kept.
TEST_P(DesktopWindowOpen, TheNewGameWindowComesBackRightForTheNewSize) {
    const OpenWindowResize& c = GetParam();
    open(c.from_w, c.from_h);
    run(30); // a window that opens in landscape turns the room in its first checks
    const Board before = game_to_board(game());
    create_new_game_window(rt());
    run(20);
    window_new_game* w = engine().first<window_new_game>();
    ASSERT_NE(w, nullptr);
    for (const int i : {0, 1}) {
        const option_switch_new_game& sw = test::must(engine().get(w->option[i]), "switch");
        const std::size_t section = i == 0 ? 1 : 2;
        tap_room(sw.x + sw.switch_x_rel + sw.section_rel_x[section], sw.y + sw.switch_y_rel);
        run(15);
    }
    ASSERT_EQ(engine().get(w->option[0])->enabled_option_index, 1);
    ASSERT_EQ(engine().get(w->option[1])->enabled_option_index, 2);

    resize(c.to_w, c.to_h);
    expect_room_fills_window(c.to_w, c.to_h, c.name);
    ASSERT_EQ(engine().count<window_new_game>(), 1);
    w = engine().first<window_new_game>();
    EXPECT_NEAR(w->x, engine().room_width() / 2, kTol);
    EXPECT_NEAR(w->y, engine().room_height() / 2, kTol);
    EXPECT_NEAR(test::must(w->backdrop(), "backdrop").image_alpha, 0.4, kTol);
    EXPECT_FALSE(engine().any<window_animation_generic>());
    EXPECT_EQ(engine().get(w->option[0])->enabled_option_index, 1) << "Draw 3 kept";
    EXPECT_EQ(engine().get(w->option[1])->enabled_option_index, 2) << "Vegas + kept";
    EXPECT_NEAR(engine().get(w->tick_box)->image_alpha, 1, kTol) << "the reset box shown for Vegas +";
    run(2);
    for (const Instance* child : {static_cast<const Instance*>(engine().get(w->option[0])),
                                  static_cast<const Instance*>(engine().get(w->option[1])),
                                  static_cast<const Instance*>(engine().get(w->button[0])),
                                  static_cast<const Instance*>(engine().get(w->button[1])),
                                  static_cast<const Instance*>(engine().get(w->close_button))}) {
        ASSERT_NE(child, nullptr);
        EXPECT_LT(std::abs(child->x - w->x), w->width / 2) << c.name;
        EXPECT_LT(std::abs(child->y - w->y), w->height / 2) << c.name;
    }
    EXPECT_TRUE(is_any_window_open(rt()));
    EXPECT_EQ(game_to_board(game()), before);
    EXPECT_EQ(get_draw_amount(rt()), 1) << "nothing is written until New Deal";
}

INSTANTIATE_TEST_SUITE_P(Resizes, DesktopWindowOpen, ::testing::ValuesIn(kOpenWindowResizes),
                         [](const auto& info) { return std::string(info.param.name); });

// The language window is as high as the room allows: through a resize it comes back at the new room's
// height, scrolled as far down its list as before.
TEST_F(DesktopWindow, TheLanguageWindowComesBackAtTheNewHeightScrolledAsBefore) {
    open(768, 960);
    create_languages_window_from_control_panel(rt());
    run(20);
    window_languages* w = engine().first<window_languages>();
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->height, engine().room_height() - 2 * 75, kTol);
    w->scroller._scroll_y -= 1000;
    run(1);
    const double scrolled = w->scroller._scroll_y_max - w->scroller._scroll_y;
    const double row_3_from_top = engine().get(w->button[3])->y - (w->y - w->height / 2);

    resize(700, 1300);
    expect_room_fills_window(700, 1300, "taller");
    ASSERT_EQ(engine().count<window_languages>(), 1);
    w = engine().first<window_languages>();
    EXPECT_NEAR(w->height, engine().room_height() - 2 * 75, kTol);
    EXPECT_NEAR(w->scroller._scroll_y_max - w->scroller._scroll_y, scrolled, kTol);
    EXPECT_NEAR(engine().get(w->button[3])->y - (w->y - w->height / 2), row_3_from_top, kTol);
    EXPECT_NEAR(test::must(w->backdrop(), "backdrop").image_alpha, 0.4, kTol);
}

TEST_F(DesktopWindow, AResizeWaitsWhileAWindowCannotComeBackOrTheDealIsWon) {
    open(768, 960);
    create_end_game_window(rt()); // its results reveal would start over
    run(40);
    m_backend->resize_window(700, 1300);
    run(60);
    EXPECT_NEAR(engine().room_height(), 1680, kTol) << "the end-game window keeps its room";
    EXPECT_TRUE(engine().any<window_end_game>());
    close_end_game_window(rt());
    run(12 + 9); // the closing slide, then the next check
    expect_room_fills_window(700, 1300, "once the window has closed");

    set_game_phase(rt(), GamePhase::ended);
    m_backend->resize_window(768, 960);
    run(60);
    EXPECT_NEAR(engine().room_height(), 1996.8, 1e-3) << "a won deal keeps its table until the next deal";
    kln_create_new_deal(rt());
    run(2);
    expect_room_fills_window(768, 960, "the next deal");
}

TEST_F(DesktopWindow, TheFixedRoomIgnoresTheWindow) {
    open(768, 960, DesktopRoom::fixed);
    resize(1400, 900);
    EXPECT_NEAR(engine().room_width(), 1536, kTol);
    EXPECT_NEAR(engine().room_height(), 1920, kTol);
    EXPECT_EQ(get_screen_orientation(rt()), ScreenOrientation::portrait);
}

TEST_F(DesktopWindow, TheOrientationKeyTurnsTheWindow) {
    InputScript script;
    script.keys = {{400, '8'}};
    open(768, 960, DesktopRoom::window, true, script);
    run(400 - static_cast<int>(engine().frame_number()) + 30);
    EXPECT_EQ(engine().display_width(), 960);
    EXPECT_EQ(engine().display_height(), 768);
    expect_room_fills_window(960, 768, "turned by the key");
}

} // namespace
} // namespace kl
