/*
 * Turns Arabic text from reading order into a string that can be drawn plainly from left to right
 * with the right letter shapes. The code points pass through three stages: lam-alef pairs become
 * one ligature, each letter takes the form its neighbours call for, and the runs are laid out from
 * last to first. The order matters, because the ligature stage looks for plain letters and the
 * joining stage needs neighbours in reading order. One constant letter table serves both the
 * joining stage and the lookups by field.
 */
#include "texts/arabic_shaping.hpp"

#include <array>

#include "engine/text.hpp"

namespace kl {

namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kSpace = U' ';

// The two flags decide which forms a letter can take: a right-joining letter has only isolated and
// final, so offsets 2 and 3 must never be added to it, as they would land on another letter's code
// points.
struct Letter {
    char32_t code_point;
    char32_t isolated;
    bool joins_preceding;
    bool joins_following; // also: has a medial form
};

constexpr Letter non_joining(char32_t c, char32_t isolated) { return {c, isolated, false, false}; }
constexpr Letter right_joining(char32_t c, char32_t isolated) { return {c, isolated, true, false}; }
constexpr Letter dual_joining(char32_t c, char32_t isolated) { return {c, isolated, true, true}; }

// The 40 letters: U+0621..U+063A, U+0641..U+064A and the four lam-alef ligatures, each with its
// isolated form in Presentation Forms-B; final, initial and medial follow it at +1, +2 and +3.
constexpr std::array<Letter, 40> kLetters = {{
    non_joining(0x0621, 0xFE80),   right_joining(0x0622, 0xFE81), right_joining(0x0623, 0xFE83),
    right_joining(0x0624, 0xFE85), right_joining(0x0625, 0xFE87), dual_joining(0x0626, 0xFE89),
    right_joining(0x0627, 0xFE8D), dual_joining(0x0628, 0xFE8F),  right_joining(0x0629, 0xFE93),
    dual_joining(0x062A, 0xFE95),  dual_joining(0x062B, 0xFE99),  dual_joining(0x062C, 0xFE9D),
    dual_joining(0x062D, 0xFEA1),  dual_joining(0x062E, 0xFEA5),  right_joining(0x062F, 0xFEA9),
    right_joining(0x0630, 0xFEAB), right_joining(0x0631, 0xFEAD), right_joining(0x0632, 0xFEAF),
    dual_joining(0x0633, 0xFEB1),  dual_joining(0x0634, 0xFEB5),  dual_joining(0x0635, 0xFEB9),
    dual_joining(0x0636, 0xFEBD),  dual_joining(0x0637, 0xFEC1),  dual_joining(0x0638, 0xFEC5),
    dual_joining(0x0639, 0xFEC9),  dual_joining(0x063A, 0xFECD),  dual_joining(0x0641, 0xFED1),
    dual_joining(0x0642, 0xFED5),  dual_joining(0x0643, 0xFED9),  dual_joining(0x0644, 0xFEDD),
    dual_joining(0x0645, 0xFEE1),  dual_joining(0x0646, 0xFEE5),  dual_joining(0x0647, 0xFEE9),
    right_joining(0x0648, 0xFEED), right_joining(0x0649, 0xFEEF), dual_joining(0x064A, 0xFEF1),
    right_joining(0xFEF5, 0xFEF5), right_joining(0xFEF7, 0xFEF7), right_joining(0xFEF9, 0xFEF9),
    right_joining(0xFEFB, 0xFEFB),
}};

const Letter* find_letter(char32_t c) {
    for (const Letter& letter : kLetters)
        if (letter.code_point == c) return &letter;
    return nullptr;
}

// The lam-alef ligature for an alef after a lam, or 0 when the character is none of the four alefs.
char32_t lam_alef_ligature(char32_t alef) {
    switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
    }
}

// Looks at the input, not at what was written, so in lam, lam, alef the first lam stays and the
// second merges with the alef into U+FEFB.
std::u32string with_ligatures(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool after_lam = i > 0 && text[i - 1] == kLam;
        if (after_lam && lam_alef_ligature(c)) continue; // already written as the ligature
        const char32_t ligature = c == kLam && i + 1 < text.size() ? lam_alef_ligature(text[i + 1]) : 0;
        out += ligature ? ligature : c;
    }
    return out;
}

// Two letters connect only if the earlier joins forwards and the later joins backwards. For U+0628
// U+0627 U+0628 the first becomes initial U+FE91, the alef final U+FE8E, and the last stays
// isolated U+FE8F, since alef does not join forwards.
std::u32string with_contextual_forms(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Letter* c = find_letter(text[i]);
        if (!c) {
            out += text[i];
            continue;
        }
        // Neighbours come from text because out already holds shaped forms, most of which the
        // table does not list.
        const Letter* p = i > 0 ? find_letter(text[i - 1]) : nullptr;
        const Letter* n = i + 1 < text.size() ? find_letter(text[i + 1]) : nullptr;
        const bool back = p && p->joins_following && c->joins_preceding;
        const bool forward = c->joins_following && n && n->joins_preceding;
        char32_t offset = 0;
        if (back && forward) offset = 3; // the medial form; every letter that joins forwards has one
        else if (back) offset = 1;
        else if (forward) offset = 2;
        out += c->isolated + offset;
    }
    return out;
}

bool is_space(char32_t c) { return c == kSpace; }

} // namespace

// Answers -1 for a character outside the table, which keeps it apart from 0, a plain no for the
// joining fields.
int get_unicode(char32_t character, ArabicField field) {
    const Letter* letter = find_letter(character);
    if (!letter) return -1;
    switch (field) {
    case ArabicField::isolated_form: return static_cast<int>(letter->isolated);
    case ArabicField::joins_preceding: return letter->joins_preceding ? 1 : 0;
    case ArabicField::joins_following:
    case ArabicField::has_medial: return letter->joins_following ? 1 : 0;
    }
    return -1;
}

// The last range covers the shaped forms up to U+FEFC, the final form of the last ligature, so
// letters still count as Arabic after shaping.
bool is_arabic_character(char32_t c) {
    return (c >= 0x061F && c <= 0x063D) || (c >= 0x0641 && c <= 0x064A) || (c >= 0xFE80 && c <= 0xFEFC);
}

// Keeps the characters in order but swaps the outer spaces, since the neighbouring runs change
// sides: "  ab  cd" becomes "ab cd ". Each stretch of spaces shrinks to one, and a run of spaces
// alone gives a single space.
std::u32string adjust_foreign_text(const std::u32string& run) {
    const auto first = run.find_first_not_of(kSpace);
    if (first == std::u32string::npos) return run.empty() ? run : std::u32string(1, kSpace);
    const auto last = run.find_last_not_of(kSpace);
    std::u32string middle;
    // The character at first is not a space, so middle is never empty when back() is called.
    for (std::size_t i = first; i <= last; ++i)
        if (!(is_space(run[i]) && is_space(middle.back()))) middle += run[i];
    std::u32string out;
    if (is_space(run.back())) out += kSpace;
    out += middle;
    if (is_space(run.front())) out += kSpace;
    return out;
}

// Splits the text into the longest Arabic and other runs and walks them from the end. With A to D
// as Arabic letters, "AB 12 CD" becomes "DC 12 BA": letters are mirrored, digits are not.
std::u32string adjust_substrings(const std::u32string& text) {
    std::u32string out;
    std::size_t end = text.size();
    while (end > 0) {
        const bool arabic = is_arabic_character(text[end - 1]);
        // Starting at end - 1 takes at least one character per pass, so the loop always finishes.
        std::size_t start = end - 1;
        while (start > 0 && is_arabic_character(text[start - 1]) == arabic) --start;
        std::u32string run = text.substr(start, end - start);
        if (arabic) out.append(run.rbegin(), run.rend());
        else out += adjust_foreign_text(run);
        end = start;
    }
    return out;
}

// Expects text in reading order and should run once per string, since a second pass would reverse
// the Arabic runs again. Text of one code point or none is returned as it came, without a change
// to its isolated form.
std::string adjust_arabic_text(const std::string& text) {
    const std::u32string code_points = utf8_to_code_points(text);
    if (code_points.size() <= 1) return text;
    return code_points_to_utf8(adjust_substrings(with_contextual_forms(with_ligatures(code_points))));
}

} // namespace kl
