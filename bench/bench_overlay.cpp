// A frame of the game room with and without the overlay (its bars, four figures, title and five bar
// buttons) and nothing changing, on the headless backend and on SDL's software renderer: the overlay's
// share of a frame at rest.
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
#include "screen/controls_overlay.hpp"
#include "screen/deal_animation.hpp"

namespace kl {
namespace {

// A save folder of a player who has closed the language window once, so no prompt covers the table.
std::string fresh_save_dir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.ini") << "[SECTION_SETTING_GLOBAL]\nSETTING_GLOBAL_LANGUAGE_PROMPT=0\n";
    return dir.string();
}

// A launched game with its deal dealt, at rest.
void settle(Runtime& rt, bool with_overlay) {
    launch_game(rt);
    for (int i = 0; i < 600 && is_card_deal_animation_playing(rt); ++i) rt.engine().run_frame();
    for (int i = 0; i < 60; ++i) rt.engine().run_frame();
    if (!with_overlay) rt.engine().destroy_all<Controls_Overlay>();
}

void BM_GameFrameHeadless(benchmark::State& state) {
    Runtime rt{RuntimeConfig{fresh_save_dir("klondike_bench_overlay"), OsType::desktop}};
    attach_headless_engine(rt, true);
    settle(rt, state.range(0) != 0);
    for (auto _ : state) rt.engine().run_frame();
    state.SetLabel(state.range(0) ? "with overlay" : "without overlay");
}
BENCHMARK(BM_GameFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GameFrameSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{fresh_save_dir("klondike_bench_overlay_sdl"), OsType::desktop}};
    if (!bench::attach_bench_sdl(rt, false)) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    settle(rt, state.range(0) != 0);
    for (auto _ : state) rt.engine().run_frame();
    state.SetLabel(state.range(0) ? "with overlay" : "without overlay");
}
BENCHMARK(BM_GameFrameSdlSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kl
