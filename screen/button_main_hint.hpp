#pragma once
// The bottom bar's hint button as far as the end check needs it: the bulb's state and its animation
// stage. Its face, label, press and light animations come with the bottom bar.
#include "engine/instance.hpp"

namespace kl {

inline constexpr int lightbulb_state_off = 0;
inline constexpr int lightbulb_state_on = 1;

enum class HintBulbStage { idle, light_off, light_on };

class button_main_hint : public Instance {
public:
    static constexpr int kDepth = -350;

    void on_create() override { persistent = true; }
    void on_draw() override {}

    int lightbulb_state = lightbulb_state_on;
    HintBulbStage anim_stage = HintBulbStage::idle;
};

} // namespace kl
