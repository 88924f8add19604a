#pragma once
// The game's own random generator (xoshiro256**, seeded through splitmix64) and uniform shuffle,
// so that one seed gives the same sequence and the same deal on every platform and compiler.
#include <cstdint>
#include <utility>
#include <vector>

namespace kl {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { set_seed(seed); }

    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return m_seed; }
    // New seed from an unpredictable source (std::random_device); in a repeatable run, from the generator
    // itself, so that a run from one seed is the same every time (tests that compare two runs).
    void randomize();
    void set_repeatable(bool on) { m_repeatable = on; }

    std::uint64_t next_u64();
    // Uniform integer in [0, bound) without modulo bias; bound 0 gives 0.
    std::uint64_t below(std::uint64_t bound);
    // Uniform integer in [lo, hi], both included.
    int range(int lo, int hi);
    // Uniform real in [0, max).
    double real(double max);

    // Fisher-Yates with the unbiased bounded draw above.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t m_state[4]{};
    std::uint64_t m_seed = 0;
    bool m_repeatable = false;
};

} // namespace kl
