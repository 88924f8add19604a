// One frame of step and draw: 60 card-sized sprites (a few turned) and a few lines of text, on the
// headless backend (the engine's own cost plus measuring) and on SDL's software renderer, into a texture
// of the room's size and straight into a window of the default size. A scene whose picture changes every
// frame is drawn every frame; a still one is only recorded and compared.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "bench_support.hpp"

namespace kl {
namespace {

constexpr int kCardW = 200, kCardH = 280;

class BenchScene : public Instance {
public:
    BenchScene(int card, bool still) : m_card(card), m_still(still) {}
    void on_step() override {
        if (!m_still) ++m_steps;
    }
    void on_draw() override {
        Graphics& g = engine().gfx();
        for (int i = 0; i < 60; ++i) {
            const double angle = i % 7 == 0 ? 6 : 0;
            g.draw_sprite_ext(m_card, 0, 120 + (i % 10) * 130, 300 + (i / 10) * 230, 1, 1, angle, c_white, 1);
        }
        g.set_colour(c_white);
        g.set_font(14);
        g.draw_text(60, 40, "Score 1015   Time 3:54   Moves " + std::to_string(m_steps % 1000));
        g.set_font(15);
        g.set_halign(HAlign::center);
        g.draw_text_ext(768, 1750, "Every new deal is played first, and offered only when it can be won far enough.",
                        -1, 1200);
        g.set_halign(HAlign::left);
    }

private:
    int m_card;
    bool m_still;
    long m_steps = 0;
};

std::string card_png() {
    const std::string path = (std::filesystem::temp_directory_path() / "klondike_bench_card.png").string();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kCardW) * kCardH * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 2] = static_cast<std::uint8_t>(i % 251);
    write_png(path, rgba, kCardW, kCardH);
    return path;
}

void add_scene(Engine& engine, const std::string& file, bool still) {
    const int card =
        engine.assets().add_sprite(SpriteInfo{"bench_card", file, 1, 1, kCardW, kCardH, kCardW / 2.0, kCardH / 2.0});
    engine.create<BenchScene>(0, 0, 0, card, still);
}

// Argument: 1 for a still scene.
void BM_FrameHeadless(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    attach_headless_engine(rt, false);
    rt.engine().text().init(rt.log());
    add_scene(rt.engine(), "", state.range(0) == 1);
    for (auto _ : state) rt.engine().run_frame();
    state.counters["presented"] = static_cast<double>(rt.engine().presented_frames());
}
BENCHMARK(BM_FrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arguments: 1 to draw straight into the window (768 x 960) instead of the room's texture; 1 for a
// still scene.
void BM_FrameSdlSoftware(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    if (!bench::attach_bench_sdl(rt, state.range(0) == 0)) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    add_scene(rt.engine(), card_png(), state.range(1) == 1);
    for (auto _ : state) rt.engine().run_frame();
}
BENCHMARK(BM_FrameSdlSoftware)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kl
