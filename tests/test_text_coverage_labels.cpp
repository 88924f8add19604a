#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/log.hpp"
#include "engine/text.hpp"
#include "texts/label_catalogue.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {
namespace {

// Every character of every label, in every language, is drawn by that language's body and title fonts,
// as the game's font chains resolve them.
TEST(LabelCoverage, EveryCharacterOfEveryLabelHasAGlyph) {
    DebugLog log;
    TextSystem text;
    ASSERT_TRUE(text.init(log));
    for (const LabelEntry& e : label_catalogue()) {
        for (int i = 0; i < kLanguageCount; ++i) {
            const std::string s = e.text(i);
            for (int font : {get_language_font(i), get_language_title_font(i)}) {
                std::string missing;
                for (char32_t c : utf8_to_code_points(s)) {
                    if (text.covers(font, c)) continue;
                    char hex[16];
                    std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
                    missing += hex;
                }
                EXPECT_TRUE(missing.empty()) << e.name << " " << i << " font " << font << " lacks" << missing;
            }
        }
    }
}

} // namespace
} // namespace kl
