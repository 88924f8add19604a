#pragma once
// The one save file, "save.ini", and the discipline for touching it: every routine opens it, does its
// reads and writes, and closes it before it returns. Closing commits the writes (atomically) only when
// something was written, so a routine that only reads never creates or rewrites the file.
#include <string_view>

#include "engine/ini.hpp"

namespace kl {

class Runtime;

// Loads the save file and returns it for reading and writing until CLOSE_SAVE_FILE. Opens never nest:
// an open while one is under way is logged and hands back the file already open (its writes kept);
// only the matching outermost close commits.
IniFile& OPEN_SAVE_FILE(Runtime& rt);
// Commits every write since the open, if there was one, and closes the file.
void CLOSE_SAVE_FILE(Runtime& rt);
bool is_save_file_open(Runtime& rt);

// One number under the discipline above, for the keys that live outside the settings registry.
void save_single_real(Runtime& rt, std::string_view section, std::string_view key, double value);
// An absent key reads as def and is not created.
double load_single_real(Runtime& rt, std::string_view section, std::string_view key, double def);

} // namespace kl
