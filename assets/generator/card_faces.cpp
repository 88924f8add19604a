// The 52 card faces of a theme: paper, corner index, pips, aces and the frame around the court figures.
// Every theme keeps the same layout, so a card reads the same way in every deck; its paper, ink, fonts,
// colours and figures are the theme's.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "assets/generator/card_art.hpp"
#include "assets/generator/ink.hpp"
#include "assets/generator/pixel_art.hpp"
#include "assets/generator/suits.hpp"

namespace kl::art {

namespace {

constexpr double kW = CardSize::width;
constexpr double kH = CardSize::height;

// The pip area lies below the index band and below the strip that a fanned lane leaves visible
// (a third of the card), so a covered card shows its index and nothing else.
constexpr double kPipCentreX = kW / 2;
constexpr double kPipCentreY = 130;
constexpr double kPipColumnStep = 32;
// The rank is centred on this column, its top this far down; it may be this wide at most.
constexpr double kIndexX = 27;
constexpr double kIndexTop = 7;
constexpr double kIndexMaxWidth = 42;
constexpr double kIndexMaxHeight = 35;
// The court frame.
constexpr double kCourtX = 13, kCourtY = 66, kCourtW = kW - 26, kCourtH = kH - 66 - 11;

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

std::string rank_text(int number) {
    static constexpr std::array<const char*, 13> kRanks = {"A", "2", "3", "4",  "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    return kRanks[static_cast<size_t>(number - 1)];
}

void draw_paper(cairo_t* cr, const FaceStyle& f) {
    draw_card_outline_path(cr, 0.5);
    PatternPtr paper(cairo_pattern_create_linear(0, 0, 0, kH));
    add_stop(paper.get(), 0, f.paper_top);
    add_stop(paper.get(), 1, f.paper_bottom);
    cairo_set_source(cr, paper.get());
    cairo_fill_preserve(cr);
    set_colour(cr, f.border);
    cairo_set_line_width(cr, f.border_width);
    cairo_stroke(cr);
}

// The rank in the theme's font, its capitals 32 px high, squeezed sideways when it would be wider than
// the index column ("10" in a wide font).
void draw_rank(Ink& ink, int number, Suit suit) {
    cairo_t* cr = ink.cr();
    const FaceStyle& f = ink.style().face;
    const Rgba& colour = suit_colour(ink.style(), suit);
    const std::string rank = rank_text(number);
    const double size = font_size_for_cap_height(cr, f.index_font, f.index_weight, f.index_italic, f.index_size);
    cairo_save(cr);
    text_path_centred(cr, rank, f.index_font, f.index_weight, f.index_italic, size, 0, kIndexTop);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    // A rank reaching far below the line (a serif "J") is made smaller so the suit below stays clear;
    // digits shorter than the capitals (a hand-written font's) are made as tall.
    const double ink_h = y1 - y0;
    const double shrink = ink_h > kIndexMaxHeight ? kIndexMaxHeight / ink_h
                          : ink_h < f.index_size * 0.92 ? f.index_size / ink_h : 1.0;
    const double squeeze = x1 - x0 > kIndexMaxWidth ? kIndexMaxWidth / (x1 - x0) : 1;
    cairo_translate(cr, kIndexX, kIndexTop);
    cairo_scale(cr, squeeze * shrink, shrink);
    cairo_translate(cr, 0, -kIndexTop);
    text_path_centred(cr, rank, f.index_font, f.index_weight, f.index_italic, size, 0, kIndexTop);
    cairo_restore(cr);
    if (f.index_outline.a > 0) {
        cairo_path_t* path = cairo_copy_path(cr);
        set_colour(cr, f.index_outline);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
    // Written ranks are solid strokes of the pen, and neon ranks solid light (their glow is drawn apart),
    // so the index reads at a glance; a theme with suit gradients runs its ranks the same way.
    if (f.ink == InkMode::sketch || f.ink == InkMode::neon) {
        set_colour(cr, f.ink == InkMode::neon ? mix(colour, hex(0xffffff), 0.25) : colour);
        cairo_fill(cr);
        return;
    }
    const Rgba& end = is_red(suit) ? f.red_end : f.black_end;
    if (end.a > 0) ink.fill(kIndexTop, kIndexTop + f.index_size, colour, end);
    else ink.fill(kIndexTop, kIndexTop + f.index_size, mix(colour, hex(0xffffff), f.ink == InkMode::print ? 0 : 0.15), colour);
}

// The index: the rank with its suit under it at the top left, as printed cards carry it, so a card
// fanned in the waste shows both; a larger suit at the top right stays visible where a lane fans its cards.
void draw_index(Ink& ink, int number, Suit suit) {
    draw_rank(ink, number, suit);
    if (ink.mode() != InkMode::neon) {
        ink_suit(ink, suit, kIndexX, 52, 22);
        ink_suit(ink, suit, kW - 27, 29, 38);
        return;
    }
    // Neon index suits are lit solid, like the rank; the pips stay tubes.
    const Rgba light = mix(suit_colour(ink.style(), suit), hex(0xffffff), 0.25);
    for (const auto& [x, y, size] : {std::tuple{kIndexX, 52.0, 22.0}, std::tuple{kW - 27, 29.0, 38.0}}) {
        suit_path(ink.cr(), suit, x, y, size);
        set_colour(ink.cr(), light);
        cairo_fill(ink.cr());
    }
}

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

void draw_pips(Ink& ink, int number, Suit suit) {
    const PipScale scale = pip_scale(number);
    for (const Pip& pip : pip_layout(number)) {
        const double x = kPipCentreX + pip.column * kPipColumnStep;
        const double y = kPipCentreY + pip.row * scale.row_half_span;
        ink_suit(ink, suit, x, y, scale.size, pip.row > 0.01);
    }
}

void draw_plain_ace(cairo_t* cr, Ink& ink, const ThemeStyle& s, Suit suit) {
    const double size = suit == Suit::spades ? 92 : 84;
    // A thin ring behind the large suit, as on a finer deck.
    cairo_arc(cr, kW / 2, 124, 54, 0, 2 * M_PI);
    ink.stroke(with_alpha(suit_colour(s, suit), 0.12), 1.5);
    ink_suit(ink, suit, kW / 2, 124, size, false, true);
}

// The figure in its frame. A double-ended figure shows its upper half twice, the lower turned over.
void draw_court(Ink& ink, int number, Suit suit) {
    cairo_t* cr = ink.cr();
    const ThemeStyle& s = ink.style();
    const CourtStyle& c = s.court;
    const double x = kCourtX, y = kCourtY, w = kCourtW, h = kCourtH;
    // A frame without its own colour takes the suit's.
    const Rgba frame = c.frame.a > 0 ? c.frame : suit_colour(s, suit);
    rounded_rect(cr, x, y, w, h, 5);
    PatternPtr panel(cairo_pattern_create_linear(0, y, 0, y + h));
    add_stop(panel.get(), 0, c.panel_top);
    add_stop(panel.get(), 1, c.panel_bottom);
    cairo_set_source(cr, panel.get());
    cairo_fill(cr);

    cairo_save(cr);
    rounded_rect(cr, x, y, w, h, 5);
    cairo_clip(cr);
    if (!c.double_ended) {
        draw_court_figure(cr, ink, s, number, suit, x, y, w, h);
    } else {
        // Each half shows the figure from its headwear down to its chest; the halves meet on a slanting line.
        // A little squeezed in height, as printed court halves are, to fit the chest in.
        const double xscale = 0.86, yscale = 0.64;
        const double fw = court_design_width() * xscale;
        const double fh = court_design_height() * yscale;
        constexpr double kHeadwearTop = 15; // in the figure's design space
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            if (half == 1) {
                cairo_translate(cr, x + w / 2, y + h / 2);
                cairo_rotate(cr, M_PI);
                cairo_translate(cr, -(x + w / 2), -(y + h / 2));
            }
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w, y);
            cairo_line_to(cr, x + w, y + h / 2 - 8);
            cairo_line_to(cr, x, y + h / 2 + 8);
            cairo_close_path(cr);
            cairo_clip(cr);
            draw_court_figure(cr, ink, s, number, suit, x + (w - fw) / 2, y + 2 - kHeadwearTop * yscale, fw, fh);
            cairo_restore(cr);
        }
        cairo_move_to(cr, x, y + h / 2 + 8);
        cairo_line_to(cr, x + w, y + h / 2 - 8);
        ink.stroke(frame, 1.4);
    }
    cairo_restore(cr);

    rounded_rect(cr, x, y, w, h, 5);
    ink.stroke(frame, 2);
    rounded_rect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 3);
    ink.stroke(c.frame_inner, 1.2);
}

void draw_face_ink(Ink& ink, int card_id) {
    const Suit suit = suit_of_card(card_id);
    const int number = number_of_card(card_id);
    const ThemeStyle& s = ink.style();
    ink.set_pen(suit_colour(s, suit));
    draw_index(ink, number, suit);
    if (number == 1) {
        if (s.face.ace) s.face.ace(ink.cr(), ink, s, suit);
        else draw_plain_ace(ink.cr(), ink, s, suit);
    } else if (number <= 10) {
        draw_pips(ink, number, suit);
    } else {
        ink.set_pen(suit_colour(s, suit));
        draw_court(ink, number, suit);
    }
}

// Neon tubes light the card around them: the ink is drawn once more, blurred, under the sharp ink.
void draw_glow(cairo_t* cr, const ThemeStyle& s, int card_id) {
    SurfacePtr glow = make_surface(CardSize::width, CardSize::height);
    {
        ContextPtr g = make_context(glow.get());
        Ink ink(g.get(), s);
        draw_face_ink(ink, card_id);
    }
    blur_surface(glow.get(), 3.2);
    cairo_save(cr);
    draw_card_outline_path(cr, 1);
    cairo_clip(cr);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint(cr);
    cairo_paint_with_alpha(cr, 0.7);
    cairo_restore(cr);
}

} // namespace

void draw_card_outline_path(cairo_t* cr, double inset) {
    rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, CardSize::corner_radius - inset);
}

void draw_card_face(cairo_t* cr, const ThemeStyle& s, int card_id) {
    if (s.face.ink == InkMode::pixel) {
        draw_pixel_face(cr, s, card_id);
        return;
    }
    draw_paper(cr, s.face);
    if (s.face.decorate) s.face.decorate(cr, s, card_id);
    if (s.face.ink == InkMode::neon) draw_glow(cr, s, card_id);
    Ink ink(cr, s);
    draw_face_ink(ink, card_id);
}

SpriteSheet make_deck(const ThemeStyle& s) {
    SpriteSheet sheet(52, 13, CardSize::width, CardSize::height);
    sheet.draw_frames([&s](cairo_t* cr, int n) { draw_card_face(cr, s, n); });
    return sheet;
}

} // namespace kl::art
