#pragma once
// The game speed and its frame periods in whole microseconds. A frame lasts 1000000 / 60 = 16666.67 us, so a
// period is 16666 or 16667 us, its remainder carried into the next: frame k starts at k * 1000000 / 60 us.
#include <cstdint>

namespace kl {

inline constexpr int kGameSpeed = 60;

// The length of `count` periods from frame `first` on: two periods are 33333 or 33334 us, sixty exactly a second.
constexpr std::int64_t frame_periods_us(std::uint64_t first, std::uint64_t count) {
    return static_cast<std::int64_t>((first + count) * 1000000 / kGameSpeed - first * 1000000 / kGameSpeed);
}

} // namespace kl
