#pragma once
// With KL_TIMING set (to anything but "" or "0"), the measuring scripts' lines on stderr: the wall-clock
// time of each step of a launch, and each presented frame's cost (see Engine).
#include <cstdint>

namespace kl {

bool timing_requested();
// Microseconds since the Unix epoch, as the scripts' own clock reads it.
std::int64_t wall_clock_us();
// "klondike-timing: step <name> at <us> us", when timing is on.
void report_launch_step(const char* name);

} // namespace kl
