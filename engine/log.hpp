#pragma once
// Developer debug log. Lines are kept in memory (tests read them) and echoed to stderr when asked.
#include <string>
#include <vector>

namespace kl {

class DebugLog {
public:
    void set_echo(bool echo) { m_echo = echo; }
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;
    void clear() { m_lines.clear(); }

private:
    static constexpr std::size_t kMaxKept = 4096;
    std::vector<std::string> m_lines;
    bool m_echo = false;
};

} // namespace kl
