#pragma once
// The launch fade-in: black over the game room's first frames, lifting by 1/15 a step. It counts steps,
// so the screen is clear after 15 steps whatever the frame rate, and it goes in the 16th.
#include "engine/instance.hpp"

namespace kl {

class Runtime;

class Fade_In : public Instance {
public:
    static constexpr int kDepth = -900000;
    static constexpr int kSteps = 15;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    double alpha() const { return image_alpha; }

private:
    int m_steps_done = 0;
};

// Creates the fade-in unless one runs; it outlives the change into the game room.
void fade_in_at_launch(Runtime& rt);

} // namespace kl
