/*
 * Reads INI text into a list of line records, answers lookups by scanning that list, and writes it
 * back through a temporary file. parse cuts the text into records that keep their own bytes plus
 * the offsets of name and value, so joining the texts gives the file again. Both write methods go
 * through set_entry, which replaces or inserts a record and sets m_dirty; commit hands the joined
 * text to a SaveDisk step by step and clears that flag on success. Input that load or parse
 * refuses sets m_unreadable, which blocks commit until a later load or parse succeeds.
 */
#include "engine/ini.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace kl {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Integral values below this print as plain integers (every such double is exact in a long long).
constexpr double kPlainIntegerLimit = 1e18;

// The result is a view into s, so offset_in can measure where it stands. Blank input gives a view
// that points nowhere, which must not be measured.
std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A name is written only if reading the written line gives back the same name.
bool is_valid_section(std::string_view s) {
    // parse_line ends a section name at the first ']' and trims it, so "a]b" would come back as
    // "a".
    return !s.empty() && trim(s) == s && !has_line_break(s) && s.find(']') == std::string_view::npos;
}

// parse_line splits at the first '=', so the key "a=b" would come back as "a". A leading ';', '#'
// or '[' would turn the whole line into a comment or a header.
bool is_valid_key(std::string_view k) {
    return !k.empty() && trim(k) == k && !has_line_break(k) && k.find('=') == std::string_view::npos &&
           k.front() != ';' && k.front() != '#' && k.front() != '[';
}

// Quoted form: backslash, quote and line breaks are escaped, so a value never ends its line early.
std::string quote(const std::string& value) {
    // The quotes also protect blanks at either end, which parse_line would trim from a bare value.
    // A value of a, line feed, b is stored as "a\nb" on one line.
    std::string out = "\"";
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

char unescape(char c) {
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    default: return c; // '\\' and '"'
    }
}

// These four must match the escapes quote writes and unescape turns back; a new escape has to be
// added in all three places.
bool is_escapable(char c) { return c == 'n' || c == 'r' || c == '\\' || c == '"'; }

// A quoted value is decoded up to its closing quote; an unquoted one (or one never closed) is taken as it
// stands.
std::string decode_value(std::string_view v) {
    // Text after the closing quote is dropped, so "a" ; note reads as a.
    if (v.empty() || v.front() != '"') return std::string(v);
    std::string out;
    for (std::size_t i = 1; i < v.size(); ++i) {
        char c = v[i];
        if (c == '"') return out;
        // A backslash before any other character stays as it is: "C:\temp" keeps its backslash,
        // since t is not an escape.
        if (c == '\\' && i + 1 < v.size() && is_escapable(v[i + 1])) {
            out += unescape(v[++i]);
        } else {
            out += c;
        }
    }
    // No closing quote was found, so the raw text comes back with its opening quote and its
    // escapes undecoded.
    return std::string(v);
}

// Call this right after the failing step, before another call can overwrite errno.
std::string errno_text(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// A lone carriage return does not count as a break. The views returned point at literals, so they
// outlive the text passed in.
std::string_view break_of(std::string_view text) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") return "\r\n";
    if (!text.empty() && text.back() == '\n') return "\n";
    return "";
}

// The file a path names once every symbolic link on the way is followed (a link to a file not made yet
// names that file). A loop of links stops after a few hops and is written as it stands.
std::filesystem::path resolve_links(const std::filesystem::path& path) {
    constexpr int kMaxHops = 32;
    std::filesystem::path target = path;
    std::error_code ec;
    // is_symlink gives false for a path that does not exist, so a link to a missing file ends the
    // loop with that file as the target.
    for (int hop = 0; hop < kMaxHops && std::filesystem::is_symlink(target, ec); ++hop) {
        std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// part must be a view into whole. The result fits 32 bits because parse refuses text above
// kIniMaxFileBytes (8 MiB) before cutting it into lines.
std::uint32_t offset_in(std::string_view whole, std::string_view part) {
    return static_cast<std::uint32_t>(part.data() - whole.data());
}

} // namespace

std::string ini_format_real(double value) {
    char buf[64];
    std::to_chars_result res;
    // Without this case 100000 would print as 1e+05, the shorter form. Negative zero is left out
    // because a long long cannot hold its sign; it prints as -0.
    bool plain_integer = std::isfinite(value) && value == std::trunc(value) &&
                         std::fabs(value) < kPlainIntegerLimit && !(value == 0 && std::signbit(value));
    if (plain_integer) {
        res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    } else {
        res = std::to_chars(buf, buf + sizeof buf, value);
    }
    return std::string(buf, res.ptr);
}

std::optional<double> ini_parse_real(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    // The pointer test refuses trailing text such as "12abc", the error code refuses "1e999", and
    // isfinite refuses "inf" and "nan", which from_chars accepts.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::int64_t ini_to_integer(double value, std::int64_t lo, std::int64_t hi, std::int64_t def) {
    if (!std::isfinite(value)) return def;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double whole = std::round(value);
    // Compared as doubles first, so a value beyond the integer range is never converted.
    if (whole <= static_cast<double>(lo)) return lo;
    // The largest int64 becomes 2^63 as a double, so >= is needed to stop 2^63 itself, which would
    // not fit the cast below.
    if (whole >= static_cast<double>(hi)) return hi;
    // lo must not be above hi, as std::clamp requires.
    return std::clamp(static_cast<std::int64_t>(whole), lo, hi);
}

// ---- The disk ----------------------------------------------------------------------------------

std::string SaveDisk::make_folder(const std::string& dir) const {
    std::error_code ec;
    // A folder that already exists is no error here, so commit can call this every time.
    std::filesystem::create_directories(dir, ec);
    return ec ? "create folder: " + ec.message() : "";
}

std::string SaveDisk::write(const std::string& path, std::string_view text) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return errno_text("create temporary file");
    // fflush hands the buffered bytes to the system, so a full disk can show up here and not only
    // at fclose.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // The message is built before fclose, which may change errno. The file is closed on failure
    // too, and a close error is reported only when nothing failed earlier.
    std::string err = ok ? "" : errno_text("write temporary file");
    if (std::fclose(f) != 0 && err.empty()) err = errno_text("close temporary file");
    return err;
}

std::string SaveDisk::flush(const std::string& path) const {
    // The descriptor that wrote the text is already closed; fdatasync works on the file's data,
    // whichever descriptor wrote it.
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return errno_text("open temporary file");
    std::string err = ::fdatasync(fd) == 0 ? "" : errno_text("flush temporary file");
    ::close(fd);
    return err;
}

std::string SaveDisk::rename(const std::string& from, const std::string& to) const {
    // On POSIX systems this replaces an existing target in one step, so a reader sees either the
    // old file or the new one.
    return std::rename(from.c_str(), to.c_str()) == 0 ? "" : errno_text("rename");
}

std::string SaveDisk::flush_folder(const std::string& dir) const {
    // A folder can only be opened for reading; fsync on it makes the new directory entry durable.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno_text("open folder");
    std::string err = ::fsync(fd) == 0 ? "" : errno_text("flush folder");
    ::close(fd);
    return err;
}

void SaveDisk::remove(const std::string& path) const {
    std::error_code ec;
    // The error is dropped because commit calls this only after another step failed, and that
    // failure is the one it reports.
    std::filesystem::remove(path, ec);
}

// ---- Reading and writing text ------------------------------------------------------------------

std::string_view IniFile::Line::line_break() const { return break_of(text); }

// Sorts one line into section, entry or other and notes where name and value stand. Offsets count
// from the start of body, skipped bytes included, so they also hold in the full text parse stores.
// In "  hp = 20 " the key is at 2 with size 2 and the value at 7 with size 2.
IniFile::Line IniFile::parse_line(std::string_view body, std::size_t skip, bool in_section) {
    Line line;
    std::string_view t = trim(body.substr(skip));
    if (t.empty() || t.front() == ';' || t.front() == '#') return line;
    if (t.front() == '[') {
        auto close = t.find(']');
        // A '[' without a closing ']' leaves the line as other, even when it holds an '='. Text
        // behind the first ']' is ignored but stays in the record.
        if (close != std::string_view::npos) {
            std::string_view name = trim(t.substr(1, close - 1));
            line.kind = LineKind::section;
            // An empty trimmed name may point nowhere, so it gets a fixed offset in place of a
            // measured one.
            line.name_at = name.empty() ? 0 : offset_in(body, name);
            line.name_size = static_cast<std::uint32_t>(name.size());
        }
        return line;
    }
    auto eq = t.find('=');
    // An entry ahead of the first header belongs to no section and is kept as other, so each entry
    // record has a header somewhere above it.
    if (!in_section || eq == std::string_view::npos || trim(t.substr(0, eq)).empty()) return line;
    std::string_view key = trim(t.substr(0, eq));
    std::string_view value = trim(t.substr(eq + 1));
    line.kind = LineKind::entry;
    line.name_at = offset_in(body, key);
    line.name_size = static_cast<std::uint32_t>(key.size());
    // An empty value gets the end of the body as its offset, which is a valid place for an empty
    // span.
    line.value_at = value.empty() ? static_cast<std::uint32_t>(body.size()) : offset_in(body, value);
    line.value_size = static_cast<std::uint32_t>(value.size());
    return line;
}

// Sets the spans directly without parsing: key hp with 20 gives "hp=20", name at 0 and value at 3.
// stored_text must hold no line break; quote escapes them and ini_format_real writes none.
IniFile::Line IniFile::entry_line(std::string_view key, const std::string& stored_text, std::string_view eol) {
    Line line;
    line.text.reserve(key.size() + 1 + stored_text.size() + eol.size());
    line.text.append(key).append("=").append(stored_text).append(eol);
    line.kind = LineKind::entry;
    line.name_size = static_cast<std::uint32_t>(key.size());
    line.value_at = static_cast<std::uint32_t>(key.size() + 1);
    line.value_size = static_cast<std::uint32_t>(stored_text.size());
    return line;
}

void IniFile::mark_unreadable() {
    // With no records left, lookups give their defaults, while the flag keeps commit from
    // replacing the file with this empty state.
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_unreadable = true;
}

void IniFile::parse(std::string_view text) {
    m_lines.clear();
    m_dirty = false;
    m_unreadable = false;
    if (text.size() > kIniMaxFileBytes) {
        mark_unreadable();
        return;
    }
    bool in_section = false;
    std::size_t records = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        std::string_view whole = text.substr(start, end - start);
        std::string_view body = whole.substr(0, whole.size() - break_of(whole).size());
        // A byte-order mark is kept in the text but does not hide the first line from the parser.
        std::size_t skip = start == 0 && body.substr(0, kByteOrderMark.size()) == kByteOrderMark
                               ? kByteOrderMark.size()
                               : 0;
        Line line = parse_line(body, skip, in_section);
        start = end;
        // Neighbouring other lines join one record and are not counted. With 100000 counted
        // records there can be at most 100001 such runs between and around them, so the list stays
        // bounded.
        if (line.kind == LineKind::other && !m_lines.empty() && m_lines.back().kind == LineKind::other) {
            m_lines.back().text.append(whole);
            continue;
        }
        // Record 100000 is still accepted; the next one discards everything read so far.
        if (line.kind != LineKind::other && ++records > kIniMaxRecords) {
            mark_unreadable();
            return;
        }
        line.text = std::string(whole);
        in_section = in_section || line.kind == LineKind::section;
        m_lines.push_back(std::move(line));
    }
}

std::string IniFile::serialise() const {
    std::size_t size = 0;
    for (const auto& line : m_lines) size += line.text.size();
    std::string out;
    out.reserve(size);
    for (const auto& line : m_lines) out += line.text;
    return out;
}

bool IniFile::load(const std::string& path) {
    // Resets the lines and both flags first, so nothing from an earlier file survives a failed
    // open.
    parse("");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        // No file, or no folder for it yet: an empty file that the first commit creates.
        if (errno != ENOENT && errno != ENOTDIR) mark_unreadable();
        return !m_unreadable;
    }
    // Read at most one byte beyond the limit: a larger file is known by that byte, never held whole.
    std::string text;
    char buf[65536];
    std::size_t n = 0;
    while (text.size() <= kIniMaxFileBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // A partly read file must not be parsed, because a later commit would overwrite the part that
    // was never read.
    bool failed = std::ferror(f) != 0 || text.size() > kIniMaxFileBytes;
    std::fclose(f);
    if (failed) {
        mark_unreadable();
        return false;
    }
    parse(text);
    return !m_unreadable;
}

bool IniFile::commit(const std::string& path, DebugLog& log, const SaveDisk& disk) {
    // m_dirty is left alone on failure, so unsaved changes still show and the caller can commit
    // again.
    auto fail = [&](CommitFailure why, const std::string& text) {
        m_last_failure = why;
        log.line(text);
        return false;
    };
    if (m_unreadable) return fail(CommitFailure::unreadable, "save file not written, it could not be read: " + path);
    // The rename has to hit the file behind the link; renaming over path itself would replace the
    // link with a plain file.
    const std::filesystem::path target = resolve_links(path);
    const std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
    std::string err = disk.make_folder(dir);
    if (!err.empty()) return fail(CommitFailure::no_folder, "save file not written: " + path + ": " + err);
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    const std::string tmp = target.string() + ".tmp";
    std::error_code ec;
    // This must be asked before the rename, after which the target exists in any case.
    const bool new_file = !std::filesystem::exists(target, ec);
    err = disk.write(tmp, serialise());
    // The flush comes before the rename: otherwise the new name could reach the disk ahead of the
    // data, and a power failure could leave an incomplete file under it.
    if (err.empty()) err = disk.flush(tmp);
    if (err.empty()) err = disk.rename(tmp, target.string());
    // Each step runs only while err is empty, so an error here means the rename did not succeed
    // and only the temporary file needs removing.
    if (!err.empty()) disk.remove(tmp);
    // A new file's folder entry is flushed too, so the file cannot vanish. A replacing rename is left to
    // the file system's own next flush: should the power fail before it, the older version comes back
    // whole, and a commit costs one flush instead of two.
    if (err.empty() && new_file) err = disk.flush_folder(dir);
    if (!err.empty()) return fail(CommitFailure::write, "save file not written: " + path + ": " + err);
    m_dirty = false;
    m_last_failure = CommitFailure::none;
    return true;
}

// ---- Lookups -----------------------------------------------------------------------------------

std::optional<std::size_t> IniFile::find_section(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::section && m_lines[i].name() == section) return i;
    }
    return std::nullopt;
}

// The first entry under any header of that name (a name that repeats is one section split in parts).
std::optional<std::size_t> IniFile::find_entry(std::string_view section, std::string_view key) const {
    bool inside = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::section) {
            // Set again at each header, so a later part with the same name is searched too, and
            // entries of other sections are passed over.
            inside = line.name() == section;
        } else if (inside && line.kind == LineKind::entry && line.name() == key) {
            return i;
        }
    }
    return std::nullopt;
}

// Gives the index one past the section's last record, which is the next header or the end of the
// list.
std::size_t IniFile::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != LineKind::section) ++i;
    return i;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    auto i = find_entry(section, key);
    if (!i) return def;
    // Decoding first lets hp="20" and hp=20 both read as 20. Text that is no finite number gives
    // def, just like a missing key.
    return ini_parse_real(decode_value(m_lines[*i].raw_value())).value_or(def);
}

std::string IniFile::read_string(std::string_view section, std::string_view key, const std::string& def) const {
    auto i = find_entry(section, key);
    return i ? decode_value(m_lines[*i].raw_value()) : def;
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return find_entry(section, key).has_value();
}

bool IniFile::section_exists(std::string_view section) const { return find_section(section).has_value(); }

// fn gets views into the records, so it must not change this file, and the names must be copied if
// they are to outlive the next change.
void IniFile::for_each_entry(const std::function<void(std::string_view, std::string_view)>& fn) const {
    std::string_view section;
    for (const Line& line : m_lines) {
        if (line.kind == LineKind::section) section = line.name();
        if (line.kind == LineKind::entry) fn(section, line.name());
    }
}

// ---- Changes -----------------------------------------------------------------------------------

// The file's own line break, from its first line.
std::string_view IniFile::line_break() const {
    if (m_lines.empty()) return "\n";
    std::string_view first = m_lines.front().text;
    // The first record may hold a run of several lines, so its first break is searched for instead
    // of taking the one at its end.
    auto nl = first.find('\n');
    if (nl == std::string_view::npos) return "\n";
    return nl > 0 && first[nl - 1] == '\r' ? "\r\n" : "\n";
}

void IniFile::insert_line(std::size_t at, Line line) {
    // A last line without a break would run into the new one: "a=1" followed by "b=2" would become
    // "a=1b=2".
    if (at > 0 && m_lines[at - 1].line_break().empty()) m_lines[at - 1].text.append(line_break());
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniFile::set_entry(std::string_view section, std::string_view key, const std::string& stored_text) {
    if (!is_valid_section(section) || !is_valid_key(key)) return;
    m_dirty = true;
    // The first match is the one lookups read. Its line is rebuilt whole, so indentation and
    // anything after the old value go, but its own line break, or the lack of one, stays.
    if (auto i = find_entry(section, key)) {
        std::string eol(m_lines[*i].line_break());
        m_lines[*i] = entry_line(key, stored_text, eol);
        return;
    }
    if (auto header = find_section(section)) {
        // New keys go after the section's last key, ahead of any blank lines or comments that follow it.
        std::size_t at = *header + 1;
        std::size_t end = section_end(*header);
        for (std::size_t i = at; i < end; ++i) {
            if (m_lines[i].kind == LineKind::entry) at = i + 1;
        }
        insert_line(at, entry_line(key, stored_text, line_break()));
        return;
    }
    // The section does not exist yet, so a header and its first entry are added at the end of the
    // file.
    Line header;
    header.text.append("[").append(section).append("]").append(line_break());
    header.kind = LineKind::section;
    header.name_at = 1;
    header.name_size = static_cast<std::uint32_t>(section.size());
    std::string_view eol = line_break();
    insert_line(m_lines.size(), std::move(header));
    insert_line(m_lines.size(), entry_line(key, stored_text, eol));
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    // An infinity or NaN is stored as text that ini_parse_real refuses, so read_real later gives
    // its default.
    set_entry(section, key, ini_format_real(value));
}

void IniFile::write_string(std::string_view section, std::string_view key, const std::string& value) {
    set_entry(section, key, quote(value));
}

void IniFile::key_delete(std::string_view section, std::string_view key) {
    // Deletes every copy of the key; after removing only the first, a later duplicate would become
    // the value lookups find.
    while (auto i = find_entry(section, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*i));
        m_dirty = true;
    }
}

void IniFile::section_delete(std::string_view section) {
    // Repeats until no part of that name is left. Comments and blank lines up to the next header
    // go with each part.
    while (auto header = find_section(section)) {
        auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(*header);
        m_lines.erase(first, m_lines.begin() + static_cast<std::ptrdiff_t>(section_end(*header)));
        m_dirty = true;
    }
}

} // namespace kl
