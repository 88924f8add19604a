#pragma once
// The auto-complete button: offered by the end check once the rest of the deal can play itself out. In
// portrait a wide labelled button over the centre of the top bar, in landscape an icon button beside the
// stock. It fades in and out in 0.15 s, pulses every few seconds while untouched, and one press starts
// auto-complete and fades it away.
#include <cstdint>

#include "ui/button_global.hpp"

namespace kl {

class Runtime;

enum class AlphaAnimStage { idle = 0, show = 1, hide = 2 };

class button_auto_complete : public Button_Global {
public:
    static constexpr int kDepth = -302; // over the top bar and its title

    button_auto_complete();

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    bool portrait = true; // the size and face of the orientation it was made in, for its whole life
    double shadow_offset = 6;
    int body_sprite = -1, icon_sprite = -1;
    int label_font = 4;
    double label_size = 1.4;
    double icon_scale = 1;

    AlphaAnimStage alpha_anim_stage = AlphaAnimStage::show;
    std::int64_t alpha_anim_time = 0;
    std::int64_t alpha_anim_time_lim = 150000;

    std::int64_t pulse_time = 0;
    std::int64_t pulse_time_lim = 800000;
    std::int64_t pulse_wait = 3900000;
    std::int64_t pulse_wait_lim = 4000000;

private:
    void step_pulse(std::int64_t dt);
    void step_fade(std::int64_t dt);
    bool m_used = false;
};

// Shows the button, or turns a fading one back from its current alpha; never a second one.
void create_auto_complete_button(Runtime& rt);
// Fades every auto-complete button out; each destroys itself when the fade ends.
void destroy_auto_complete_button(Runtime& rt);
// A button is up and not on its way out.
bool is_auto_complete_button_offered(Runtime& rt);
// In landscape the button stands on the lanes' side of the stock: it moves when the hand changes.
void place_auto_complete_button_for_hand(Runtime& rt);

} // namespace kl
