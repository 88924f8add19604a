#pragma once
// INI text with sections "[name]" and lines key="value" or key=value. The file is kept line by line
// exactly as read, so writing one key rewrites that one line and every other byte stays as it was:
// comments, blank lines, odd spacing, unknown lines and sections nobody names all survive.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"

namespace kl {

// Shortest text that reads back as exactly the same double; integral values print as plain integers.
std::string ini_format_real(double value);
// The whole text (surrounding blanks allowed) as a finite number, or nothing.
std::optional<double> ini_parse_real(std::string_view text);

class IniFile {
public:
    // Replaces the contents with the file at path. A missing file reads as empty and returns true; a file
    // that exists but cannot be read returns false, and commit then refuses to overwrite it.
    bool load(const std::string& path);
    // Replaces the contents with INI text (load without the file).
    void parse(std::string_view text);
    // The file's text: every line as read, with the changes made since.
    std::string serialise() const;

    double read_real(std::string_view section, std::string_view key, double def) const;
    std::string read_string(std::string_view section, std::string_view key, const std::string& def) const;
    // Writes never accept a section or key that could not be read back as itself (empty, padded with
    // blanks, holding a line break, "=" in a key or "]" in a section); such a write changes nothing.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, const std::string& value);

    bool key_exists(std::string_view section, std::string_view key) const;
    bool section_exists(std::string_view section) const;
    void key_delete(std::string_view section, std::string_view key);
    void section_delete(std::string_view section);

    // True once anything was written or deleted since the last load or successful commit.
    bool dirty() const { return m_dirty; }

    // Replaces the file at path atomically: the text goes to a temporary file in the same folder, is
    // flushed and synced, renamed over the target, and the folder is synced. On any failure the old file
    // stays as it was, one line is logged and false is returned. The folder is created when missing.
    bool commit(const std::string& path, DebugLog& log);

private:
    enum class LineKind { other, section, entry };

    struct Line {
        std::string text; // the line without its line break
        std::string eol;  // "\n", "\r\n" or "" for a last line without one
        LineKind kind = LineKind::other;
        std::string name;  // section name or key
        std::string value; // decoded value of an entry
    };

    static Line parse_line(std::string_view text, bool in_section);
    std::optional<std::size_t> find_section(std::string_view section) const;
    std::optional<std::size_t> find_entry(std::string_view section, std::string_view key) const;
    std::size_t section_end(std::size_t header) const;
    void set_entry(std::string_view section, std::string_view key, const std::string& stored_text,
                   const std::string& value);
    void insert_line(std::size_t at, Line line);
    std::string line_break() const;

    std::vector<Line> m_lines;
    bool m_dirty = false;
    bool m_unreadable = false;
};

} // namespace kl
