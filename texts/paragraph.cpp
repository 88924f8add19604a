#include "texts/paragraph.hpp"

#include "engine/graphics.hpp"
#include "engine/text.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

constexpr char32_t kSpace = U' ';
constexpr char32_t kLineBreak = U'\n';

double width_of(const Graphics& g, const std::u32string& text) { return g.string_width(code_points_to_utf8(text)); }

} // namespace

std::string lan_spacify(Graphics& g, const std::string& text, double width, int language) {
    g.set_font(get_language_font(language));
    if (!lan_has_no_spaces(language)) return text;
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
