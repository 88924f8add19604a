/*
 * Renders two check pictures of a theme with the card-drawing functions: a dealt table and a sheet
 * of close-ups. Both paint the theme's background on an opaque surface, draw cards over it in
 * back-to-front order and return whether the PNG was written. The dealt table goes through a
 * helper that places cards by their centres and lays each shadow before the cards that must cover
 * it. The deal is fixed, so pictures of different themes can be compared card by card.
 */
#include "assets/generator/preview.hpp"

#include <algorithm>
#include <vector>

#include "assets/generator/card_art.hpp"
#include "assets/generator/table_art.hpp"

namespace kl::art {

namespace {

// The narrowest portrait room the game lays out: seven lanes with the smallest gap.
constexpr int kRoomWidth = 1076;
constexpr int kRoomHeight = 1250;
constexpr double kCardW = CardSize::width;
constexpr double kCardH = CardSize::height;
// Seven cards leave eight equal gaps, counting both outer margins: (1076 - 7 * 144) / 8 = 8.5 px.
constexpr double kGap = (kRoomWidth - 7 * kCardW) / 8;
constexpr double kTopRowY = 150;
// Row positions are card centres, so lanes start 1.12 card heights below the top row's centre, a
// clear strip of 0.12 of a card.
constexpr double kLaneY = kTopRowY + 1.12 * kCardH;
constexpr double kClosedStep = kCardH / 7;
constexpr double kOpenStep = kCardH / 3;

struct LaneCard {
    int id;
    bool face_up;
};

// Borrows the cairo context and the style, which must outlive it, and builds both shadow sheets
// once for reuse by every card.
class Table {
public:
    Table(cairo_t* cr, const ThemeStyle& style)
        : m_cr(cr), m_style(style), m_shadow(make_card_shadow()), m_back_shadow(make_card_back_shadow()) {}

    static double lane_x(int lane) { return kGap + kCardW / 2 + lane * (kCardW + kGap); }

    // One soft shadow under a run of cards, as the table draws it: offset (4, 5), 9 px margin, alpha 0.36.
    void shadow(double x, double top_y, double bottom_y) {
        const double x1 = x - kCardW / 2 + 4 - 9, y1 = top_y - kCardH / 2 + 5 - 9;
        const double w = kCardW + 18, h = bottom_y - top_y + kCardH + 18;
        cairo_save(m_cr);
        cairo_translate(m_cr, x1, y1);
        // The shadow sprite is treated as 90 x 90 and stretched: a single 144 x 200 card needs 162
        // x 218, a scale of 1.8 by about 2.42. One stretched shadow per run avoids the dark
        // build-up that overlapping ones would cause.
        cairo_scale(m_cr, w / 90, h / 90);
        cairo_set_source_surface(m_cr, m_shadow.surface(), 0, 0);
        cairo_paint_with_alpha(m_cr, 0.36);
        cairo_restore(m_cr);
    }

    void card(double x, double y, const LaneCard& c) {
        cairo_save(m_cr);
        cairo_translate(m_cr, x - kCardW / 2, y - kCardH / 2);
        if (c.face_up) draw_card_face(m_cr, m_style, c.id);
        else draw_card_back(m_cr, m_style);
        cairo_restore(m_cr);
    }

    // The darkening a card throws on the visible strip of the face-down card beneath it: the back-shadow
    // sprite anchored 4 px below the covering card's top edge, squeezed to the strip's height.
    void back_shadow(double x, double top, double gap) {
        const double h = m_back_shadow.cell_height();
        // The sprite is squeezed when the strip is shorter than it, but never stretched. Its
        // bottom edge stays at top + 4 either way, since the same scaled height is subtracted in
        // the translation.
        const double yscale = std::min(gap / h, 1.0);
        cairo_save(m_cr);
        cairo_translate(m_cr, x - kCardW / 2, top + 4 - h * yscale);
        cairo_scale(m_cr, 1, yscale);
        cairo_set_source_surface(m_cr, m_back_shadow.surface(), 0, 0);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }

    // Needs at least one card, because the first and last positions are read unconditionally.
    // Positions are worked out before drawing, as the run's shadow needs the last one and must lie
    // beneath every card.
    void lane(int index, const std::vector<LaneCard>& cards) {
        const double x = lane_x(index);
        std::vector<double> ys;
        double y = kLaneY;
        for (size_t i = 0; i < cards.size(); ++i) {
            ys.push_back(y);
            // The step depends on the card being covered: a face-down card shows a seventh of its
            // height, a face-up one a third.
            y += cards[i].face_up ? kOpenStep : kClosedStep;
        }
        shadow(x, ys.front(), ys.back());
        for (size_t i = 0; i < cards.size(); ++i) {
            // Drawn after the face-down card it darkens and before the card that covers it, so its
            // lowest 4 px are hidden.
            if (i > 0 && !cards[i - 1].face_up) back_shadow(x, ys[i] - kCardH / 2, ys[i] - ys[i - 1]);
            card(x, ys[i], cards[i]);
        }
    }

    void single(double x, double y, const LaneCard& c) {
        shadow(x, y, y);
        card(x, y, c);
    }

    void placeholder(double x, double y) {
        cairo_save(m_cr);
        cairo_translate(m_cr, x - kCardW / 2, y - kCardH / 2);
        draw_card_placeholder(m_cr, m_style);
        cairo_restore(m_cr);
    }

private:
    cairo_t* m_cr;
    const ThemeStyle& m_style;
    SpriteSheet m_shadow;
    SpriteSheet m_back_shadow;
};

void deal(Table& t) {
    // Foundations: one empty, three built up; waste fan; stock.
    t.placeholder(Table::lane_x(0), kTopRowY);
    // Ids are suit * 13 + number - 1, as in write_closeups: 13 is the ace of suit 1, while 27 and
    // 40 are the twos of suits 2 and 3.
    t.single(Table::lane_x(1), kTopRowY, {13, true});
    t.single(Table::lane_x(2), kTopRowY, {27, true});
    t.single(Table::lane_x(3), kTopRowY, {40, true});
    const double waste_x = Table::lane_x(5);
    const double fan = 0.4 * kCardW;
    // Shadows under the two outer cards span the whole fan, and both come before the cards so that
    // neither darkens a face.
    t.shadow(waste_x - 2 * fan, kTopRowY, kTopRowY);
    t.shadow(waste_x, kTopRowY, kTopRowY);
    t.card(waste_x - 2 * fan, kTopRowY, {6, true});
    t.card(waste_x - fan, kTopRowY, {44, true});
    t.card(waste_x, kTopRowY, {0, true});
    t.single(Table::lane_x(6), kTopRowY, {0, false});

    // Lane i holds i face-down cards, then its face-up run. The face-down entries use id 0 as a
    // filler, because a back is drawn without looking at the id.
    const std::vector<std::vector<LaneCard>> lanes = {
        {{12, true}, {50, true}, {10, true}, {35, true}, {22, true}},
        {{0, false}, {25, true}, {11, true}, {36, true}},
        {{0, false}, {0, false}, {51, true}, {23, true}, {48, true}, {21, true}},
        {{0, false}, {0, false}, {0, false}, {38, true}, {24, true}},
        {{0, false}, {0, false}, {0, false}, {0, false}, {9, true}, {47, true}, {7, true}},
        {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {17, true}, {29, true}, {42, true}},
        {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}, {3, true}, {15, true}},
    };
    for (size_t i = 0; i < lanes.size(); ++i) t.lane(static_cast<int>(i), lanes[i]);
}

} // namespace

bool write_closeups(const std::string& path, const ThemeStyle& style) {
    // Aces, courts and a few number cards of every suit, at their drawn size.
    const int numbers[] = {1, 11, 12, 13, 7, 10};
    constexpr double kZoom = 1; // the size a phone draws them at
    const int columns = 6, rows = 4;
    // Each cell adds 12 px to the card, and the 6 px offset below centres the card in it.
    const double cell_w = kCardW * kZoom + 12, cell_h = kCardH * kZoom + 12;
    const SpriteSheet background = make_background(style);
    SurfacePtr out = make_surface(static_cast<int>(columns * cell_w), static_cast<int>(rows * cell_h), CAIRO_FORMAT_RGB24);
    ContextPtr cr = make_context(out.get());
    cairo_set_source_surface(cr.get(), background.surface(), 0, 0);
    cairo_paint(cr.get());
    for (int suit = 0; suit < rows; ++suit) {
        for (int i = 0; i < columns; ++i) {
            cairo_save(cr.get());
            cairo_translate(cr.get(), i * cell_w + 6, suit * cell_h + 6);
            cairo_scale(cr.get(), kZoom, kZoom);
            draw_card_face(cr.get(), style, suit * 13 + numbers[i] - 1);
            cairo_restore(cr.get());
        }
    }
    cairo_surface_flush(out.get());
    return write_png(out.get(), path);
}

bool write_preview(const std::string& path, const ThemeStyle& style) {
    const SpriteSheet background = make_background(style);
    SurfacePtr out = make_surface(kRoomWidth, kRoomHeight, CAIRO_FORMAT_RGB24);
    ContextPtr cr = make_context(out.get());
    // The negative offset centres the wider background, so the picture shows its middle part.
    cairo_set_source_surface(cr.get(), background.surface(), -(kBackgroundWidth - kRoomWidth) / 2.0, 0);
    cairo_paint(cr.get());
    Table table(cr.get(), style);
    deal(table);
    cairo_surface_flush(out.get());
    return write_png(out.get(), path);
}

} // namespace kl::art
