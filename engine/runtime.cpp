/*
 * Sets up a launch's log and random numbers, names its save file and takes ownership of the
 * engine.
 */
#include "engine/runtime.hpp"

#include "engine/engine.hpp"

namespace kl {

Runtime::Runtime(RuntimeConfig config) : m_config(std::move(config)) {
    m_log.set_enabled(m_config.debug_log);
    m_log.set_echo(m_config.echo_log);
    m_random.randomize();
}

// Defined here because destroying m_engine needs the complete Engine type.
Runtime::~Runtime() = default;

std::string Runtime::save_file_path() const {
    if (m_config.save_dir.empty()) return "save.ini";
    return m_config.save_dir + "/save.ini";
}

void Runtime::attach_engine(std::unique_ptr<Engine> engine) { m_engine = std::move(engine); }

} // namespace kl
