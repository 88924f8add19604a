// Word boundaries of Thai, which is written without spaces between words: libthai's dictionary-based word
// breaker says where a line may end. Its dictionary is read the first time a Thai text asks.
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include "engine/text.hpp"
#include "engine/text_impl.hpp"

namespace kl {

namespace {

constexpr char32_t kThaiFirst = 0x0E00;
constexpr char32_t kThaiLast = 0x0E7F;

bool has_thai(const std::u32string& text) {
    for (char32_t c : text)
        if (c >= kThaiFirst && c <= kThaiLast) return true;
    return false;
}

} // namespace

void TextSystem::Impl::ThaiBreakerDeleter::operator()(ThBrk* breaker) const { th_brk_delete(breaker); }

std::vector<std::size_t> TextSystem::Impl::thai_word_starts(const std::u32string& text) {
    std::vector<std::size_t> starts;
    if (!has_thai(text)) return starts;
    if (!m_thai_breaker) m_thai_breaker.reset(th_brk_new(nullptr));
    if (!m_thai_breaker) return starts;
    const std::wstring wide(text.begin(), text.end());
    std::vector<int> positions(text.size() + 1);
    const int found = th_brk_wc_find_breaks(m_thai_breaker.get(), wide.c_str(), positions.data(), positions.size());
    for (int i = 0; i < found; ++i) {
        const int at = positions[static_cast<std::size_t>(i)];
        if (at > 0 && static_cast<std::size_t>(at) < text.size()) starts.push_back(static_cast<std::size_t>(at));
    }
    return starts;
}

std::vector<std::size_t> TextSystem::thai_word_starts(const std::u32string& text) const {
    return m_impl->thai_word_starts(text);
}

} // namespace kl
