/*
 * Two counters in the shared state decide when the image goes to the disk: open_depth for the file
 * and batch_depth for the batches. An open loads the image if that is still to be done and hands
 * it out. The last close, the end of the last batch and the engine's frame-end hook all lead to
 * commit_save_file, which does nothing while the file is open, saving is off or the image has no
 * changes. An open without its close therefore holds back every later commit.
 */
#include "core/save_file.hpp"

#include <filesystem>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"

namespace kl {

namespace {

constexpr int kMaxDamagedCopies = 99;

// The save file's image for the whole run, and what its commits need.
struct SaveFileState {
    IniFile image;
    bool loaded = false;
    int open_depth = 0;  // above 1 only when an open was (wrongly) nested
    int batch_depth = 0;
    bool saving_off = false; // no save folder: the run goes on without saving
    std::string last_report; // a failure repeated frame after frame is told once
    std::shared_ptr<const SaveDisk> disk = std::make_shared<SaveDisk>();
};

SaveFileState& save_state(Runtime& rt) { return rt.state<SaveFileState>(); }

void report_once(Runtime& rt, SaveFileState& s, const std::string& text) {
    if (text == s.last_report) return;
    s.last_report = text;
    rt.log().notice(text);
}

void load_image(Runtime& rt, SaveFileState& s) {
    // Set before the read, so a load that fails is not tried again at the next open.
    s.loaded = true;
    if (rt.config().save_dir.empty()) {
        s.saving_off = true;
        report_once(rt, s, "no folder for the save file; the game runs without saving");
        return;
    }
    if (!s.image.load(rt.save_file_path())) {
        report_once(rt, s, "save file could not be read, kept as it is and not written: " + rt.save_file_path());
    }
}

// Set at every open, so an engine attached later commits its frames too.
void hook_frame_end(Runtime& rt) {
    // The hook keeps a reference to rt, so rt must live as long as the engine can call it.
    if (rt.has_engine()) rt.engine().set_frame_end_hook([&rt] { commit_save_file(rt); });
}

bool commit_waits(Runtime& rt, const SaveFileState& s) {
    return s.batch_depth > 0 || (rt.has_engine() && rt.engine().frame_running());
}

} // namespace

IniFile& OPEN_SAVE_FILE(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.open_depth > 0) {
        rt.log("save file opened while already open; using the open file");
        ++s.open_depth;
        return s.image;
    }
    if (!s.loaded) load_image(rt, s);
    hook_frame_end(rt);
    s.open_depth = 1;
    return s.image;
}

void CLOSE_SAVE_FILE(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.open_depth == 0) {
        rt.log("save file closed while not open");
        return;
    }
    // With one nested open the depth goes 2, 1, 0: the inner close must not commit, because the
    // outer routine is still writing.
    if (--s.open_depth > 0) return;
    if (!commit_waits(rt, s)) commit_save_file(rt);
}

bool is_save_file_open(Runtime& rt) { return save_state(rt).open_depth > 0; }

void commit_save_file(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.open_depth > 0 || s.saving_off || !s.image.dirty()) return;
    DebugLog failure;
    if (s.image.commit(rt.save_file_path(), failure, *s.disk)) {
        // Forgetting the last text lets the same failure be logged again when it comes back after
        // a good commit.
        s.last_report.clear();
        return;
    }
    if (s.image.last_failure() == CommitFailure::no_folder) {
        s.saving_off = true;
        report_once(rt, s, "the save folder cannot be made; the game runs without saving: " + rt.save_file_path());
        return;
    }
    for (const std::string& line : failure.lines()) report_once(rt, s, line);
}

SaveFileBatch::SaveFileBatch(Runtime& rt) : m_rt(rt) { ++save_state(rt).batch_depth; }

SaveFileBatch::~SaveFileBatch() {
    SaveFileState& s = save_state(m_rt);
    // The depth is lowered first, so commit_waits now depends only on a running frame, whose end
    // will then do the commit.
    if (--s.batch_depth == 0 && !commit_waits(m_rt, s)) commit_save_file(m_rt);
}

void remove_save_file(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    s.image = IniFile{};
    // Counts the empty image as loaded, or the next open could read a file that the removal below
    // failed to delete.
    s.loaded = true;
    if (s.saving_off) return;
    std::error_code ec;
    std::filesystem::remove(rt.save_file_path(), ec);
}

std::string copy_save_file_aside(Runtime& rt) {
    SaveFileState& s = save_state(rt);
    if (s.saving_off || s.image.unreadable()) return "";
    std::error_code ec;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string copy = rt.save_file_path() + ".damaged-" + std::to_string(n);
        // Takes the first free number: with -1 and -2 present the copy becomes -3. An older copy
        // is not overwritten.
        if (std::filesystem::exists(copy, ec)) continue;
        // Written from the image, so changes that still wait for a commit are in the copy too. A
        // failed write or flush ends the search instead of trying the next number.
        std::string err = s.disk->write(copy, s.image.serialise());
        if (err.empty()) err = s.disk->flush(copy);
        if (err.empty()) return copy;
        report_once(rt, s, "damaged saved game not copied aside: " + copy + ": " + err);
        return "";
    }
    report_once(rt, s, "damaged saved game not copied aside: every copy's name is taken");
    return "";
}

void set_save_file_disk(Runtime& rt, std::shared_ptr<const SaveDisk> disk) {
    // A null disk brings back the default one, so commits and copies can use the pointer
    // unchecked.
    save_state(rt).disk = disk ? std::move(disk) : std::make_shared<SaveDisk>();
}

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
