#pragma once
// INI text with sections "[name]" and lines key="value" or key=value. The file is kept line by line
// exactly as read, so writing one key rewrites that one line and every other byte stays as it was:
// comments, blank lines, odd spacing, unknown lines and sections nobody names all survive.
//
// Memory stays bounded whatever the file holds: a file larger than kIniMaxFileBytes, or with more than
// kIniMaxRecords sections and entries, is not read at all (it counts as unreadable, so it is never
// overwritten); each line costs its own bytes and one small record, and a run of blank lines, comments
// and other lines that are no entry shares a single record.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"

namespace kl {

inline constexpr std::size_t kIniMaxFileBytes = std::size_t{8} << 20;
inline constexpr std::size_t kIniMaxRecords = 100000;

// Shortest text that reads back as exactly the same double; integral values print as plain integers.
std::string ini_format_real(double value);
// The whole text (surrounding blanks allowed) as a finite number, or nothing.
std::optional<double> ini_parse_real(std::string_view text);
// The one way a number from the file becomes an integer: rounded to the nearest whole number and
// clamped to lo .. hi; a value that is no finite number gives def.
std::int64_t ini_to_integer(double value, std::int64_t lo, std::int64_t hi, std::int64_t def);

// The file-system calls of a commit, one method per step, in this order: make the folder, write the
// temporary file, flush it to the disk, rename it over the target, and flush the folder when the file
// is new. Each returns "" on success, else what failed. Tests replace steps to watch their order or to
// skip the flushes.
class SaveDisk {
public:
    virtual ~SaveDisk() = default;
    virtual std::string make_folder(const std::string& dir) const;
    virtual std::string write(const std::string& path, std::string_view text) const;
    virtual std::string flush(const std::string& path) const;
    virtual std::string rename(const std::string& from, const std::string& to) const;
    virtual std::string flush_folder(const std::string& dir) const;
    virtual void remove(const std::string& path) const;
};

// The real disk without its flushes: as fast as the page cache, for work that needs no durability.
class UnflushedDisk : public SaveDisk {
public:
    std::string flush(const std::string&) const override { return ""; }
    std::string flush_folder(const std::string&) const override { return ""; }
};

// Why the last commit wrote nothing.
enum class CommitFailure { none, unreadable, no_folder, write };

class IniFile {
public:
    // Replaces the contents with the file at path. A missing file reads as empty and returns true; a file
    // that exists but cannot be read, or is too large, returns false, and commit then refuses to
    // overwrite it.
    bool load(const std::string& path);
    // Replaces the contents with INI text (load without the file). Text beyond the limits above reads as
    // an unreadable file.
    void parse(std::string_view text);
    // The file's text: every line as read, with the changes made since.
    std::string serialise() const;
    // Set when the last load or parse met a file it would not read.
    bool unreadable() const { return m_unreadable; }

    double read_real(std::string_view section, std::string_view key, double def) const;
    std::string read_string(std::string_view section, std::string_view key, const std::string& def) const;
    // Writes never accept a section or key that could not be read back as itself (empty, padded with
    // blanks, holding a line break, "=" in a key or "]" in a section); such a write changes nothing.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, const std::string& value);

    bool key_exists(std::string_view section, std::string_view key) const;
    // Every entry line in file order with the section it stands in (a name may come more than once).
    void for_each_entry(const std::function<void(std::string_view section, std::string_view key)>& fn) const;
    bool section_exists(std::string_view section) const;
    void key_delete(std::string_view section, std::string_view key);
    void section_delete(std::string_view section);

    // True once anything was written or deleted since the last load or successful commit.
    bool dirty() const { return m_dirty; }

    // Replaces the file at path atomically: the text goes to a temporary file beside the target, is
    // flushed, and renamed over the target (a new file's folder is flushed as well). A path that is a symbolic link is
    // written through to the file it names. On any failure the old file stays as it was, one line is
    // logged and false is returned (see last_failure). The folder is created when missing.
    bool commit(const std::string& path, DebugLog& log, const SaveDisk& disk = SaveDisk());
    CommitFailure last_failure() const { return m_last_failure; }

private:
    enum class LineKind : std::uint8_t { other, section, entry };

    // One line as read (or a run of lines that are no section or entry), line breaks included. The
    // name and the raw value are spans of the text.
    struct Line {
        std::string text;
        LineKind kind = LineKind::other;
        std::uint32_t name_at = 0;
        std::uint32_t name_size = 0;
        std::uint32_t value_at = 0;
        std::uint32_t value_size = 0;

        std::string_view name() const { return std::string_view(text).substr(name_at, name_size); }
        std::string_view raw_value() const { return std::string_view(text).substr(value_at, value_size); }
        std::string_view line_break() const;
    };

    static Line parse_line(std::string_view body, std::size_t skip, bool in_section);
    static Line entry_line(std::string_view key, const std::string& stored_text, std::string_view eol);
    std::optional<std::size_t> find_section(std::string_view section) const;
    std::optional<std::size_t> find_entry(std::string_view section, std::string_view key) const;
    std::size_t section_end(std::size_t header) const;
    void set_entry(std::string_view section, std::string_view key, const std::string& stored_text);
    void insert_line(std::size_t at, Line line);
    std::string_view line_break() const;
    void mark_unreadable();

    std::vector<Line> m_lines;
    bool m_dirty = false;
    bool m_unreadable = false;
    CommitFailure m_last_failure = CommitFailure::none;
};

} // namespace kl
