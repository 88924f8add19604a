#include "texts/paragraph.hpp"

#include <vector>

#include "engine/graphics.hpp"
#include "engine/text.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kLineBreak = U'\n';

double width_of(const Graphics& g, const std::u32string& text) { return g.string_width(code_points_to_utf8(text)); }

} // namespace

namespace {

// Thai is broken between words only, never inside one: the units of the walk are its words (a word keeps
// the spaces that follow it), and a line feed is a unit of its own. The walk follows the lines the wrapped
// drawing will form, so a space goes in only where a line ends inside a run of words without spaces.
std::vector<std::u32string> thai_units(const Graphics& g, const std::u32string& s) {
    std::vector<std::u32string> units;
    std::size_t start = 0;
    auto cut = [&](std::size_t end) {
        if (end > start) units.push_back(s.substr(start, end - start));
        start = end;
    };
    const std::vector<std::size_t> starts = g.text().thai_word_starts(s);
    std::size_t next = 0;
    for (std::size_t p = 0; p < s.size(); ++p) {
        if (next < starts.size() && starts[next] == p) {
            cut(p);
            ++next;
        }
        if (s[p] == kLineBreak) {
            cut(p);
            cut(p + 1);
        }
    }
    cut(s.size());
    return units;
}

std::u32string without_trailing_spaces(std::u32string text) {
    while (!text.empty() && text.back() == kSpace) text.pop_back();
    return text;
}

std::string spacify_thai(const Graphics& g, const std::string& text, double width) {
    const std::u32string s = utf8_to_code_points(text);
    std::u32string out, line;
    for (const std::u32string& unit : thai_units(g, s)) {
        if (unit.front() == kLineBreak) {
            out += unit;
            line.clear();
            continue;
        }
        if (!line.empty() && width_of(g, line + without_trailing_spaces(unit)) > width) {
            // A line that ends at a space breaks there already; elsewhere a break space goes in.
            if (line.back() != kSpace) out += kSpace;
            line.clear();
        }
        out += unit;
        line += unit;
    }
    return code_points_to_utf8(out);
}

} // namespace

std::string lan_spacify(Graphics& g, const std::string& text, double width, int language) {
    g.set_font(get_language_font(language));
    if (!lan_has_no_spaces(language)) return text;
    if (language == kLanguageThai) return spacify_thai(g, text, width);
    std::u32string s = utf8_to_code_points(text);
    std::u32string chunk;
    for (std::size_t p = 0; p < s.size();) {
        const char32_t c = s[p];
        if (c == kLineBreak) {
            chunk.clear();
            ++p;
        } else if (!chunk.empty() && width_of(g, chunk + c) > width) {
            s.insert(p, 1, kSpace);
            chunk.clear();
            ++p; // c starts the next chunk
        } else {
            chunk += c;
            ++p;
        }
    }
    return code_points_to_utf8(s);
}

std::string lan_format_text_right_to_left(Graphics& g, const std::string& text, int language, double width) {
    g.set_font(get_language_font(language));
    const std::u32string s = utf8_to_code_points(text);
    std::u32string word, line, result;
    for (std::size_t p = s.size(); p-- > 0;) {
        const char32_t c = s[p];
        const bool first = p == 0;
        if (c != kSpace && c != kLineBreak && !first) {
            word.insert(word.begin(), c);
            continue;
        }
        // c ends a word; the string's first character is the last one read and always joins its word.
        if (first) word.insert(word.begin(), c);
        if (width_of(g, word) + width_of(g, line) > width) {
            if (!line.empty()) {
                if (line.front() == kSpace) line.erase(0, 1);
                result += line + kLineBreak;
            }
            if (c == kLineBreak) {
                result += word + kLineBreak;
                line.clear();
            } else {
                if (!first) word.insert(word.begin(), c);
                line = word;
            }
        } else if (c == kLineBreak) {
            line = word + line;
            result += line + kLineBreak;
            line.clear();
        } else {
            if (!first) word.insert(word.begin(), c);
            line = word + line;
        }
        word.clear();
    }
    result += line;
    return code_points_to_utf8(result);
}

std::string lan_prepare_paragraph(Graphics& g, const std::string& text, double width, int language) {
    const std::string spaced = lan_spacify(g, text, width, language);
    if (!lan_is_right_to_left(language)) return spaced;
    return lan_format_text_right_to_left(g, spaced, language, width);
}

std::string fix_rl_string(const std::string& text) {
    const std::u32string s = utf8_to_code_points(text);
    return code_points_to_utf8(std::u32string(s.rbegin(), s.rend()));
}

std::string lan_add_space(int language, const std::string& text) {
    if (lan_is_right_to_left(language)) return " " + text;
    if (lan_is_char_based(language)) return text;
    return text + " ";
}

std::string lan_add_percentage(int language) { return lan_is_char_based(language) ? "\uFF05" : "%"; }

} // namespace kl
