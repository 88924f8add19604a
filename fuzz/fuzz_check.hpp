#pragma once
// A broken promise found by a fuzz target stops the run with a line saying which one.
#include <cstdio>
#include <cstdlib>

namespace kl::fuzz {

inline void require(bool ok, const char* promise) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

} // namespace kl::fuzz
