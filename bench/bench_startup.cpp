// A launch up to the first drawn frame of the game room on the headless backend with the generated art:
// the runtime and engine, the start room's steps, the game room's entry with its Game (a new deal on a
// fresh install, the saved game on a relaunch), and one step and draw. The same through SDL (dummy video
// driver, software renderer, drawn at the window's resolution) up to the first present, SDL's start
// and the art's decoding included; the real program under X is measured by scripts/measure_desktop.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "bench_support.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

std::string make_save_dir() {
    std::string tmpl = (fs::temp_directory_path() / "kl_bench_startup_XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

void launch_to_first_frame(const std::string& save_dir) {
    Runtime rt{RuntimeConfig{save_dir}};
    attach_headless_engine(rt);
    launch_game(rt);
    rt.engine().run_frame();
    benchmark::DoNotOptimize(rt.engine().instance_count());
}

void BM_StartupFreshInstall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = make_save_dir();
        state.ResumeTiming();
        launch_to_first_frame(dir);
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupFreshInstall)->Unit(benchmark::kMillisecond);

void BM_StartupResumingTheSavedGame(benchmark::State& state) {
    const std::string dir = make_save_dir();
    launch_to_first_frame(dir);
    for (auto _ : state) launch_to_first_frame(dir);
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupResumingTheSavedGame)->Unit(benchmark::kMillisecond);

void BM_StartupSdlToFirstPresent(benchmark::State& state) {
    const std::string dir = make_save_dir();
    for (auto _ : state) {
        Runtime rt{RuntimeConfig{dir}};
        if (!bench::attach_bench_sdl(rt, false)) {
            state.SkipWithError("no SDL renderer");
            break;
        }
        launch_game(rt);
        rt.engine().run_frame();
        benchmark::DoNotOptimize(rt.engine().presented_frames());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupSdlToFirstPresent)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
