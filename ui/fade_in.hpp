#pragma once
// The launch fade-in: black over the game room's first frames, lifting in 15 steps.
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

    double alpha() const { return 1.0 - static_cast<double>(m_steps_done) / kSteps; }

private:
    int m_steps_done = 0;
};

// Creates the fade-in unless one runs; it outlives the change into the game room.
void fade_in_at_launch(Runtime& rt);

} // namespace kl
