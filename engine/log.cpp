/*
 * Prints debug lines and player notices to stderr and keeps them in a bounded list that contains
 * searches.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kl {

void DebugLog::keep(const std::string& text) {
    // At 4096 lines the oldest 2048 go at once, so the remaining lines are shifted only once in
    // 2048 additions.
    if (m_lines.size() >= kMaxKept) {
        m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxKept / 2);
    }
    m_lines.push_back(text);
}

void DebugLog::line(const std::string& text) {
    if (!m_enabled) return;
    if (m_echo) std::fprintf(stderr, "%s\n", text.c_str());
    keep(text);
}

void DebugLog::notice(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (m_enabled) keep(text);
}

bool DebugLog::contains(const std::string& fragment) const {
    for (const auto& l : m_lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool debug_output_requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--debug") == 0) return true;
    const char* env = std::getenv("KL_DEBUG");
    return env && *env && std::strcmp(env, "0") != 0;
}

} // namespace kl
