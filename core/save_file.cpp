#include "core/save_file.hpp"

#include "engine/runtime.hpp"

namespace kl {

namespace {

// The save file while a routine has it open.
struct SaveFileState {
    IniFile file;
    int open_depth = 0; // above 1 only when an open was (wrongly) nested
};

SaveFileState& save_state(Runtime& rt) { return rt.state<SaveFileState>(); }

} // namespace

IniFile& OPEN_SAVE_FILE(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.open_depth > 0) {
        rt.log("save file opened while already open; using the open file");
        ++s.open_depth;
        return s.file;
    }
    if (!s.file.load(rt.save_file_path())) {
        rt.log("save file could not be read: " + rt.save_file_path());
    }
    s.open_depth = 1;
    return s.file;
}

void CLOSE_SAVE_FILE(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.open_depth == 0) {
        rt.log("save file closed while not open");
        return;
    }
    if (--s.open_depth > 0) return;
    if (s.file.dirty()) s.file.commit(rt.save_file_path(), rt.log());
    s.file = IniFile{};
}

bool is_save_file_open(Runtime& rt) { return save_state(rt).open_depth > 0; }

void save_single_real(Runtime& rt, std::string_view section, std::string_view key, double value) {
    OPEN_SAVE_FILE(rt).write_real(section, key, value);
    CLOSE_SAVE_FILE(rt);
}

double load_single_real(Runtime& rt, std::string_view section, std::string_view key, double def) {
    double value = OPEN_SAVE_FILE(rt).read_real(section, key, def);
    CLOSE_SAVE_FILE(rt);
    return value;
}

} // namespace kl
