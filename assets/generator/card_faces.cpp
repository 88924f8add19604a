// The 52 card faces: paper, corner index, pips, aces and the frame around the court figures.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/card_art.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;
constexpr const char* kIndexFont = "DejaVu Sans Condensed";
constexpr Rgba kPaperTop = hex(0xffffff);
constexpr Rgba kPaperBottom = hex(0xf4f2ed);
constexpr Rgba kBorder = hex(0x9da3ad);
constexpr Rgba kGold = hex(0xc99a2e);

// The pip area lies below the index band and below the strip that a fanned lane leaves visible
// (a third of the card), so a covered card shows its index and nothing else.
constexpr double kPipCentreX = kW / 2;
constexpr double kPipCentreY = 130;
constexpr double kPipColumnStep = 32;

struct PipScale {
    double size;
    double row_half_span;
};
// Nine and ten need four rows, so their pips are smaller.
PipScale pip_scale(int number) { return number >= 9 ? PipScale{25, 50} : PipScale{30, 47}; }

struct Pip {
    double column; // -1, 0 or 1
    double row;    // -1 (top) .. 1 (bottom)
};

// Classic pip positions for 2 to 10.
std::vector<Pip> pip_layout(int number) {
    const double third = 1.0 / 3.0;
    switch (number) {
    case 2: return {{0, -1}, {0, 1}};
    case 3: return {{0, -1}, {0, 0}, {0, 1}};
    case 4: return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5: return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    case 6: return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 7: return {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 8: return {{-1, -1}, {1, -1}, {0, -0.5}, {-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}};
    case 9:
        return {{-1, -1}, {1, -1}, {-1, -third}, {1, -third}, {0, 0}, {-1, third}, {1, third}, {-1, 1}, {1, 1}};
    case 10:
        return {{-1, -1},   {1, -1}, {0, -2 * third}, {-1, -third}, {1, -third},
                {-1, third}, {1, third}, {0, 2 * third}, {-1, 1},     {1, 1}};
    default: return {};
    }
}

std::string rank_text(int number) {
    static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3", "4",  "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    return kRanks[static_cast<size_t>(number - 1)];
}

void draw_paper(cairo_t* cr) {
    draw_card_outline_path(cr, 0.5);
    PatternPtr paper(cairo_pattern_create_linear(0, 0, 0, kH));
    add_stop(paper.get(), 0, kPaperTop);
    add_stop(paper.get(), 1, kPaperBottom);
    cairo_set_source(cr, paper.get());
    cairo_fill_preserve(cr);
    set_colour(cr, kBorder);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The index: the rank with its suit under it at the top left, as printed cards carry it, so a card
// fanned in the waste shows both; a larger suit at the top right stays visible where a lane fans its cards.
void draw_index(cairo_t* cr, int number, Suit suit) {
    const Rgba& colour = suit_colour(suit);
    const std::string rank = rank_text(number);
    if (rank == "10") {
        // Two narrow digits, set a little tighter so "10" keeps the width of one wide letter.
        draw_text_centred(cr, "1", kIndexFont, Weight::bold, 42, 16, 7, colour);
        draw_text_centred(cr, "0", kIndexFont, Weight::bold, 42, 38, 7, colour);
    } else {
        draw_text_centred(cr, rank, kIndexFont, Weight::bold, 44, 27, 7, colour);
    }
    fill_suit(cr, suit, 27, 52, 22, colour);
    fill_suit(cr, suit, kW - 27, 29, 38, colour);
}

void draw_pips(cairo_t* cr, int number, Suit suit) {
    const PipScale scale = pip_scale(number);
    for (const Pip& pip : pip_layout(number)) {
        const double x = kPipCentreX + pip.column * kPipColumnStep;
        const double y = kPipCentreY + pip.row * scale.row_half_span;
        fill_suit(cr, suit, x, y, scale.size, suit_colour(suit), pip.row > 0.01);
    }
}

void draw_ace(cairo_t* cr, Suit suit) {
    const double size = suit == Suit::spades ? 92 : 84;
    // A thin ring behind the large suit, as on a finer deck.
    cairo_arc(cr, kW / 2, 124, 54, 0, 2 * M_PI);
    set_colour(cr, with_alpha(suit_colour(suit), 0.12));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    fill_suit_shaded(cr, suit, kW / 2, 124, size);
}

// The court frame: a double gold line around a warm panel, the figure inside.
void draw_court(cairo_t* cr, int number, Suit suit) {
    const double x = 13, y = 66, w = kW - 26, h = kH - 66 - 11;
    rounded_rect(cr, x, y, w, h, 5);
    PatternPtr panel(cairo_pattern_create_linear(0, y, 0, y + h));
    add_stop(panel.get(), 0, hex(0xfbf4e2));
    add_stop(panel.get(), 1, hex(0xf1e3c2));
    cairo_set_source(cr, panel.get());
    cairo_fill(cr);

    cairo_save(cr);
    rounded_rect(cr, x, y, w, h, 5);
    cairo_clip(cr);
    draw_court_figure(cr, number, static_cast<int>(suit), x, y, w, h);
    cairo_restore(cr);

    rounded_rect(cr, x, y, w, h, 5);
    set_colour(cr, suit_colour(suit));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rounded_rect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 3);
    set_colour(cr, kGold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

} // namespace

void draw_card_outline_path(cairo_t* cr, double inset) {
    rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, CardSize::corner_radius - inset);
}

void draw_card_face(cairo_t* cr, int card_id) {
    const Suit suit = suit_of_card(card_id);
    const int number = number_of_card(card_id);
    draw_paper(cr);
    draw_index(cr, number, suit);
    if (number == 1) {
        draw_ace(cr, suit);
    } else if (number <= 10) {
        draw_pips(cr, number, suit);
    } else {
        draw_court(cr, number, suit);
    }
}

void add_deck(AssetWriter& out) {
    SpriteSheet sheet(52, 13, CardSize::width, CardSize::height);
    sheet.draw_frames([](cairo_t* cr, int n) { draw_card_face(cr, n); });
    out.add_sprite(asset_names::kDeckMain, sheet);
}

} // namespace kl::art
