// A frame of the game room with and without the overlay (its bars, four figures, title and five bar
// buttons) and nothing changing, on the headless backend and on SDL's software renderer: the overlay's
// share of a frame at rest; and the lock checks its controls make in every step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "screen/bar_buttons.hpp"
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {
namespace {

// A launched game with its deal dealt, at rest.
void settle(Runtime& rt, bool with_overlay) {
    launch_game(rt);
    for (int i = 0; i < 600 && is_card_deal_animation_playing(rt); ++i) rt.engine().run_frame();
    for (int i = 0; i < 60; ++i) rt.engine().run_frame();
    if (!with_overlay) rt.engine().destroy_all<Controls_Overlay>();
}

void BM_GameFrameHeadless(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_overlay"), OsType::desktop}};
    attach_headless_engine(rt, true);
    settle(rt, state.range(0) != 0);
    for (auto _ : state) rt.engine().run_frame();
    state.SetLabel(state.range(0) ? "with overlay" : "without overlay");
}
BENCHMARK(BM_GameFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GameFrameSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_overlay_sdl"), OsType::desktop}};
    if (!bench::attach_bench_sdl(rt, false)) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    settle(rt, state.range(0) != 0);
    for (auto _ : state) rt.engine().run_frame();
    state.SetLabel(state.range(0) ? "with overlay" : "without overlay");
}
BENCHMARK(BM_GameFrameSdlSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the bar's buttons, the bulb and the auto-complete button now work out in every step: whether each
// may be pressed (the bar usable, no window, no deal), in a settled game room with its full overlay.
void BM_ControlLocksOfOneStep(benchmark::State& state) {
    Runtime rt{RuntimeConfig{bench::player_save_dir("klondike_bench_locks"), OsType::desktop}};
    attach_headless_engine(rt, true);
    settle(rt, true);
    for (auto _ : state) {
        bool locked = false;
        for (const bool during_deal : {false, false, false, true, true}) locked |= is_bar_button_locked(rt, during_deal);
        locked |= is_any_window_open(rt); // the auto-complete button
        benchmark::DoNotOptimize(locked);
    }
    state.SetLabel(std::to_string(rt.engine().instance_count()) + " instances");
}
BENCHMARK(BM_ControlLocksOfOneStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kl
