#pragma once
// One runtime object per launch holds every piece of mutable state: the engine (instances, rooms,
// input, drawing, sound) and each subsystem's own state, created on first use through state<T>().
// Tests make a fresh Runtime for every case.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/log.hpp"
#include "engine/random.hpp"

namespace kl {

class Engine;

// Operating-system code. The desktop build is the developer's test build.
enum class OsType { desktop, android, ios };

// The room of the desktop build: the fixed test room of 1536 x 1920 (1920 x 1536 in landscape) shown
// letterboxed, or a room that takes the window's proportions the way a phone's room takes its display's.
enum class DesktopRoom { fixed, window };

struct RuntimeConfig {
    std::string save_dir;          // folder that holds "save.ini"
    OsType os = OsType::desktop;
    DesktopRoom desktop_room = DesktopRoom::fixed;
    bool echo_log = false;         // copy debug lines to stderr
    bool debug_log = true;         // keep debug lines; off, they are dropped (the quiet desktop program)
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeConfig& config() const { return m_config; }
    OsType os() const { return m_config.os; }
    void set_os(OsType os) { m_config.os = os; }
    void set_desktop_room(DesktopRoom room) { m_config.desktop_room = room; }
    std::string save_file_path() const;

    DebugLog& log() { return m_log; }
    void log(const std::string& line) { m_log.line(line); }
    Random& random() { return m_random; }

    // The engine exists once a backend was attached (see Engine); tests without drawing still get one.
    Engine& engine() { return *m_engine; }
    bool has_engine() const { return m_engine != nullptr; }
    void attach_engine(std::unique_ptr<Engine> engine);

    // The state object of type T for this launch, default-constructed on first use.
    template <class T>
    T& state() {
        auto key = std::type_index(typeid(T));
        auto it = m_states.find(key);
        if (it == m_states.end()) {
            it = m_states.emplace(key, std::make_shared<T>()).first;
        }
        return *static_cast<T*>(it->second.get());
    }

private:
    RuntimeConfig m_config;
    DebugLog m_log;
    Random m_random;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
    std::unique_ptr<Engine> m_engine; // declared last: its instances go before the states they use
};

} // namespace kl
