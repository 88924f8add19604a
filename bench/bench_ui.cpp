// One frame with an open window: its shadow, drifting stripes and shine, body, inner stroke, title bar and
// title over its backdrop, on the headless backend (the toolkit's own cost) and on SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "ui/global_window.hpp"

namespace kl {
namespace {

class BenchWindow : public global_window {
public:
    void on_create() override {
        global_window::on_create();
        title = "Settings";
        window_prepare_crown_mask();
        window_prepare_title_bar();
        shine_time = shine_time_lim; // the shine sweeps from the first frame on
    }
};

void open_bench_window(Engine& engine) {
    const auto h = engine.create<BenchWindow>(engine.room_width() / 2, engine.room_height() / 2, global_window::kDepth);
    if (auto* w = engine.get(h); w && w->backdrop()) w->backdrop()->image_alpha = 0.4;
}

void BM_UiWindowFrameHeadless(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    attach_headless_engine(rt, true);
    open_bench_window(rt.engine());
    rt.engine().run_frame(); // paints the window's layers that are made once
    for (auto _ : state) rt.engine().run_frame();
}
BENCHMARK(BM_UiWindowFrameHeadless)->Unit(benchmark::kMicrosecond);

// Arg 0: drawn into a room-sized texture (screenshots); 1: straight into the default window, as the
// desktop program draws.
void BM_UiWindowFrameSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    if (!bench::attach_bench_sdl(rt, state.range(0) == 0)) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    open_bench_window(rt.engine());
    rt.engine().run_frame();
    for (auto _ : state) rt.engine().run_frame();
}
BENCHMARK(BM_UiWindowFrameSdlSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
