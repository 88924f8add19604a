#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "settings/statistics.hpp"
#include "ui/window_queries.hpp"
#include "board_notation.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// Steps of exactly 10 ms, so the reveal's limits fall on whole steps.
constexpr std::int64_t kStepUs = 10000;

class EndWindows : public test::RuntimeTest {
protected:
    EndWindows() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        launch_game(rt());
        backend().set_step_us(kStepUs);
        steps(30);
    }
    void steps(int n, bool draw = false) {
        for (int i = 0; i < n; ++i) engine().run_frame(draw);
    }
    // The sample results of the developer keys, with the record flags given.
    void store_results(std::int64_t points, double seconds, std::int64_t moves, std::int64_t coins,
                       std::array<bool, 3> records = {true, true, true}) {
        set_temp_value_points(rt(), points);
        set_temp_value_time(rt(), static_cast<std::int64_t>(seconds_to_microseconds(seconds)));
        set_temp_value_moves(rt(), moves);
        set_temp_value_coin_earnings(rt(), coins);
        set_temp_best_score_achieved(rt(), records[0]);
        set_temp_best_time_achieved(rt(), records[1]);
        set_temp_best_moves_achieved(rt(), records[2]);
    }
    window_end_game& open_end_window() {
        create_end_game_window(rt());
        return *engine().first<window_end_game>();
    }
    // Steps until the window's own time has reached t microseconds.
    void run_to(double t_us) {
        const int n = static_cast<int>(std::lround(t_us / kStepUs));
        steps(n);
    }
    void click(double x, double y) {
        backend().set_pointer(true, x, y);
        steps(1);
        backend().set_pointer(false, x, y);
        steps(1);
    }
};

TEST_F(EndWindows, ButtonsAreDrawn) {
    store_results(1015, 234.65, 139, 192);
    window_end_game& w = open_end_window();
    steps(200, true);
    const auto& b = *engine().get(w.buttons()[0]);
    int found = 0;
    for (const auto& d : backend().draws()) if (d.kind == RecordedDraw::Kind::text && d.text == "New Deal") { ++found; std::printf("text at %f %f alpha %f\n", d.x, d.y, d.alpha);} 
    std::printf("button at %f %f alpha %f w %f h %f depth %d vis %d\n", b.x, b.y, b.image_alpha, b.width, b.height, b.depth, b.visible);
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace kl
