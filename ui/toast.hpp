#pragma once
// Short messages in a dark rounded box near the bottom of the screen: the box fades in over 10 steps,
// holds for 60 and fades out over 10, then goes. Steps are counted, so every stage ends on its step.
//
// A child's create runs the parent's, sets its text (and scale) and calls fit_to_text(); its step runs
// the parent's step for the fades.
#include <string>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

class toast : public Instance {
public:
    static constexpr int kDepth = -1000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // The box's size for the text wrapped at w, with the margins, at the text scale.
    void fit_to_text();

    int t1_lim = 10, t2_lim = 60, t3_lim = 10;
    int t1 = 0, t2 = 0, t3 = 0;
    int stage = 0; // 0 fading in, 1 holding, 2 fading out
    Colour text_color = c_white, bg_color = c_black;
    double bg_max_alpha = 0.4;
    int font = 0;
    double x_marg = 40, y_marg = 20;
    double rad = 40;
    double width = 0, height = 0;
    std::string text = "Test";
    double sep = 0;
    double w = 0;
    double text_scale = 1;
    double text_offset_y = 0;

protected:
    void draw_box_and_text();
};

} // namespace kl
