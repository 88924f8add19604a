#pragma once
// Fixture of the settings, statistics and how-to-play tests: a launched game on the headless backend with
// the generated art and the real fonts, 10-ms steps, no language prompt, and a scripted pointer.
#include <string>

#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "settings/settings_window.hpp"
#include "test_support.hpp"

namespace kl::test {

inline constexpr std::int64_t kWindowStepUs = 10000;
inline constexpr int kSlideSteps = 21; // past a 0.2-s slide

class SettingsWindowsTest : public RuntimeTest {
protected:
    SettingsWindowsTest() : RuntimeTest(Start::generated) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        window_language_set_prompt_status(rt(), false);
        launch_game(rt());
        backend().set_step_us(kWindowStepUs);
        steps(40); // the deal lands
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    void pointer(bool down, double x, double y) {
        backend().set_pointer(down, x, y);
        steps();
    }
    void tap(double x, double y) {
        pointer(true, x, y);
        pointer(false, x, y);
    }
    // Press, move in `moves` steps by (dx, dy), release there.
    void drag(double x, double y, double dx, double dy, int moves = 6) {
        pointer(true, x, y);
        for (int i = 1; i <= moves; ++i) pointer(true, x + dx * i / moves, y + dy * i / moves);
        pointer(false, x + dx, y + dy);
    }
    void press_back() {
        backend().press_key(kKeyBack);
        steps();
        backend().release_key(kKeyBack);
        steps();
    }
    bool logged(const std::string& line) { return rt().log().contains(line); }
    int platform_count(const std::string& line) const {
        int n = 0;
        for (const auto& l : backend().platform_log()) n += l == line;
        return n;
    }

    window_settings* settings() { return engine().first<window_settings>(); }
    window_settings& open_settings() {
        create_settings_window(rt());
        steps(kSlideSteps);
        return *settings();
    }
    settings_menu_item* row(SettingsRowKind kind) {
        settings_menu_item* found = nullptr;
        engine().for_each<settings_menu_item>([&](settings_menu_item& r) {
            if (r.kind == kind) found = &r;
        });
        return found;
    }
    // Scrolls the open settings list so that the row stands in the middle of the list area.
    void scroll_to(SettingsRowKind kind) {
        window_settings& w = *settings();
        for (std::size_t i = 0; i < w.button.size(); ++i)
            if (engine().get(w.button[i])->kind == kind)
                scroller_set_y(w.scroller, w.scroller._scroll_y_max + w.scroller.scroll_area_height / 2 - w.button_rel_y[i]);
        steps();
    }
    void tap_side_button(const settings_menu_item& r) { tap(r.x + r.button_rel_x, r.y + r.button_rel_y); }
};

} // namespace kl::test
