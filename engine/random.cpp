/*
 * Spreads a seed over four state words that next_u64 advances; the other draws consume that
 * sequence, so changing the number or order of draws changes later results.
 */
#include "engine/random.hpp"

#include <random>

namespace kl {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::set_seed(std::uint64_t seed) {
    m_seed = seed;
    std::uint64_t x = seed;
    // Distinct x values give distinct words, so the state is never all zero, where the generator
    // would stick.
    for (auto& s : m_state) s = splitmix64(x);
}

void Random::randomize() {
    if (m_repeatable) {
        set_seed(next_u64());
        return;
    }
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    set_seed(seed);
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Rejection sampling: drop the top partial range so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    std::uint64_t v;
    // For bound 6 the limit is UINT64_MAX - 3, so only the top four values are redrawn.
    do {
        v = next_u64();
    } while (v >= limit);
    return v % bound;
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Widened before subtracting, since hi - lo can overflow int; range(1, 6) gives span 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(below(span)));
}

double Random::real(double max) {
    // The top 53 bits fit a double exactly, so the factor stays below 1.
    return static_cast<double>(next_u64() >> 11) * (1.0 / 9007199254740992.0) * max;
}

} // namespace kl
