#pragma once
// Fixture of the interface tests: a headless engine with the interface art at its real sizes (no
// pixels), every sound, 10-ms steps and linear curves, plus a scripted pointer.
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "test_support.hpp"

namespace kl::test {

inline constexpr std::int64_t kUiStepUs = 10000;

inline StandInAssets ui_stand_ins() {
    namespace n = asset_names;
    StandInAssets a = StandInAssets::main_deck();
    a.sprite(n::kWindowBody, 1, 50, 50)
        .sprite(n::kWindowShadow, 1, 90, 90)
        .sprite(n::kWindowInnerStroke, 1, 254, 254)
        .sprite(n::kWindowTopbar, 1, 120, 124)
        .sprite(n::kWindowStripe, 1, 512, 56)
        .sprite(n::kWindowShine, 1, 512, 64)
        .sprite(n::kGlow, 1, 128, 128)
        .sprite(n::kButtonBlue, 1, 240, 112)
        .sprite(n::kButtonBody, 1, 200, 104)
        .sprite(n::kButtonClose, 1, 88, 88)
        .sprite(n::kCoinBox, 1, 120, 64)
        .sprite(n::kOptionSwitchFrame, 1, 102, 102)
        .sprite(n::kOptionSwitchKnob, 1, 120, 76)
        .sprite(n::kScrollSlider, 1, 6, 6)
        .sprite(n::kScrollShadowTop, 1, 64, 28)
        .sprite(n::kScrollShadowBottom, 1, 64, 28)
        .sprite(n::kTickBoxBase, 1, 80, 80)
        .sprite(n::kTickBox, 1, 64, 64)
        .sprite(n::kTickBoxTick, 1, 64, 64)
        .sprite(n::kPopStar, 1, 64, 64)
        .sprite(n::kTopBarMain, 1, 1536, 142)
        .every_sound();
    return a;
}

class UiTest : public RuntimeTest {
protected:
    UiTest() : RuntimeTest(Start::headless) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        load_stand_ins(ui_stand_ins());
        backend().set_step_us(kUiStepUs);
        engine().run_frame(); // from here on every step lasts kUiStepUs
        backend().clear_sound_log();
    }

    // Replaces a curve channel with a straight line.
    void linear_curve(int curve, const std::string& channel, double from = 0, double to = 1) {
        engine().curves().set_channel(curve, channel, CurveChannel{CurveChannel::Interp::linear, {{0, from}, {1, to}}});
    }

    // Pointer script: each call is one step with the pointer as given.
    void down(double x, double y) { step(true, x, y); }
    void hold(double x, double y) { step(true, x, y); }
    void up(double x, double y) { step(false, x, y); }
    void idle(int steps = 1) {
        for (int i = 0; i < steps; ++i) step(m_down, m_x, m_y);
    }
    void step(bool pointer_down, double x, double y) {
        m_down = pointer_down;
        m_x = x;
        m_y = y;
        backend().set_pointer(pointer_down, x, y);
        engine().run_frame();
    }
    // Releases wherever the pointer is and lets a step pass with it up.
    void lift() { step(false, m_x, m_y); }

    int sound_count(std::string_view name) const {
        int n = 0;
        for (const auto& line : backend().sound_log())
            if (line == "play " + std::string(name)) ++n;
        return n;
    }

    std::vector<RecordedDraw> sprite_draws(std::string_view sprite_name) {
        const int sprite = engine().gfx().sprite_index(std::string(sprite_name));
        std::vector<RecordedDraw> out;
        for (const auto& d : backend().draws())
            if (d.kind == RecordedDraw::Kind::sprite && d.sprite == sprite) out.push_back(d);
        return out;
    }

private:
    bool m_down = false;
    double m_x = 0, m_y = 0;
};

} // namespace kl::test
