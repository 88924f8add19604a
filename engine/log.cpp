#include "engine/log.hpp"

#include <cstdio>

namespace kl {

void DebugLog::line(const std::string& text) {
    if (m_echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (m_lines.size() >= kMaxKept) {
        m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxKept / 2);
    }
    m_lines.push_back(text);
}

bool DebugLog::contains(const std::string& fragment) const {
    for (const auto& l : m_lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace kl
