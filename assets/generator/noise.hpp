#pragma once
// A small seeded generator, so every run of the generator writes the same bytes.
#include <cstdint>

namespace kl::art {

class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed ? seed : 0x9e3779b97f4a7c15ull) {}

    uint64_t next() {
        // xorshift64*
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545f4914f6cdd1dull;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // Uniform in [-1, 1).
    double signed_unit() { return unit() * 2.0 - 1.0; }

private:
    uint64_t m_state;
};

} // namespace kl::art
