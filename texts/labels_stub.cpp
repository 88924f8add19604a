#include "texts/labels_stub.hpp"

namespace kl {

namespace {

constexpr int kLanguageCount = 33;

bool is_language(int language) { return language >= 0 && language < kLanguageCount; }

} // namespace

// Every language reads the English words until the label tables exist.
std::string lan_game_mode(int language, int mode) {
    if (!is_language(language)) return "";
    switch (mode) {
    case 0: return "Normal";
    case 1: return "Vegas";
    case 2: return "Vegas +";
    default: return "";
    }
}

std::string lan_draw_amount(int language, int draw_amount) {
    if (!is_language(language)) return "";
    switch (draw_amount) {
    case 1: return "Draw 1";
    case 3: return "Draw 3";
    default: return "";
    }
}

} // namespace kl
