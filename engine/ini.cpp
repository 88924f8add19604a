#include "engine/ini.hpp"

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
    return !s.empty() && trim(s) == s && !has_line_break(s) && s.find(']') == std::string_view::npos;
}

bool is_valid_key(std::string_view k) {
    return !k.empty() && trim(k) == k && !has_line_break(k) && k.find('=') == std::string_view::npos &&
           k.front() != ';' && k.front() != '#' && k.front() != '[';
}

// Quoted form: backslash, quote and line breaks are escaped, so a value never ends its line early.
std::string quote(const std::string& value) {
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

bool is_escapable(char c) { return c == 'n' || c == 'r' || c == '\\' || c == '"'; }

// A quoted value is decoded up to its closing quote; an unquoted one (or one never closed) is taken as it
// stands.
std::string decode_value(std::string_view v) {
    if (v.empty() || v.front() != '"') return std::string(v);
    std::string out;
    for (std::size_t i = 1; i < v.size(); ++i) {
        char c = v[i];
        if (c == '"') return out;
        if (c == '\\' && i + 1 < v.size() && is_escapable(v[i + 1])) {
            out += unescape(v[++i]);
        } else {
            out += c;
        }
    }
    return std::string(v);
}

std::string errno_text(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Empty on success, else what failed.
std::string write_file_synced(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return errno_text("create temporary file");
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    std::string err = ok ? "" : errno_text("write temporary file");
    if (std::fclose(f) != 0 && err.empty()) err = errno_text("close temporary file");
    return err;
}

// The rename is durable only once the folder's entry is on disk too.
std::string sync_folder(const std::filesystem::path& dir) {
    std::string name = dir.empty() ? "." : dir.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno_text("open folder");
    std::string err = ::fsync(fd) == 0 ? "" : errno_text("sync folder");
    ::close(fd);
    return err;
}

// Empty on success: the folder exists, the text is in the file at path and synced.
std::string replace_file(const std::string& path, const std::string& text) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return "create folder: " + ec.message();
    }
    std::string tmp = path + ".tmp";
    std::string err = write_file_synced(tmp, text);
    if (err.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno_text("rename");
    if (!err.empty()) {
        std::filesystem::remove(tmp, ec);
        return err;
    }
    return sync_folder(dir);
}

} // namespace

std::string ini_format_real(double value) {
    char buf[64];
    std::to_chars_result res;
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
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// ---- Reading and writing text ------------------------------------------------------------------

IniFile::Line IniFile::parse_line(std::string_view text, bool in_section) {
    Line line;
    std::string_view t = trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#') return line;
    if (t.front() == '[') {
        auto close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::section;
            line.name = std::string(trim(t.substr(1, close - 1)));
        }
        return line;
    }
    auto eq = t.find('=');
    if (!in_section || eq == std::string_view::npos || trim(t.substr(0, eq)).empty()) return line;
    line.kind = LineKind::entry;
    line.name = std::string(trim(t.substr(0, eq)));
    line.value = decode_value(trim(t.substr(eq + 1)));
    return line;
}

void IniFile::parse(std::string_view text) {
    m_lines.clear();
    m_dirty = false;
    m_unreadable = false;
    bool in_section = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view body = text.substr(start, end - start);
        std::string eol = nl == std::string_view::npos ? "" : "\n";
        if (!eol.empty() && !body.empty() && body.back() == '\r') {
            body.remove_suffix(1);
            eol = "\r\n";
        }
        // A byte-order mark is kept in the text but does not hide the first line from the parser.
        std::string_view parsed = body;
        if (start == 0 && parsed.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            parsed.remove_prefix(kByteOrderMark.size());
        }
        Line line = parse_line(parsed, in_section);
        line.text = std::string(body);
        line.eol = std::move(eol);
        in_section = in_section || line.kind == LineKind::section;
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
}

std::string IniFile::serialise() const {
    std::string out;
    for (const auto& line : m_lines) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

bool IniFile::load(const std::string& path) {
    parse("");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        m_unreadable = errno != ENOENT;
        return !m_unreadable;
    }
    std::string text;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        m_unreadable = true;
        return false;
    }
    parse(text);
    return true;
}

bool IniFile::commit(const std::string& path, DebugLog& log) {
    if (m_unreadable) {
        log.line("save file not written, it could not be read: " + path);
        return false;
    }
    std::string err = replace_file(path, serialise());
    if (!err.empty()) {
        log.line("save file not written: " + path + ": " + err);
        return false;
    }
    m_dirty = false;
    return true;
}

// ---- Lookups -----------------------------------------------------------------------------------

std::optional<std::size_t> IniFile::find_section(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::section && m_lines[i].name == section) return i;
    }
    return std::nullopt;
}

// The first entry under any header of that name (a name that repeats is one section split in parts).
std::optional<std::size_t> IniFile::find_entry(std::string_view section, std::string_view key) const {
    bool inside = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::section) {
            inside = line.name == section;
        } else if (inside && line.kind == LineKind::entry && line.name == key) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t IniFile::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != LineKind::section) ++i;
    return i;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    auto i = find_entry(section, key);
    if (!i) return def;
    return ini_parse_real(m_lines[*i].value).value_or(def);
}

std::string IniFile::read_string(std::string_view section, std::string_view key, const std::string& def) const {
    auto i = find_entry(section, key);
    return i ? m_lines[*i].value : def;
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return find_entry(section, key).has_value();
}

bool IniFile::section_exists(std::string_view section) const { return find_section(section).has_value(); }

// ---- Changes -----------------------------------------------------------------------------------

std::string IniFile::line_break() const {
    if (!m_lines.empty() && !m_lines.front().eol.empty()) return m_lines.front().eol;
    return "\n";
}

void IniFile::insert_line(std::size_t at, Line line) {
    if (at > 0 && m_lines[at - 1].eol.empty()) m_lines[at - 1].eol = line_break();
    line.eol = line_break();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniFile::set_entry(std::string_view section, std::string_view key, const std::string& stored_text,
                        const std::string& value) {
    if (!is_valid_section(section) || !is_valid_key(key)) return;
    Line entry{std::string(key) + "=" + stored_text, "", LineKind::entry, std::string(key), value};
    m_dirty = true;
    if (auto i = find_entry(section, key)) {
        entry.eol = m_lines[*i].eol;
        m_lines[*i] = std::move(entry);
        return;
    }
    if (auto header = find_section(section)) {
        // New keys go after the section's last key, ahead of any blank lines or comments that follow it.
        std::size_t at = *header + 1;
        std::size_t end = section_end(*header);
        for (std::size_t i = at; i < end; ++i) {
            if (m_lines[i].kind == LineKind::entry) at = i + 1;
        }
        insert_line(at, std::move(entry));
        return;
    }
    std::string header = "[";
    header.append(section).append("]");
    insert_line(m_lines.size(), Line{header, "", LineKind::section, std::string(section), ""});
    insert_line(m_lines.size(), std::move(entry));
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    std::string text = ini_format_real(value);
    set_entry(section, key, text, text);
}

void IniFile::write_string(std::string_view section, std::string_view key, const std::string& value) {
    set_entry(section, key, quote(value), value);
}

void IniFile::key_delete(std::string_view section, std::string_view key) {
    while (auto i = find_entry(section, key)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*i));
        m_dirty = true;
    }
}

void IniFile::section_delete(std::string_view section) {
    while (auto header = find_section(section)) {
        auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(*header);
        m_lines.erase(first, m_lines.begin() + static_cast<std::ptrdiff_t>(section_end(*header)));
        m_dirty = true;
    }
}

} // namespace kl
