#pragma once
// Inside the text system: the font faces (a file at one pixel size, opened on first use), the chain of
// faces of each font index, and the split of a line into runs, each drawn with one face. The SDL backend
// draws the runs this lays out, so what is measured is exactly what is drawn.
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text.hpp"

typedef struct _ThBrk ThBrk;

namespace kl {

class DebugLog;

// Runs of these scripts are shaped by HarfBuzz (vowel signs reordered, marks placed); every other run is
// drawn code point by code point, left to right, in the order given.
enum class Shaping { none, thai, devanagari };

struct FontFile {
    std::string path;
    int face_index = 0; // face inside a collection (.ttc)
    Shaping shaping = Shaping::none;
};

// A piece of one line drawn with one face: x from the line's left, top from the line's top.
struct TextRun {
    int face = -1; // -1: no font loaded (fixed metrics); nothing is drawn
    std::string utf8;
    double x = 0, top = 0, width = 0;
};

struct LineLayout {
    std::vector<TextRun> runs;
    double width = 0;
};

// The pieces of s between separators: n separators give n + 1 pieces.
std::vector<std::string> split_at(const std::string& s, char sep);

struct TextSystem::Impl {
public:
    // Without fonts every code point advances this much and a line is this tall.
    static constexpr double kFixedAdvance = 20;
    static constexpr double kFixedLineHeight = 40;

    ~Impl();

    bool init(DebugLog& log);
    bool initialised() const { return m_initialised; }
    bool has_fonts(int font);
    int open_faces() const;

    // The face's font, opened on first use; nullptr when its file cannot be opened.
    TTF_Font* face_font(int face);
    // The chain's first face that provides the code point (the chain's first usable face if none does).
    int face_for(int font, char32_t code_point);
    bool covers(int font, char32_t code_point);

    // The line split into runs. The reference stays valid until the next call.
    const LineLayout& layout(int font, const std::string& utf8);
    double line_width(int font, const std::string& utf8);
    double line_height(int font);
    // The baseline of a line, below its top.
    int line_ascent(int font);
    std::optional<InkBand> ink_band(int font, const std::string& utf8);
    const std::vector<std::string>* cached_wrap(int font, double max_width, const std::string& utf8) const;
    void store_wrap(int font, double max_width, const std::string& utf8, std::vector<std::string> lines);

    // The chain a font number is drawn with: fonts 3 and 1 by the regional face that is set; out-of-range
    // numbers as the general body font.
    int chain_of(int font) const;
    void set_han_face(HanFace face) { m_han_face = face; }
    std::vector<std::size_t> thai_word_starts(const std::u32string& text);
    HanFace han_face() const { return m_han_face; }

private:
    struct Face {
        FontFile file;
        int size = 0;
        TTF_Font* font = nullptr;
        bool tried = false;
    };
    static constexpr std::size_t kMaxCachedLines = 4096;

    int add_face(const FontFile& file, int size);
    const std::vector<int>& chain(int font);
    LineLayout make_layout(int font, const std::string& utf8);
    int primary_face(int font);
    int line_face(int font);
    int face_ascent(int face);

    DebugLog* m_log = nullptr;
    bool m_initialised = false;
    bool m_ttf = false;
    HanFace m_han_face = HanFace::simplified;
    struct ThaiBreakerDeleter {
        void operator()(ThBrk* breaker) const;
    };
    std::unique_ptr<ThBrk, ThaiBreakerDeleter> m_thai_breaker;
    std::vector<Face> m_faces;
    std::array<std::vector<int>, kTextFontCount> m_chains;
    std::array<bool, kTextFontCount> m_chain_built{};
    std::unordered_map<int, FontFile> m_files; // found font files by script and weight
    std::array<std::unordered_map<char32_t, int>, kTextFontCount> m_face_of;
    std::array<std::unordered_map<std::string, LineLayout>, kTextFontCount> m_layouts;
    std::array<std::unordered_map<std::string, std::vector<std::string>>, kTextFontCount> m_wraps;
};

} // namespace kl
