#pragma once
// A segmented control: a frame split into equal sections with a text each, and a knob behind the selected
// one. A tap on another section moves the selection there with a short knob animation and raises
// perform_action for one step; while that animation runs the switch ignores the pointer.
//
// A child's create runs the parent's, sets its sections, selection and geometry, then calls
// recompute_sections() and sets each section's text scale and y. Its step computes `locked`, runs the
// parent's step and acts on perform_action; readers take option[enabled_option_index].
#include <cstdint>
#include <string>
#include <vector>

#include "engine/instance.hpp"
#include "ui/button_global.hpp"

namespace kl {

class option_switch_generic : public Instance {
public:
    static constexpr int kDepth = -700;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Section width and centres for the current width and number of sections.
    void recompute_sections();
    // The section whose band (the section with the gap to its left) holds the room x; -1 for none.
    int section_at(double px) const;

    bool pressed = false, on_button = false;
    bool locked = false;
    bool perform_action = false;
    double switch_x_rel = 0, switch_y_rel = 0;
    double switch_width = 600, switch_height = 0;
    double shadow_margin = 9;
    double side_margin = 4, section_margin = 12;
    std::vector<std::string> section_text{"Normal", "Vegas"};
    std::vector<int> option{0, 1};
    int total_options = 2;
    int enabled_option_index = 0;
    double section_width = 0, section_height = 0;
    std::vector<double> section_rel_x;
    double option_text_scale_max = 1.2;
    std::vector<double> option_text_scale;
    std::vector<double> option_text_rel_y;
    double knob_scale = 1, knob_alpha = 1;
    double frame_alpha = 1;
    Colour text_color_active = make_colour_rgb(0, 45, 124);
    Colour text_color_inactive = c_white;
    int font = 0;
    double font_offset_x = 0, font_offset_y = 0;

private:
    bool is_inside(double px, double py) const;
};

// The knob's grow-in after a change of selection.
class option_switch_animation : public Instance {
public:
    void on_step() override;

    Handle<option_switch_generic> obj;
    double initial_scale = 0.85, final_scale = 1;
    double initial_alpha = 0.5, final_alpha = 1;
    CurveRef _channel{29, "movement"};
    std::int64_t anim_time_lim = 100000;
    std::int64_t anim_time = 0;
    double anim_ratio = 0;
};

void play_option_switch_animation(option_switch_generic& sw);
bool is_self_option_switch_animation_playing(const option_switch_generic& sw);

} // namespace kl
