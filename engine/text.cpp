// Measuring and wrapping. A line is split into runs by which face of its font's chain provides each code
// point; its width is the sum of the runs' advances. Without fonts (tests that load none) every code
// point advances a fixed amount, so layouts stay exact and predictable.
#include "engine/text.hpp"

#include <algorithm>
#include <cstring>

#include "engine/log.hpp"
#include "engine/text_impl.hpp"

namespace kl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i and moves i past it; a malformed byte reads as U+FFFD.
char32_t next_code_point(const std::string& s, std::size_t& i) {
    // Read as unsigned because, where char is signed, bytes from 0x80 up would be negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte's high bits tell how many continuation bytes follow and its low bits start the
    // code point; each continuation adds six bits. For C3 A9, 0x03 shifted by six plus 0x29 gives
    // U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above stands for nothing, so it is
        // passed over alone.
        ++i;
        return kReplacement;
    }
    // The sequence would run past the end of the string. Only the lead is passed; the bytes after
    // it are decoded in their own right.
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Moving on by just one byte keeps the good text after a broken lead: C3 41 reads as
            // U+FFFD, then A.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each number of extra bytes. Anything lower is an overlong
    // form, such as C0 80 for 0, and is refused along with surrogates and values above U+10FFFF.
    constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

// The reverse of next_code_point: the size of cp picks the length, and six bits go into each
// continuation byte. U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t code_point_count(const std::string& s) {
    std::size_t n = 0;
    // next_code_point moves i by at least one byte even on malformed input, so the loop ends; each
    // malformed byte counts as one.
    for (std::size_t i = 0; i < s.size(); ++n) next_code_point(s, i);
    return n;
}

// The width's raw bytes take a fixed number of places at the front, so no width and text can run
// together into another pair's key. Widths match only when they are identical bit for bit.
std::string wrap_key(double max_width, const std::string& utf8) {
    std::string key(sizeof max_width, '\0');
    std::memcpy(key.data(), &max_width, sizeof max_width);
    return key + utf8;
}

} // namespace

std::u32string utf8_to_code_points(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) out += next_code_point(utf8, i);
    return out;
}

std::string code_points_to_utf8(const std::u32string& code_points) {
    std::string out;
    for (char32_t cp : code_points) append_utf8(out, cp);
    return out;
}

// Returns at least one part, which wrap() relies on when it takes the first word. Empty parts are
// kept: two spaces in a row give an empty word between them, so rejoining restores the text.
std::vector<std::string> split_at(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// ---- Layout ------------------------------------------------------------------------------------

LineLayout TextSystem::Impl::make_layout(int font, const std::string& utf8) {
    LineLayout line;
    if (!has_fonts(font)) {
        // Uses the same decoder as the measured path, so a multi-byte character advances once, not
        // once per byte. Face -1 marks a run that has no font.
        line.width = kFixedAdvance * static_cast<double>(code_point_count(utf8));
        if (!utf8.empty()) line.runs.push_back(TextRun{-1, utf8, 0, 0, line.width});
        return line;
    }
    const int primary_ascent = line_ascent(font);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = next_code_point(utf8, i);
        const int face = face_for(font, cp);
        // A run ends only where the face changes, so neighbours in one face are measured together.
        // Re-encoding the decoded code point also means that malformed input reaches SDL_ttf as
        // valid UTF-8.
        if (line.runs.empty() || line.runs.back().face != face) {
            line.runs.emplace_back();
            line.runs.back().face = face;
        }
        append_utf8(line.runs.back().utf8, cp);
    }
    for (TextRun& run : line.runs) {
        int w = 0, h = 0;
        TTF_Font* f = face_font(run.face);
        // A run without an open face, or one that cannot be measured, stays in the line with width
        // 0.
        if (f && TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) != 0) w = 0;
        run.x = line.width;
        // Lowers or raises the run so that all faces share one baseline: a primary ascent of 20
        // and a face ascent of 16 give a top of 4.
        run.top = primary_ascent - face_ascent(run.face);
        run.width = w;
        line.width += w;
    }
    return line;
}

const LineLayout& TextSystem::Impl::layout(int font, const std::string& utf8) {
    auto& cache = m_layouts[chain_of(font)];
    if (auto it = cache.find(utf8); it != cache.end()) return it->second;
    // A full cache is emptied as a whole, which ends every reference returned from it earlier.
    // Callers must be done with one line's layout before they ask for another.
    if (cache.size() >= kMaxCachedLines) cache.clear();
    return cache.emplace(utf8, make_layout(font, utf8)).first->second;
}

double TextSystem::Impl::line_width(int font, const std::string& utf8) { return layout(font, utf8).width; }

// The pointer leads into the cache and lasts only until store_wrap clears or replaces the entry;
// wrap() copies the lines at once.
const std::vector<std::string>* TextSystem::Impl::cached_wrap(int font, double max_width,
                                                              const std::string& utf8) const {
    const auto& cache = m_wraps[chain_of(font)];
    auto it = cache.find(wrap_key(max_width, utf8));
    return it == cache.end() ? nullptr : &it->second;
}

void TextSystem::Impl::store_wrap(int font, double max_width, const std::string& utf8, std::vector<std::string> lines) {
    auto& cache = m_wraps[chain_of(font)];
    if (cache.size() >= kMaxCachedLines) cache.clear();
    cache[wrap_key(max_width, utf8)] = std::move(lines);
}

// ---- TextSystem --------------------------------------------------------------------------------

TextSystem::TextSystem() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
TextSystem::~TextSystem() = default;

bool TextSystem::init(DebugLog& log) { return m_impl->init(log); }
bool TextSystem::ready() const { return m_impl->initialised(); }

double TextSystem::line_width(int font, const std::string& utf8) const { return m_impl->line_width(font, utf8); }

double TextSystem::line_height(int font) const { return m_impl->line_height(font); }

std::optional<InkBand> TextSystem::ink_band(int font, const std::string& utf8) const {
    return m_impl->ink_band(font, utf8);
}

TextMetrics TextSystem::measure(int font, const std::string& utf8, double line_sep) const {
    const auto lines = split_at(utf8, '\n');
    TextMetrics m;
    for (const auto& line : lines) m.width = std::max(m.width, line_width(font, line));
    // A negative separation means the font's own line height. The height counts every line in
    // full, so two lines at 20 give 40, and an empty text is still one line high.
    const double sep = line_sep < 0 ? line_height(font) : line_sep;
    m.height = sep * static_cast<double>(lines.size());
    return m;
}

std::vector<std::string> TextSystem::wrap(int font, const std::string& utf8, double max_width) const {
    if (const auto* cached = m_impl->cached_wrap(font, max_width, utf8)) return *cached;
    std::vector<std::string> lines;
    // Line feeds in the text always break; the width only adds breaks within a paragraph.
    for (const auto& paragraph : split_at(utf8, '\n')) {
        const auto words = split_at(paragraph, ' ');
        std::string line = words.front();
        // Each line takes words while they fit, and an exact fit stays. If each character were 10
        // wide, "aa bb cc" at width 50 would give "aa bb" (50), then "cc", since all three need
        // 80. A negative width adds no breaks, and an empty line is never broken off, so leading
        // spaces make no blank line.
        for (std::size_t w = 1; w < words.size(); ++w) {
            std::string candidate = line + ' ' + words[w];
            // The space a line breaks at is dropped; a word wider than the width stays whole.
            if (max_width >= 0 && !line.empty() && line_width(font, candidate) > max_width) {
                lines.push_back(std::move(line));
                line = words[w];
            } else {
                line = std::move(candidate);
            }
        }
        // Each paragraph ends with this line even when it is empty, so blank lines in the text
        // survive.
        lines.push_back(std::move(line));
    }
    // Stored under the text and width as given, so the next call with the same pair skips the
    // measuring.
    m_impl->store_wrap(font, max_width, utf8, lines);
    return lines;
}

int TextSystem::open_faces() const { return m_impl->open_faces(); }

std::string TextSystem::face_family(int font, char32_t code_point) const {
    if (!m_impl->has_fonts(font)) return "";
    TTF_Font* f = m_impl->face_font(m_impl->face_for(font, code_point));
    // The family name can be null, and a std::string must not be built from a null pointer.
    const char* family = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return family ? family : "";
}

void TextSystem::set_han_face(HanFace face) { m_impl->set_han_face(face); }
HanFace TextSystem::han_face() const { return m_impl->han_face(); }

bool TextSystem::covers(int font, char32_t code_point) const {
    // Without fonts no code point is covered, and the chain is not consulted.
    return m_impl->has_fonts(font) && m_impl->covers(font, code_point);
}

} // namespace kl
