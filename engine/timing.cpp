/*
 * Reads KL_TIMING afresh on each call instead of caching it, and stamps launch steps with the
 * system clock rather than a steady one, so other processes' times compare directly.
 */
#include "engine/timing.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kl {

bool timing_requested() {
    const char* timing = std::getenv("KL_TIMING");
    return timing && *timing && std::strcmp(timing, "0") != 0;
}

std::int64_t wall_clock_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void report_launch_step(const char* name) {
    if (!timing_requested()) return;
    std::fprintf(stderr, "klondike-timing: step %s at %lld us\n", name, static_cast<long long>(wall_clock_us()));
}

} // namespace kl
