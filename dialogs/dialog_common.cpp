/*
 * Builds the plus-sign number texts and runs the icon shine, where step advances the wait and a
 * fractional frame that draw_frame turns into a drawable index.
 */
#include "dialogs/dialog_common.hpp"

#include "engine/random.hpp"

namespace kl {

std::string plus_number_text(std::int64_t n, bool right_to_left) {
    const std::string number = std::to_string(n);
    return right_to_left ? number + "+" : "+" + number;
}

void ShineTimer::step(double dt, int frame_count, Random& random) {
    wait += dt;
    if (wait < wait_lim) return;
    // With 10 frames, frame climbs to 10.0, which draw_frame holds at 9, and the next step resets
    // it.
    frame += 0.5;
    if (frame > frame_count) {
        frame = 0;
        wait = 0;
        wait_lim = next_min + random.real(next_max - next_min);
    }
}

void ShineTimer::restart(Random& random) {
    frame = 0;
    wait_lim = next_min + random.real(next_max - next_min);
    wait = wait_lim;
}

int ShineTimer::draw_frame(int frame_count) const {
    if (frame_count <= 0) return 0;
    const int f = static_cast<int>(frame);
    return f >= frame_count ? frame_count - 1 : f;
}

} // namespace kl
