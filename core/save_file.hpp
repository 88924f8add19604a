#pragma once
// The one save file, "save.ini", and the discipline for touching it: every routine opens it, does its
// reads and writes, and closes it before it returns.
//
// The file is read once per launch and its image stays in memory; an open hands out that image. Writes
// are committed (atomically: one temporary file, one flush, one rename) once per frame, at the frame's
// end, so a move, a new deal with all its trial deals, a win or a launch costs one commit, and a crash
// loses at most the frame in flight. Outside a frame, inside a SaveFileBatch, the commit waits for the
// batch's end; otherwise the outermost close commits. A routine that only reads never creates or
// rewrites the file.
//
// A file that cannot be read (or is too large to read) is kept as it is and never overwritten; a save
// folder that cannot be made, or none at all, leaves the game running without saving. Each is logged once.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ini.hpp"

namespace kl {

class Runtime;

// Returns the file for reading and writing until CLOSE_SAVE_FILE. Opens never nest: an open while one
// is under way is logged and hands back the file already open (its writes kept).
IniFile& OPEN_SAVE_FILE(Runtime& rt);
// Closes the file; its writes are committed as described above.
void CLOSE_SAVE_FILE(Runtime& rt);
bool is_save_file_open(Runtime& rt);

// Commits the writes waiting for the end of the frame, if there are any. The engine calls it after
// every frame.
void commit_save_file(Runtime& rt);

// Holds every commit back until the outermost batch ends, then commits once: the launch before the
// first frame, a test that calls many writers.
class SaveFileBatch {
public:
    explicit SaveFileBatch(Runtime& rt);
    ~SaveFileBatch();
    SaveFileBatch(const SaveFileBatch&) = delete;
    SaveFileBatch& operator=(const SaveFileBatch&) = delete;

private:
    Runtime& m_rt;
};

// Deletes the file from the disk and empties its image, so nothing held in memory is written back.
void remove_save_file(Runtime& rt);

// Copies the file as it stands in memory beside itself, as "save.ini.damaged-1" (-2, ... for the next),
// before a damaged part of it is dropped. Returns the copy's path, or "" when none could be written.
std::string copy_save_file_aside(Runtime& rt);

// The disk the commits go to: the real one (each commit flushed) unless a test hands in another.
void set_save_file_disk(Runtime& rt, std::shared_ptr<const SaveDisk> disk);

// One number under the discipline above, for the keys that live outside the settings registry.
void save_single_real(Runtime& rt, std::string_view section, std::string_view key, double value);
// An absent key reads as def and is not created.
double load_single_real(Runtime& rt, std::string_view section, std::string_view key, double def);

} // namespace kl
