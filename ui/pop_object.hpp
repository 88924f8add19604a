#pragma once
// A sprite that jumps up and tumbles off the bottom of the screen, then goes. It counts steps.
#include "engine/instance.hpp"

namespace kl {

class pop_object_generic : public Instance {
public:
    static constexpr int kDepth = -1000;

    void on_create() override;
    void on_step() override;

    double vspeed = -60, gravity = 8;
    double hspeed = 0, spin = 0;
};

} // namespace kl
