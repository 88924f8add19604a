#pragma once
// Fonts 0 to 16, each a chain of font files with per-character fallback, so that every character the game
// draws is found in some font of its chain. Measures and wraps text; the backends draw the lines.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kl {

class DebugLog;

inline constexpr int kFontCount = 17;

// Chinese and Japanese share fonts 3 (body) and 1 (title), but the same character takes other shapes in
// each: the text system draws those fonts with the regional face of the language that is shown (set with
// set_han_face; simplified Chinese until then). Fonts 17 to 20 name the Japanese and traditional faces
// whatever is set, for a screen that shows several of these languages at once.
enum class HanFace { simplified, traditional, japanese };
inline constexpr int kHanBodyFont = 3;
inline constexpr int kHanTitleFont = 1;
inline constexpr int kJapaneseBodyFont = 17;
inline constexpr int kJapaneseTitleFont = 18;
inline constexpr int kTraditionalBodyFont = 19;
inline constexpr int kTraditionalTitleFont = 20;
inline constexpr int kTextFontCount = 21;
// Font 3 or 1 as drawn in that face (17..20, or itself for simplified Chinese); any other font unchanged.
int han_face_font(int font, HanFace face);

// UTF-8 to code points and back; a malformed byte reads as U+FFFD.
std::u32string utf8_to_code_points(const std::string& utf8);
std::string code_points_to_utf8(const std::u32string& code_points);

// Where the letters of a line reach, in pixels below the top of its line box.
struct InkBand {
    double top = 0;
    double bottom = 0;
};

struct TextMetrics {
    double width = 0;
    double height = 0;
};

class TextSystem {
public:
    TextSystem();
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // Opens every font chain. Returns false (and logs) when a font could not be opened.
    bool init(DebugLog& log);
    bool ready() const;

    // One line, unscaled, in room pixels.
    double line_width(int font, const std::string& utf8) const;
    double line_height(int font) const;
    // The ink of one line's glyphs (their outlines' boxes); nothing without fonts or ink.
    std::optional<InkBand> ink_band(int font, const std::string& utf8) const;
    // Whole text with line feeds: widest line, and number of lines times the line distance
    // (line_sep < 0: the font's own line height).
    TextMetrics measure(int font, const std::string& utf8, double line_sep = -1) const;
    // Breaks only at spaces and line feeds; a word wider than max_width stays whole on its own line.
    // max_width < 0: only line feeds break.
    std::vector<std::string> wrap(int font, const std::string& utf8, double max_width) const;

    // Where a line of Thai may break: the positions (in code points, inside the text) at which a word
    // starts, by libthai's dictionary. Nothing for a text without Thai letters.
    std::vector<std::size_t> thai_word_starts(const std::u32string& text) const;

    // The regional face fonts 3 and 1 draw with from now on.
    void set_han_face(HanFace face);
    HanFace han_face() const;

    // True when some font of the chain provides the code point.
    bool covers(int font, char32_t code_point) const;
    // The family name of the face that draws the code point in the font ("" without fonts).
    std::string face_family(int font, char32_t code_point) const;
    // Font files opened so far (each at one size); fonts open when a character first needs them.
    int open_faces() const;

    // For the SDL backend: an opaque handle to the chain's fonts.
    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace kl
