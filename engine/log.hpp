#pragma once
// Developer debug log. When it is on, lines are kept in memory (tests read them) and, when asked, echoed to
// stderr; when it is off, lines are dropped and enabled() tells callers they may skip building them.
// Notices are the few lines a player should see on the terminal whatever the setting.
#include <string>
#include <vector>

namespace kl {

class DebugLog {
public:
    void set_enabled(bool on) { m_enabled = on; }
    void set_echo(bool echo) { m_echo = echo; }
    // Cheap: callers test it before composing expensive debug text.
    bool enabled() const { return m_enabled; }
    // Whether kept lines also go to the terminal.
    bool echoes() const { return m_echo; }
    void line(const std::string& text);
    // Always on stderr (and kept while the log is on).
    void notice(const std::string& text);
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;
    void clear() { m_lines.clear(); }

private:
    static constexpr std::size_t kMaxKept = 4096;
    void keep(const std::string& text);

    std::vector<std::string> m_lines;
    bool m_enabled = true;
    bool m_echo = false;
};

// Whether the desktop program's debug output was asked for: the --debug option or KL_DEBUG set to
// anything but "" or "0".
bool debug_output_requested(int argc, char** argv);

} // namespace kl
