/*
 * Builds and draws the pages of the how-to-play list. create_howtoplay_page gives a page its texts
 * and, by kind, a picture made of positioned parts or a grid of jump buttons. The picture builders
 * measure from the picture's top centre and return the height they need; layout then stacks title
 * and panel and shifts the parts to the page's centre. draw_howtoplay_page adds the centre it is
 * given, so a page can be drawn somewhere other than its own position. The buttons are separate
 * engine objects that the page places and destroys.
 */
#include "settings/howtoplay_pages.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/board.hpp"
#include "core/card.hpp"
#include "core/game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "settings/howtoplay_window.hpp"
#include "texts/language.hpp"
#include "themes/theme_catalogue.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace {

using Part = PicturePart;
using PartKind = PicturePart::Kind;

constexpr Colour kQuickJumpInk = make_colour_rgb(5, 47, 101);
constexpr int kPressCurve = 26, kReleaseCurve = 20;

// One row of the table below. Rows are found by position, not by their kind, so their order must
// match the enum's values.
struct PageText {
    HowToPlayPageKind kind;
    const char* title;
    const char* description;
};

// Fixed English in every language.
constexpr std::array<PageText, 5> kPageTexts = {{
    {HowToPlayPageKind::howtoplay_page_quickjump, "Quick Jump", "Click on a section to jump straight to it"},
    {HowToPlayPageKind::howtoplay_page_overview, "Overview",
     "The goal is to build each of the four foundation piles from low to high, one suit per pile."},
    {HowToPlayPageKind::howtoplay_page_foundation, "Foundation Piles",
     "Aces are low and kings are high: each foundation pile begins with an ace and ends with the king of the "
     "same suit."},
    {HowToPlayPageKind::howtoplay_page_columns, "Columns",
     "Cards in the columns go in descending order, alternating red and black: a red nine goes on a black ten."},
    {HowToPlayPageKind::howtoplay_page_actionbar, "Action Bar",
     "Tap any open space to hide or show the action bar. From it you start a new game, change themes, ask for "
     "hints, change settings and undo moves."},
}};

// The quick-jump buttons: gaps between them and to the panel's sides, room around their text.
struct QuickJumpLayout {
    // The side inset and the text room are totals for both sides, not per side: 40 leaves 20 at
    // the left and right of a text.
    static constexpr double kSideInset = 20, kGap = 20, kTextRoomX = 40, kTextRoomY = 16;
};

// The shadow figures of the table's cards; the game object's, or its defaults without one.
struct CardLook {
    // The width, height and back_shadow_y already include the scale; the other shadow figures do
    // not, and are multiplied by it where they are used.
    double scale = 1, w = 0, h = 0;
    double shadow_x = 4, shadow_y = 5, shadow_margin = 9, shadow_alpha = 0.36, back_shadow_y = 0;
    int deck = -1, back = -1, back_shadow = -1;
};

CardLook card_look(Runtime& rt, double scale) {
    Graphics& g = rt.engine().gfx();
    CardLook c;
    c.scale = scale;
    double back_shadow_offset = 4;
    if (const Game* game = get_game(rt)) {
        c.shadow_x = game->card_shadow_x_offset_min;
        c.shadow_y = game->card_shadow_y_offset_min;
        c.shadow_margin = game->card_shadow_margin;
        c.shadow_alpha = game->card_shadow_alpha;
        back_shadow_offset = game->card_back_shadow_y_offset;
    }
    // The default art whatever theme is chosen: the lookups' own fallback.
    c.deck = get_deck_sprite(rt, kDefaultThemeId);
    // Pictures of the face and the back share one scale, and the card's size is taken from the
    // deck sprite alone.
    c.back = get_cardback_sprite(rt, kDefaultThemeId);
    c.back_shadow = ui_sprite(g, asset_names::kCardBackShadow);
    c.w = scale * g.sprite_width(c.deck);
    c.h = scale * g.sprite_height(c.deck);
    // From a card's centre to its strip near the top edge. For a card 200 high at scale 0.8 with
    // offset 4 it is -100 + 3.2 = -96.8.
    c.back_shadow_y = -c.h / 2 + scale * back_shadow_offset;
    return c;
}

// A picture being built: parts relative to the picture's top centre.
class Picture {
public:
    // Keeps a reference, not a copy, so the look must outlive the picture; the builders below hold
    // both as locals, the look first.
    explicit Picture(const CardLook& look) : m_look(look) {}

    // A back uses frame 0 whatever frame is passed, so callers may give a face's number for a
    // hidden card.
    void card(double x, double y, int frame, bool face_up = true) {
        add_sprite(face_up ? m_look.deck : m_look.back, face_up ? frame : 0, x, y, m_look.scale);
    }
    void sprite(int sprite, double x, double y, double scale) { add_sprite(sprite, 0, x, y, scale); }
    // The shadow under a stack of cards from the first card's centre to the last one's.
    void shadow(double x, double first_y, double last_y) {
        // The margin widens the card's box on both sides and the offset then moves it. For a card
        // 100 by 150 at scale 1 with the default figures, it runs from x - 55 to x + 63, and from
        // first_y - 79 to last_y + 89.
        const CardLook& c = m_look;
        Part p;
        p.kind = PartKind::card_shadow;
        p.x = x + c.scale * (c.shadow_x - c.shadow_margin) - c.w / 2;
        p.x2 = x + c.scale * (c.shadow_x + c.shadow_margin) + c.w / 2;
        p.y = first_y + c.scale * (c.shadow_y - c.shadow_margin) - c.h / 2;
        p.y2 = last_y + c.scale * (c.shadow_y + c.shadow_margin) + c.h / 2;
        p.alpha = c.shadow_alpha;
        m_parts.push_back(p);
    }
    void shadow_box(double x, double top, double bottom) {
        // Borrows the horizontal extent from shadow() and then overwrites the vertical one, which
        // works because that part is the last in the list.
        shadow(x, 0, 0);
        m_parts.back().y = top;
        m_parts.back().y2 = bottom;
    }
    // The strip a card casts on the card it lies on, at its top edge.
    void back_shadow(double x, double y) { sprite(m_look.back_shadow, x, y + m_look.back_shadow_y, m_look.scale); }
    void label(const std::string& text, double x, double y, double scale) {
        Part p;
        p.kind = PartKind::label;
        p.text = text;
        p.x = x;
        p.y = y;
        p.xscale = p.yscale = scale;
        m_parts.push_back(p);
    }
    void stretched(int sprite, double x1, double y1, double x2, double y2) {
        Part p;
        p.kind = PartKind::stretched;
        p.sprite = sprite;
        p.x = x1;
        p.y = y1;
        p.x2 = x2;
        p.y2 = y2;
        m_parts.push_back(p);
    }
    // Hands the parts over by move, so it comes last, once the picture is complete.
    std::vector<Part>&& take() { return std::move(m_parts); }

private:
    // Parts are drawn in the order they are added. Whatever lies underneath, such as a shadow, has
    // to be added before the cards on it.
    void add_sprite(int sprite, int frame, double x, double y, double scale) {
        Part p;
        p.sprite = sprite;
        p.frame = frame;
        p.x = x;
        p.y = y;
        p.xscale = p.yscale = scale;
        m_parts.push_back(p);
    }

    const CardLook& m_look;
    std::vector<Part> m_parts;
};

// Overview and Foundation Piles: the foundations with an ace beside the waste, and seven columns under
// them, each of backs ending in one face card.
double table_picture(Runtime& rt, std::vector<Part>& out, double label_font_y) {
    constexpr double kScale = 0.8, kGap = 10, kGroupGap = 80, kRowGap = 160, kBottom = 60, kLabelScale = 1.25;
    constexpr double kRowLabelDrop = 55, kTableauLabelDrop = 45;
    constexpr std::array<int, 7> kFaces = {39, 12, 0, 34, 37, 17, 50};
    const CardLook c = card_look(rt, kScale);
    Picture p(c);
    // Cards in a column show a seventh of their height, so the longest column adds six steps to
    // its first card.
    const double step = c.h / 7;
    const double foundations_w = 4 * c.w + 3 * kGap, waste_w = 2 * c.w + kGap;
    // Centres the top row on x = 0. With cards 100 wide the foundations take 430 and the waste
    // 210; with the gap of 80 that is 720, so the row starts at -360.
    const double left = -(foundations_w + kGroupGap + waste_w) / 2;
    const double row_y = c.h / 2;
    const int placeholder = get_cardplaceholder_sprite(rt, kDefaultThemeId);
    for (int i = 0; i < 4; ++i) {
        const double x = left + c.w / 2 + i * (c.w + kGap);
        if (i == 0) {
            p.shadow(x, row_y, row_y);
            p.card(x, row_y, 26);
        } else {
            p.sprite(placeholder, x, row_y, kScale);
        }
    }
    const double waste_left = left + foundations_w + kGroupGap;
    for (int j = 0; j < 2; ++j) {
        const double x = waste_left + c.w / 2 + j * (c.w + kGap);
        p.shadow(x, row_y, row_y);
        // The left card lies face up, the right one shows its back.
        p.card(x, row_y, 1, j == 0);
    }
    // For cards 100 by 140 a step is 20 and the height 240. The first centre lies 50 below the top
    // and the seventh 170, so the longest column's last card ends at 170 + 70 = 240.
    const double tableau_top = c.h + kRowGap, tableau_h = c.h + 5 * step;
    const double tableau_centre = tableau_top + tableau_h / 2;
    const double tableau_left = -(7 * c.w + 6 * kGap) / 2;
    for (int col = 0; col < 7; ++col) {
        const double x = tableau_left + c.w / 2 + col * (c.w + kGap);
        // Rows start half a card's width below the tableau's top.
        const auto row = [&](int j) { return tableau_centre - tableau_h / 2 + c.w / 2 + j * step; };
        // One shadow spans the whole column and is added before its cards, so it lies beneath
        // them.
        p.shadow(x, row(0), row(col));
        // Column col holds col + 1 cards, and just the last is face up. The strip goes in before
        // its card, so it falls on the card beneath; the first card has none.
        for (int j = 0; j <= col; ++j) {
            if (j > 0) p.back_shadow(x, row(j));
            p.card(x, row(j), kFaces[static_cast<std::size_t>(col)], j == col);
        }
    }
    // The font's offset arrives unscaled and takes the labels' scale here, as the text itself does
    // when drawn.
    const double label_dy = kLabelScale * label_font_y;
    p.label("Foundation", left + foundations_w / 2, c.h + kRowLabelDrop + label_dy, kLabelScale);
    p.label("Waste", waste_left + waste_w / 2, c.h + kRowLabelDrop + label_dy, kLabelScale);
    p.label("Tableau", 0, tableau_top + tableau_h + kTableauLabelDrop + label_dy, kLabelScale);
    out = p.take();
    // The height from the picture's top to below the labels: with cards 140 high, 140 + 160 + 240
    // + 60 = 600.
    return c.h + kRowGap + tableau_h + kBottom;
}

// Columns: five short columns showing the alternating, descending order.
double columns_picture(Runtime& rt, std::vector<Part>& out) {
    constexpr double kScale = 0.9, kGap = 10, kBottom = 60;
    struct Shown {
        int number = 0;
        Suit suit = Suit::clubs;
        bool face_up = true;
    };
    // Listed from the top card down. The 0 and the suit of a face-down card are fillers that are
    // not looked up.
    const std::array<std::vector<Shown>, 5> columns = {{
        {{13, Suit::clubs}, {12, Suit::hearts}, {11, Suit::spades}, {10, Suit::diamonds}},
        {{11, Suit::hearts}, {10, Suit::clubs}},
        {{0, Suit::clubs, false}, {9, Suit::hearts}},
        {{0, Suit::clubs, false}, {0, Suit::clubs, false}, {0, Suit::clubs, false}, {2, Suit::diamonds}},
        {{7, Suit::spades}, {6, Suit::diamonds}},
    }};
    const CardLook c = card_look(rt, kScale);
    Picture p(c);
    // An open card shows a third of itself, enough to read it, and a closed one a seventh.
    const double open_step = c.h / 3, closed_step = c.h / 7;
    const auto step_of = [&](const Shown& s) { return s.face_up ? open_step : closed_step; };
    std::array<double, 5> heights{};
    double tallest = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        double h = c.h;
        // The last card shows whole, so just the cards before it add a step. With cards 210 high
        // the first column is 210 + 3 * 70 = 420 and the fourth 210 + 3 * 30 = 300. Writing k + 1
        // < size keeps the unsigned count from wrapping on an empty column.
        for (std::size_t k = 0; k + 1 < columns[i].size(); ++k) h += step_of(columns[i][k]);
        heights[i] = h;
        tallest = std::max(tallest, h);
    }
    const double left = -(5 * c.w + 4 * kGap) / 2;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double x = left + c.w / 2 + static_cast<double>(i) * (c.w + kGap);
        double y = c.h / 2;
        // The same top edge as shadow() gives a first card, while the height is the column's own,
        // as the steps differ from column to column.
        const double shadow_top = y + c.scale * (c.shadow_y - c.shadow_margin) - c.h / 2;
        p.shadow_box(x, shadow_top, shadow_top + heights[i]);
        for (std::size_t k = 0; k < columns[i].size(); ++k) {
            const Shown& s = columns[i][k];
            if (k > 0) {
                // The strip is drawn where the card beneath is face down; open cards overlap
                // without one.
                if (!columns[i][k - 1].face_up) p.back_shadow(x, y);
            }
            p.card(x, y, s.face_up ? get_card_image_index(s.number, s.suit) : 0, s.face_up);
            // The card just placed decides how far down the next one goes, matching the sum used
            // for the heights.
            y += step_of(s);
        }
    }
    out = p.take();
    return tallest + kBottom;
}

// Action Bar: the control bar with its five icons, their names above and below in turn.
double actionbar_picture(Runtime& rt, double page_width, std::vector<Part>& out) {
    constexpr double kBarInset = 100, kYScale = 0.8, kAbove = 50 + 90, kBelow = 90, kIconsInset = 30, kIconScale = 0.8;
    // Icon offsets from the bar's centre shrink with the bar, so -17 becomes -13.6 and sets the
    // middle icon higher. The label offsets below are used unscaled.
    constexpr std::array<double, 5> kIconY = {2, 2, -17, 2, 2};
    constexpr std::array<double, 5> kLabelY = {-95, 110, -125, 110, -95};
    Graphics& g = rt.engine().gfx();
    // Picture needs a look to be built, though no cards are drawn here.
    const CardLook c = card_look(rt, 1);
    Picture p(c);
    const int bar = get_bottombar_sprite(rt, kDefaultThemeId);
    const double bar_w = page_width - kBarInset, bar_h = kYScale * g.sprite_height(bar);
    const double bar_y = kAbove + bar_h / 2;
    // The bar art is uniform across its width, so it is stretched to the bar's width.
    p.stretched(bar, -bar_w / 2, bar_y - bar_h / 2, bar_w / 2, bar_y + bar_h / 2);
    const std::array<int, 5> icons = {
        ui_sprite(g, asset_names::kButtonSettings), ui_sprite(g, asset_names::kButtonThemes),
        ui_sprite(g, asset_names::kButtonNewGame), ui_sprite(g, asset_names::kLightbulb),
        ui_sprite(g, asset_names::kButtonUndo)};
    const std::array<const char*, 5> labels = {"Settings", "Themes", "New Game", "Hint", "Undo"};
    // The icons sit in the middles of five equal cells. On a page 630 wide the bar is 530 and the
    // span 500, which puts them at -200, -100, 0, 100 and 200.
    const double span = bar_w - kIconsInset;
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double x = -span / 2 + (i + 0.5) * span / 5;
        p.sprite(icons[k], x, bar_y + kYScale * kIconY[k], kIconScale);
        p.label(labels[k], x, bar_y + kLabelY[k], 1);
    }
    out = p.take();
    // Must equal the room above, the bar and the room below; bar_y is measured from the same top.
    return kAbove + bar_h + kBelow;
}

const PageText& page_text(HowToPlayPageKind kind) { return kPageTexts[static_cast<std::size_t>(kind)]; }

} // namespace

std::string howtoplay_page_title(HowToPlayPageKind kind) { return page_text(kind).title; }

// ---- Buttons -------------------------------------------------------------------------------------------

void button_howtoplay_page_generic::on_create() {
    Button_Global::on_create();
    depth = kDepth;
    Graphics& g = engine().gfx();
    _channel_down = {kPressCurve, "down"};
    _channel_up_press = {kPressCurve, "up"};
    _channel_up_release = {kReleaseCurve, "up"};
    _channel_angle_release = {kReleaseCurve, "up"};
    // The art includes a shadow margin at top and bottom, which is taken off to leave the visible
    // body.
    button_height = g.sprite_height(ui_sprite(g, asset_names::kButtonBlue)) - 2 * shadow_margin;
    height = button_height;
    width = button_width;
    font = get_language_font(rt());
    title_x = font_size * get_font_offset_x(font);
    title_y = -shadow_offset + font_size * get_font_offset_y(font);
}

void button_howtoplay_page_generic::on_step() {
    // Set before the base step, so that a press arriving in this very step already meets the lock.
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
}

// A press counts only inside the list's visible band, not where the button has scrolled under the
// title bar or below the window.
void button_howtoplay_quickjump::on_step() {
    Runtime& r = rt();
    const Input& in = engine().input();
    // The band is tested just in the step of the press, so a press begun inside it may go on when
    // the pointer leaves the band.
    locked = is_window_animation_playing(r) || (in.pointer_pressed() && !is_howtoplay_mouse_y_in_bounds(r));
    Button_Global::on_step();
    if (!performAction) return;
    // The window is held by handle and looked up at the tap; if it is gone, the tap does nothing.
    if (window_howtoplay* w = engine().get(window)) w->jump_to(scroll_y_value);
}

// ---- Pages ---------------------------------------------------------------------------------------------

void howtoplay_item::on_destroy() {
    // The buttons are engine objects of their own and would outlive the page if it did not destroy
    // them.
    for (const auto& h : button) engine().destroy(h);
}

// Turns measured heights into offsets from the page's centre, with the title at the top edge and
// the panel against the bottom edge. With a total of 400, a title of 40 and a panel of 300,
// title_y is -180, bg_y is 50 and the panel runs from -100 to 200.
void howtoplay_item::layout(Graphics& g, double picture_height) {
    g.set_font(title_font);
    const double title_h = title_scale * g.string_height(title);
    g.set_font(desc_font);
    const double desc_h = g.string_height_ext(description, desc_sep, desc_width);
    bg_height = kPanelTopMargin + desc_h + kMarginAfterDescription + picture_height + kPanelBottomMargin;
    height = title_h + kMarginAfterTitle + bg_height;
    title_y = -height / 2 + title_h / 2;
    bg_y = height / 2 - bg_height / 2;
    const double panel_top = bg_y - bg_height / 2;
    desc_y = panel_top + desc_h / 2;
    picture_top = panel_top + desc_h + kMarginAfterDescription;
    // Moves the parts from the picture's top to the page's centre by adding in place, so layout
    // must run once per picture. y2 is moved just for the kinds that use a second corner.
    for (PicturePart& part : picture) {
        part.y += picture_top;
        if (part.kind == PicturePart::Kind::card_shadow || part.kind == PicturePart::Kind::stretched) part.y2 += picture_top;
    }
}

// Buttons have positions of their own that do not follow the page, so this has to run again after
// the page moves. A button that no longer exists is skipped.
void howtoplay_item::place_buttons() {
    for (std::size_t i = 0; i < button.size(); ++i) {
        if (button_howtoplay_quickjump* b = engine().get(button[i])) {
            b->x = x + button_rel_x[i];
            b->y = y + button_rel_y[i];
        }
    }
}

// Sets the texts and widths first, since the picture and the buttons are sized from them, then
// builds the content to learn its height, and lays the page out last. lessons are the button texts
// and matter to the quick-jump page alone.
Handle<howtoplay_item> create_howtoplay_page(Runtime& rt, HowToPlayPageKind kind, const window_howtoplay& window,
                                             const std::vector<std::string>& lessons) {
    Engine& e = rt.engine();
    Graphics& g = e.gfx();
    const Handle<howtoplay_item> h = e.create<howtoplay_item>(window.x, window.y, howtoplay_item::kDepth);
    // The reference stays in use while buttons are created below, so creating objects must not
    // move existing ones.
    howtoplay_item& page = *e.get(h);
    page.kind = kind;
    page.title = page_text(kind).title;
    page.description = page_text(kind).description;
    page.width = window.width - 2 * howtoplay_item::kSideMargin;
    page.title_font = page.desc_font = get_language_font(rt);
    page.bg_width = page.width;
    g.set_font(page.desc_font);
    page.desc_sep = g.string_height("0") - howtoplay_item::kDescriptionSepLess;
    // Wrapping happens before the text is scaled, so the width is divided by the scale: 600 on
    // screen at scale 0.5 wraps at 1200.
    page.desc_width = (page.bg_width - howtoplay_item::kDescriptionInset) / page.desc_scale;
    double picture_height = 0;
    switch (kind) {
    case HowToPlayPageKind::howtoplay_page_overview:
    case HowToPlayPageKind::howtoplay_page_foundation:
        picture_height = table_picture(rt, page.picture, get_font_offset_y(page.desc_font));
        break;
    case HowToPlayPageKind::howtoplay_page_columns: picture_height = columns_picture(rt, page.picture); break;
    case HowToPlayPageKind::howtoplay_page_actionbar: picture_height = actionbar_picture(rt, page.width, page.picture); break;
    case HowToPlayPageKind::howtoplay_page_quickjump: {
        using L = QuickJumpLayout;
        // A panel 680 wide gives buttons of 300. Two with their gap take 620, leaving 30 at either
        // side.
        const double button_w = (page.bg_width - L::kSideInset - 3 * L::kGap) / 2;
        const int count = static_cast<int>(lessons.size());
        // Two buttons to a row, rounded up: five lessons make three rows, none makes zero.
        const int rows = (count + 1) / 2;
        double button_h = 0;
        for (int i = 0; i < count; ++i) {
            const Handle<button_howtoplay_quickjump> bh = e.create<button_howtoplay_quickjump>(page.x, page.y, 0);
            button_howtoplay_quickjump& b = *e.get(bh);
            b.window = window.handle<window_howtoplay>();
            b.text = lessons[static_cast<std::size_t>(i)];
            b.button_width = b.width = button_w;
            b.button_height = b.height = g.sprite_height(ui_sprite(g, asset_names::kButtonBody));
            b.text_color = kQuickJumpInk;
            g.set_font(b.font);
            // An empty text measures zero, so at least 1 is used to keep the divisions below
            // finite.
            const double tw = std::max(1.0, g.string_width(b.text)), th = std::max(1.0, g.string_height(b.text));
            // The normal size unless the text would not fit. A button 300 wide has 260 for its
            // text, so one measuring 400 is held to 0.65 or less; the height sets a limit in the
            // same way.
            b.font_size = std::min({button_howtoplay_page_generic::kFontSize, (button_w - L::kTextRoomX) / tw,
                                    (b.button_height - L::kTextRoomY) / th});
            button_h = b.button_height;
            page.button.push_back(bh);
            // With an odd count the last button has no neighbour and goes in the middle; the
            // others alternate left and right.
            const bool centred = count % 2 == 1 && i == count - 1;
            page.button_rel_x.push_back(centred ? 0 : (i % 2 == 0 ? -1 : 1) * (button_w / 2 + L::kGap / 2));
            page.button_rel_y.push_back((i / 2) * (button_h + L::kGap) + button_h / 2); // from the picture's top
        }
        // For three rows of 80 this is 240 + 40 = 280, the lower edge of the last row, whose
        // centre is at 240.
        picture_height = rows * button_h + std::max(0, rows - 1) * L::kGap;
        break;
    }
    }
    page.layout(g, picture_height);
    // layout has just set picture_top and moved the picture's parts but not the buttons, so their
    // offsets are shifted here, before they are placed.
    for (double& rel : page.button_rel_y) rel += page.picture_top;
    page.place_buttons();
    return h;
}

// ---- Drawing -------------------------------------------------------------------------------------------

void draw_howtoplay_page(Graphics& g, const howtoplay_item& page, double cx, double cy) {
    const double a = page.image_alpha;
    const double top = cy - page.height / 2, bottom = cy + page.height / 2;
    // A line across the page at each of its edges.
    g.draw_rectangle(cx - page.width / 2, top, cx + page.width / 2, top + 1, c_white, 1);
    g.draw_rectangle(cx - page.width / 2, bottom - 1, cx + page.width / 2, bottom, make_colour_rgb(255, 0, 0), 1);
    draw_set_text_properties(g, page.title_font, HAlign::center, VAlign::middle, page.title_color, a);
    g.draw_text_transformed(cx + page.title_x, cy + page.title_y, page.title, page.title_scale, page.title_scale, 0);
    draw_window_item_blue(g, cx + page.bg_x - page.bg_width / 2, cy + page.bg_y - page.bg_height / 2,
                          cx + page.bg_x + page.bg_width / 2, cy + page.bg_y + page.bg_height / 2, a);
    draw_set_text_properties(g, page.desc_font, HAlign::center, VAlign::middle, page.desc_color, a);
    g.draw_text_ext_transformed(cx + page.desc_x, cy + page.desc_y, page.description, page.desc_sep, page.desc_width,
                                page.desc_scale, page.desc_scale, 0);
    // List order is drawing order, with later parts covering earlier ones; the page's alpha fades
    // them together.
    for (const PicturePart& p : page.picture) {
        switch (p.kind) {
        case PicturePart::Kind::sprite:
            g.draw_sprite_ext(p.sprite, p.frame, cx + p.x, cy + p.y, p.xscale, p.yscale, 0, c_white, a * p.alpha);
            break;
        case PicturePart::Kind::card_shadow:
            draw_card_shadow(page.rt(), cx + p.x, cy + p.y, cx + p.x2, cy + p.y2, 0, a * p.alpha);
            break;
        case PicturePart::Kind::stretched:
            // The part stores two corners, while this call takes a width and a height.
            g.draw_sprite_stretched_ext(p.sprite, p.frame, cx + p.x, cy + p.y, p.x2 - p.x, p.y2 - p.y, c_white, a);
            break;
        case PicturePart::Kind::label:
            draw_set_text_properties(g, page.desc_font, HAlign::center, VAlign::middle, c_white, a);
            g.draw_text_transformed(cx + p.x, cy + p.y, p.text, p.xscale, p.yscale, 0);
            break;
        }
    }
    // The quick-jump buttons at their press scale.
    for (const auto& h : page.button) {
        const button_howtoplay_quickjump* b = page.engine().get(h);
        if (!b) continue;
        // The button's distance from its page is carried over to the centre being drawn at. That
        // is right as long as place_buttons has run since the page last moved.
        const double s = b->image_xscale, bx = cx + (b->x - page.x), by = cy + (b->y - page.y);
        // The body's edges and the text are both scaled about the button's centre, so a press
        // shrinks them together.
        draw_button_body(*b, ui_sprite(g, asset_names::kButtonBody), bx - s * b->button_width / 2,
                         by - s * b->button_height / 2, bx + s * b->button_width / 2, by + s * b->button_height / 2, a);
        draw_set_text_properties(g, b->font, HAlign::center, VAlign::middle, b->text_color, a);
        g.draw_text_transformed(bx + s * b->title_x, by + s * b->title_y, b->text, s * b->font_size, s * b->font_size, 0);
    }
    // Puts the shared drawing alpha back, so a fading page does not fade what is drawn next.
    draw_reset_alpha(g);
}

} // namespace kl
