#pragma once
// The info panel: a press on the top bar's main band slides a label out beside each of its four values
// and a "Game info" title down under the bar; they stay 5 s, and any later press closes them at once.
#include <array>
#include <cstdint>
#include <string>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

enum class InfoPanelStage { idle = 0, show = 1, wait = 2, hide = 3 };

inline constexpr int kInfoPanelTexts = 5; // the four labels, then the title

class info_panel_tutorial : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    struct Text {
        std::string text;
        double x_start = 0, y_start = 0, x_end = 0, y_end = 0;
        double x = 0, y = 0;
        double alpha = 0, scale = 0.7, scale_end = 0.95;
    };
    std::array<Text, kInfoPanelTexts> texts;
    double box_width = 0, box_height = 0;
    InfoPanelStage stage = InfoPanelStage::show;
    std::int64_t timer = 0;

private:
    void apply(double r);
};

// Opens the panel unless one exists.
void create_info_panel_tutorial(Runtime& rt);
// The panel may open unless the game has ended, a window is open, auto-complete or the ending runs, or in
// portrait while the auto-complete button covers the bar's centre.
bool is_info_panel_enabled(Runtime& rt);
bool is_info_panel_animation_playing(Runtime& rt);

} // namespace kl
