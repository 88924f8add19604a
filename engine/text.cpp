// Placeholder metrics until the font chains are in: a fixed advance per code point.
#include "engine/text.hpp"

namespace kl {

struct TextSystem::Impl {};

TextSystem::TextSystem() = default;
TextSystem::~TextSystem() = default;
bool TextSystem::init(DebugLog&) { return true; }
bool TextSystem::ready() const { return true; }

namespace {
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
} // namespace

double TextSystem::line_width(int, const std::string& utf8) const { return 20.0 * code_points(utf8); }
double TextSystem::line_height(int) const { return 40.0; }
TextMetrics TextSystem::measure(int font, const std::string& utf8, double line_sep) const {
    return {line_width(font, utf8), line_sep < 0 ? line_height(font) : line_sep};
}
std::vector<std::string> TextSystem::wrap(int, const std::string& utf8, double) const { return {utf8}; }
bool TextSystem::covers(int, char32_t) const { return true; }

} // namespace kl
