#include <gtest/gtest.h>

#include "core/auto_complete.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "dialogs/window_end_game.hpp"
#include "dialogs/window_new_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/auto_complete_button.hpp"
#include "screen/button_main_hint.hpp"
#include "screen/card_animation.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "screen/ending_animation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

using namespace test;

// A whole game played from the bar with the generated art on the headless backend, by a scripted finger:
// the undo button and its long press, the bulb, the new-game button, then a deal that only needs
// finishing, the auto-complete button and the king waterfall up to the end-game window.
class PlayFromBar : public RuntimeTest {
protected:
    PlayFromBar() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        backend().set_step_us(0); // the game speed's own periods
        skip_language_prompt();
        launch_game(rt());
        run_until([&] { return !is_card_deal_animation_playing(rt()); });
        run(30);
    }
    void frame(bool down, double x, double y) {
        backend().set_pointer(down, x, y);
        engine().run_frame(false);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame(false, 0, 0);
    }
    template <class Done>
    bool run_until(Done done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame(false, 0, 0);
        }
        return done();
    }
    void tap(double x, double y) {
        frame(true, x, y);
        frame(false, x, y);
        run_until([&] { return !is_card_animation_playing(rt()); });
    }
    // A table that only needs finishing, with enough moves played for the auto-complete button.
    void offer_auto_complete() {
        Board b;
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 13; number >= 1; --number) b.lanes[suit].push_back({suit * 13 + number - 1, Orientation::up});
        start_game_with(b);
        set_game_moves(rt(), kAutoCompleteMinMoves);
        check_for_end_game(rt());
    }
    Instance& bar_button(int slot) { return must(engine().get_instance(must(engine().first<Controls_Overlay>()).control_button[slot])); }
};

TEST_F(PlayFromBar, AWholeGameFromTheBar) {
    // Three stock presses, one undone by a tap on the undo button, the rest by holding it.
    set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_HOLD_UNDO, 1);
    for (int i = 0; i < 3; ++i) tap(game().deck_x, game().deck_y);
    ASSERT_EQ(game().history_last_move, 2);
    tap(bar_button(4).x, bar_button(4).y);
    EXPECT_EQ(game().history_last_move, 1);
    for (int i = 0; i < 120; ++i) frame(true, bar_button(4).x, bar_button(4).y);
    frame(false, bar_button(4).x, bar_button(4).y);
    EXPECT_EQ(game().history_last_move, -1) << "the long press walks back to the start";

    const std::int64_t hints = get_game_hints(rt());
    tap(bar_button(3).x, bar_button(3).y);
    EXPECT_EQ(get_game_hints(rt()), hints + 1) << "a hint from the bulb";

    tap(bar_button(2).x, bar_button(2).y);
    EXPECT_TRUE(engine().any<window_new_game>()) << "the new-game button opens its window";
    engine().destroy_all<window_new_game>();

    // A new deal (the developer key's call), then a table that only needs finishing.
    kln_create_new_deal(rt());
    run(2);
    run_until([&] { return !is_card_deal_animation_playing(rt()); });
    offer_auto_complete();
    run(20);
    button_auto_complete& button = must(engine().first<button_auto_complete>());
    tap(button.x, button.y);
    EXPECT_TRUE(is_auto_complete_running(rt()) || get_game_phase(rt()) == GamePhase::ended);
    ASSERT_TRUE(run_until([&] { return get_game_phase(rt()) == GamePhase::ended; }));
    EXPECT_TRUE(run_until([&] { return is_ending_animation_playing(rt()); }, 200)) << "the king waterfall";
    EXPECT_TRUE(run_until([&] { return does_end_game_window_exist(rt()); }, 6000));
    EXPECT_FALSE(engine().any<button_auto_complete>());
}

// Every control of the bar, and the auto-complete button, knows in every step whether it may be pressed,
// not only when a press starts: a window opened without a touch locks them all in its first step.
TEST_F(PlayFromBar, ControlsWorkOutTheirLockEveryStep) {
    offer_auto_complete();
    run(30);
    const InstanceId auto_complete = must(engine().first<button_auto_complete>()).id();
    std::vector<const Button_Global*> controls;
    for (int slot = 0; slot < total_control_buttons; ++slot) controls.push_back(dynamic_cast<const Button_Global*>(&bar_button(slot)));
    controls.push_back(engine().get<Button_Global>(auto_complete));
    for (const Button_Global* c : controls) ASSERT_TRUE(c && !c->locked);
    create_new_game_window(rt());
    run(1);
    for (const Button_Global* c : controls) EXPECT_TRUE(c->locked) << c->id() << " while a window opens";
    close_new_game_window(rt());
    run(30);
    for (const Button_Global* c : controls) EXPECT_FALSE(c->locked) << c->id() << " once it has gone";
}

} // namespace
} // namespace kl
