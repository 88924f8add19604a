/*
 * Shows a theme on a sample board: the window grows from a given point to the middle of the room
 * and shrinks back when closed. A separate animation instance writes the window's position, scale
 * and alpha and the backdrop's alpha; the window's own step hands them on to its buttons. Creation
 * measures the layout with the main theme's art. After set_theme the board must be prepared again,
 * because its cells hold copies of the sprites. Drawing keeps the background in a surface and puts
 * the cards straight on top, all in offsets from the window's centre multiplied by its scale.
 */
#include "themes/window_theme_preview.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/board.hpp"
#include "core/card.hpp"
#include "core/counters.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_unlock.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace names = asset_names;

namespace {

constexpr double kShadowX = 4, kShadowY = 5, kShadowMargin = 9, kShadowAlpha = 0.36, kBackShadowY = 4;
// The face-up card of each lane; the preview's king, queen and jack stand in lanes 1, 4 and 6.
constexpr int kPreviewKing = -13, kPreviewQueen = -12, kPreviewJack = -11;
// The three markers are negative so they cannot be mistaken for a card image, which counts from 0;
// theme_preview_prepare_board replaces them with the cards it is given.
constexpr std::array<int, window_theme_preview::kLanes> kLaneFaces = {39, kPreviewKing, 0, 34, kPreviewQueen, 17, kPreviewJack};
constexpr int kFoundationAce = 26;                 // the ace of hearts on foundation 0
constexpr std::array<int, 3> kWasteFan = {9, 13, 11}; // bottom to top
// Used while the window is being created; the opener puts its own three cards in their place
// straight afterwards.
constexpr std::array<int, 3> kDefaultFaceCards = {12, 50, 36};

const Colour kBlack = c_black;

} // namespace

// ---- Opening and closing ---------------------------------------------------------------------------------

void create_theme_preview_window(Runtime& rt, std::string_view theme_id, double x, double y, int king, int queen,
                                 int jack) {
    Engine& e = rt.engine();
    // One preview at a time: a second request is dropped, even for another theme.
    if (e.any<window_theme_preview>()) return;
    const Handle<window_animation_theme_preview> anim = e.create<window_animation_theme_preview>(0, 0, 0);
    // Created out of sight, at 1500 in a room 1000 wide, and moved to its start point further
    // down.
    const Handle<window_theme_preview> window =
        e.create<window_theme_preview>(1.5 * e.room_width(), e.room_height() / 2, window_theme_preview::kDepth);
    window_animation_theme_preview* a = e.get(anim);
    window_theme_preview* w = e.get(window);
    if (!a || !w) return;
    a->window_obj = window;
    a->state = state_open;
    a->x_start = x;
    a->y_start = y;
    a->x_end = e.room_width() / 2;
    a->y_end = e.room_height() / 2;
    a->scale_start = 0.1;
    a->scale_end = 1;
    a->alpha_start = 0;
    a->alpha_end = 1;
    // The window takes the start values at once, since the animation writes nothing before its
    // first step and the window would otherwise show at the wrong place and size.
    w->x = x;
    w->y = y;
    set_scale(*w, 0.1);
    w->image_alpha = 0;
    // The window remembers where it grew from; close_theme_preview_window shrinks it back to this
    // point.
    w->x_end = x;
    w->y_end = y;
    // The order matters: prepare_board copies the deck, back and placeholder sprites and looks up
    // the back's shadow by theme_id. The other way round the board would still show the main
    // theme.
    w->set_theme(theme_id);
    w->theme_preview_prepare_board(king, queen, jack);
    if (auto* unlock = e.get<button_theme_preview_unlock>(w->button[1])) unlock->button_theme_preview_unlock_prepare(theme_id);
}

void close_theme_preview_window(Runtime& rt) {
    Engine& e = rt.engine();
    window_theme_preview* w = e.first<window_theme_preview>();
    if (!w) return;
    window_animation_theme_preview* a = e.get(e.create<window_animation_theme_preview>(0, 0, 0));
    a->window_obj = w->handle<window_theme_preview>();
    a->state = state_close;
    a->x_start = w->x;
    a->y_start = w->y;
    a->x_end = w->x_end;
    a->y_end = w->y_end;
    // Shrinking starts from the window's present scale and alpha, so it does not jump if those are
    // not yet at their full values.
    a->scale_start = w->image_xscale;
    a->scale_end = 0.1;
    a->alpha_start = w->image_alpha;
    a->alpha_end = 0;
}

// ---- The grow and shrink -----------------------------------------------------------------------------------

void window_animation_theme_preview::place(double r) {
    window_theme_preview* w = engine().get(window_obj);
    if (!w) return;
    const CurveTable& c = engine().curves();
    const int curve = state == state_open ? kOpenCurve : kCloseCurve;
    // At the end the target values are written outright, so the window lands on them exactly
    // whatever the curves return there.
    const bool end = r >= 1;
    w->x = end ? x_end : x_start + (x_end - x_start) * c.value(curve, "x", r);
    w->y = end ? y_end : y_start + (y_end - y_start) * c.value(curve, "y", r);
    set_scale(*w, end ? scale_end : scale_start + (scale_end - scale_start) * c.value(curve, "scale", r));
    const double a = c.value(curve, "alpha", r);
    w->image_alpha = end ? alpha_end : alpha_start + (alpha_end - alpha_start) * a;
    if (window_bg_black* bg = w->backdrop()) {
        // The closing backdrop runs against the curve: at a curve value of 0.25 it has a quarter
        // of its full alpha when opening and three quarters when closing. The clamp catches curves
        // that leave the range 0 to 1.
        const double backdrop = state == state_open ? a * bg_alpha_max : (1 - a) * bg_alpha_max;
        bg->image_alpha = end ? (state == state_open ? bg_alpha_max : 0) : std::clamp(backdrop, 0.0, bg_alpha_max);
    }
}

void window_animation_theme_preview::on_step() {
    // The window can vanish before the animation is over; then there is nothing left to move and
    // the animation removes itself.
    if (!engine().exists(window_obj)) {
        m_finished = true;
        engine().destroy(id());
        return;
    }
    // Capped at the full time, so a long step lands on a ratio of exactly 1 and the end is applied
    // once.
    anim_time = std::min(anim_time + ms_passed_since_last_step(rt()), kTimeUs);
    const double r = static_cast<double>(anim_time) / static_cast<double>(kTimeUs);
    place(r);
    if (r < 1) return;
    // Marked before anything is destroyed, because on_destroy would otherwise apply the end values
    // a second time.
    m_finished = true;
    if (state == state_close) engine().destroy(window_obj);
    engine().destroy(id());
}

// An animation removed early jumps to its end: an opening window is left at full size instead of
// half grown, and a closing one is still destroyed.
void window_animation_theme_preview::on_destroy() {
    if (m_finished || !engine().exists(window_obj)) return;
    m_finished = true;
    place(1);
    if (state == state_close) engine().destroy(window_obj);
}

// ---- The window --------------------------------------------------------------------------------------------

void window_theme_preview::on_create() {
    global_window::on_create();
    Engine& e = engine();
    Graphics& g = e.gfx();
    depth = kDepth;
    if (window_bg_black* bg = backdrop()) bg->depth = kBackdropDepth;
    Runtime& r = rt();
    deck_sprite = g.sprite_index(std::string(names::kDeckMain));
    cardback_sprite = g.sprite_index(std::string(names::kCardbackMain));
    cardplaceholder_sprite = g.sprite_index(std::string(names::kCardPlaceholderMain));
    background_sprite = get_background_sprite(r);

    // Slot 0 is the close button and slot 1 the unlock button; the opener relies on this when it
    // passes the theme to slot 1.
    button[0] = e.create<button_theme_preview_close>(x, y, kButtonDepth).id;
    button[1] = e.create<button_theme_preview_unlock>(x, y, kButtonDepth).id;
    const double close_w = g.sprite_width(ui_sprite(g, names::kButtonClose));
    button_rel_x[0] = width / 2 - width_inner_margin - kCloseInset - close_w / 2;
    if (left_handed) button_rel_x[0] = -button_rel_x[0];
    button_rel_y[0] = -height / 2 + height_inner_margin + kCloseDrop + top_bar_top_height / 2;

    // These calls build on each other: the table gives the card size, the board turns it into
    // places and filled cells, and the shadows are measured from both. The shadows need no update
    // for another theme, as neither places nor filled cells depend on it.
    crop_body();
    lay_out_table();
    theme_preview_prepare_board(kDefaultFaceCards[0], kDefaultFaceCards[1], kDefaultFaceCards[2]);
    lay_out_shadows();
    button_rel_x[1] = 0;
    button_rel_y[1] = unlock_button_y;
    place_buttons();
}

void window_theme_preview::set_theme(std::string_view id) {
    Runtime& r = rt();
    theme_id = std::string(id);
    deck_sprite = get_deck_sprite(r, theme_id);
    cardback_sprite = get_cardback_sprite(r, theme_id);
    background_sprite = get_background_sprite(r, theme_id);
    cardplaceholder_sprite = get_cardplaceholder_sprite(r, theme_id);
    // Every background has the same size, but the crop follows the art it shows all the same.
    crop_body();
    // Marks the cached body as out of date, so the next draw paints the new background.
    m_body_drawn_for = -1;
}

// The centred part of the background that, scaled by k, covers the body.
void window_theme_preview::crop_body() {
    Graphics& g = engine().gfx();
    const double bw = g.sprite_width(background_sprite), bh = g.sprite_height(background_sprite);
    // Without a size there is nothing to divide by, and the earlier crop stays.
    if (bw <= 0 || bh <= 0) return;
    // The larger of the two scales wins, so no edge stays bare. For a window of 1000 by 2000 and
    // art of 1000 by 1000, scale 1 covers only half the height, so it becomes 2; then 250 art
    // pixels are cut off each side and 500 are drawn, 1000 on screen.
    background_scale = width / bw;
    if (background_scale * bh < height) background_scale = height / bh;
    bg_draw_x_start = (background_scale * bw - width) / 2 / background_scale;
    bg_draw_y_start = (background_scale * bh - height) / 2 / background_scale;
    bg_draw_width = bw - 2 * bg_draw_x_start;
    bg_draw_height = bh - 2 * bg_draw_y_start;
}

// Seven lanes fill the table's width. In portrait the board stands 1.9 lane boxes below the top and the
// unlock button 500 px above the bottom; a landscape window is too low for that (the button would cover the
// foundation row), so there the board starts just below the title band and the button is centred in the
// room left below the lanes.
void window_theme_preview::lay_out_table() {
    Graphics& g = engine().gfx();
    // The main deck is the measure for every theme, and set_theme does not measure again, so a
    // deck with art of another size would not fit the lanes.
    const int main_deck = g.sprite_index(std::string(names::kDeckMain));
    tableau_width = width - 2 * width_inner_margin - 2 * inner_stroke_height_margin - 2 * kTableMargin;
    const double art_w = g.sprite_width(main_deck);
    // With a table 760 wide and gaps of 10, each card gets (760 - 60) / 7 = 100; art 200 wide then
    // has scale 0.5. Art without a width falls back to 1.
    card_scale = art_w > 0 ? ((tableau_width - (kLanes - 1) * kCardSeparation) / kLanes) / art_w : 1;
    card_w = art_w * card_scale;
    card_h = g.sprite_height(main_deck) * card_scale;
    open_deck_seperation = kFanStep * card_w;
    tableau_card_seperation = card_h / 7;
    tableau_height = card_h + 5 * card_h / 7;
    board_height = card_h + kFoundationGap + tableau_height;
    const bool portrait = is_screen_orientation_portrait(rt());
    const double title_band = height_inner_margin + top_bar_top_height + stroke_width;
    board_y = portrait ? -height / 2 + kPortraitBoardShare * tableau_height
                       : -height / 2 + title_band + kLandscapeBoardGap + board_height / 2;
    // From here each row hangs on the one above, counted from the window's centre: the waste and
    // the fan share the foundations' height, and the lanes start one gap below.
    foundation_y = board_y - board_height / 2 + card_h / 2;
    waste_y = open_deck_y = foundation_y;
    tableau_y = foundation_y + card_h / 2 + kFoundationGap + tableau_height / 2;
    for (int row = 0; row < kRows; ++row)
        tableau_sprite_y[static_cast<std::size_t>(row)] = -tableau_height / 2 + card_h / 2 + row * tableau_card_seperation;
    // Measured at the last row's own place, not from tableau_height, so the button clears the
    // longest lane.
    const double lanes_bottom = tableau_y + tableau_sprite_y[kRows - 1] + card_h / 2;
    unlock_button_y = portrait ? height / 2 - kPortraitUnlockAboveBottom
                               : (lanes_bottom + height / 2 - height_inner_margin) / 2;
    foundation_width = kFoundations * card_w + (kFoundations - 1) * kCardSeparation;
    open_deck_width = card_w + 2 * open_deck_seperation;
}

void window_theme_preview::theme_preview_prepare_board(int king, int queen, int jack) {
    king_index = king;
    queen_index = queen;
    jack_index = jack;
    // Every foundation starts as a placeholder, then the first one gets the ace; the drawing tells
    // empty places from cards by this sprite.
    foundation_sprite.fill(cardplaceholder_sprite);
    foundation_sprite_image.fill(0);
    foundation_sprite[0] = deck_sprite;
    foundation_sprite_image[0] = kFoundationAce;
    waste_sprite = cardback_sprite;
    open_deck_sprite_image = kWasteFan;
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::size_t l = static_cast<std::size_t>(lane);
        int face = kLaneFaces[l];
        if (face == kPreviewKing) face = king;
        if (face == kPreviewQueen) face = queen;
        if (face == kPreviewJack) face = jack;
        for (int row = 0; row < kRows; ++row) {
            const std::size_t k = static_cast<std::size_t>(row);
            // A lane shows as many backs as its number, then one face-up card; -1 marks an empty
            // cell. Lane 2 has backs in rows 0 and 1 and its face in row 2.
            tableau_sprite[l][k] = row < lane ? cardback_sprite : row == lane ? deck_sprite : -1;
            tableau_sprite_image[l][k] = row == lane ? face : 0;
        }
    }
    back_shadow_alpha = get_cardback_shadow_alpha(theme_id);
    // Left-handed play mirrors the places; the fan still spreads to the right.
    const double mirror = left_handed ? -1 : 1;
    // The group stands against the table's left edge: with a table 760 wide and foundations 430
    // wide its centre is -380 + 215 = -165, or 165 for left-handed play.
    foundation_x = mirror * (-tableau_width / 2 + foundation_width / 2);
    for (int i = 0; i < kFoundations; ++i)
        foundation_rel_x[static_cast<std::size_t>(i)] = mirror * (-foundation_width / 2 + card_w / 2 + i * (card_w + kCardSeparation));
    waste_x = mirror * (tableau_width / 2 - card_w / 2);
    // The fan stands one gap inside the waste card. With a table of 760, cards of 100, a gap of 10
    // and a fan of 140 it is centred at 380 - 100 - 10 - 70 = 200 and ends at 270, where the waste
    // card begins at 280.
    open_deck_x = mirror * (tableau_width / 2 - card_w - kCardSeparation - open_deck_width / 2);
    for (int i = 0; i < kFanCards; ++i)
        open_deck_rel_x[static_cast<std::size_t>(i)] = -open_deck_width / 2 + card_w / 2 + i * open_deck_seperation;
    for (int lane = 0; lane < kLanes; ++lane)
        tableau_sprite_x[static_cast<std::size_t>(lane)] = mirror * (-tableau_width / 2 + card_w / 2 + lane * (card_w + kCardSeparation));
}

// The shadow is shifted right and down and widened all round. At card scale 1 it reaches 5 px past
// the card on the left, 4 above, 13 on the right and 14 below.
window_theme_preview::Box window_theme_preview::card_shadow_box(double cx, double cy) const {
    return {cx - card_w / 2 + card_scale * (kShadowX - kShadowMargin), cy - card_h / 2 + card_scale * (kShadowY - kShadowMargin),
            cx + card_w / 2 + card_scale * (kShadowX + kShadowMargin), cy + card_h / 2 + card_scale * (kShadowY + kShadowMargin)};
}

void window_theme_preview::lay_out_shadows() {
    for (int i = 0; i < kFoundations; ++i)
        foundation_shadow[static_cast<std::size_t>(i)] = card_shadow_box(foundation_x + foundation_rel_x[static_cast<std::size_t>(i)], foundation_y);
    waste_shadow = card_shadow_box(waste_x, waste_y);
    const Box first = card_shadow_box(open_deck_x + open_deck_rel_x[0], open_deck_y);
    const Box last = card_shadow_box(open_deck_x + open_deck_rel_x[kFanCards - 1], open_deck_y);
    // One box spans the whole fan, from the first card's left edge to the last one's right, so
    // overlapping cards do not darken each other with shadows of their own.
    open_deck_shadow = {first.x1, first.y1, last.x2, last.y2};
    for (int lane = 0; lane < kLanes; ++lane) {
        lane_shadow[static_cast<std::size_t>(lane)] =
            card_shadow_box(tableau_sprite_x[static_cast<std::size_t>(lane)], tableau_y + tableau_sprite_y[0]);
        // The box so far fits the top card only; this stretches it down to the lane's lowest card.
        theme_preview_calculate_lane_shadow_y_bottom(lane);
    }
}

void window_theme_preview::theme_preview_calculate_lane_shadow_y_bottom(int lane) {
    if (lane < 0 || lane >= kLanes) return;
    const std::size_t l = static_cast<std::size_t>(lane);
    // Searches upwards for the lowest filled cell, so a lane whose face-up card has been taken out
    // ends at the card above. A lane without cards keeps its old bottom, and a lane number out of
    // range is ignored.
    for (int row = kRows - 1; row >= 0; --row) {
        if (tableau_sprite[l][static_cast<std::size_t>(row)] < 0) continue;
        lane_shadow[l].y2 = tableau_y + tableau_sprite_y[static_cast<std::size_t>(row)] + card_h / 2 +
                            card_scale * (kShadowY + kShadowMargin);
        return;
    }
}

// The lane whose face-up card has the number; lane 0 when none. The images stay in the grid when the
// unlock show takes a card out, so a card taken is still found.
namespace {
// Lane and row are the same for a face-up card, so only that one cell per lane is compared and the
// first match wins. Without a match the result is -1, which the two position getters below turn
// into lane 0.
int lane_of_number(const window_theme_preview& w, int number) {
    for (int lane = 0; lane < window_theme_preview::kLanes; ++lane)
        if (get_card_number(w.tableau_sprite_image[static_cast<std::size_t>(lane)][static_cast<std::size_t>(lane)]) == number)
            return lane;
    return -1;
}
} // namespace

double window_theme_preview::theme_preview_get_deck_card_x(int number) const {
    const int lane = std::max(0, lane_of_number(*this, number));
    // The place in the room, with the window's present position and scale taken in, so it holds
    // only as long as the window does not move.
    return x + image_xscale * tableau_sprite_x[static_cast<std::size_t>(lane)];
}

double window_theme_preview::theme_preview_get_deck_card_y(int number) const {
    const int lane = lane_of_number(*this, number);
    const std::size_t row = lane < 0 ? 0 : static_cast<std::size_t>(lane);
    return y + image_yscale * (tableau_y + tableau_sprite_y[row]);
}

double window_theme_preview::theme_preview_get_cardback_x() const { return x + image_xscale * waste_x; }
double window_theme_preview::theme_preview_get_cardback_y() const { return y + image_yscale * waste_y; }

int window_theme_preview::theme_preview_deck_card_index(int card_id) const {
    // Numbers below 11 give -1 without a search, even if such a card lies face up in a lane.
    const int number = get_card_number(card_id);
    return number >= 11 ? lane_of_number(*this, number) : -1;
}

// The buttons move, grow, shrink and fade with the window.
void window_theme_preview::place_buttons() {
    for (int i = 0; i < button_list_size; ++i) {
        // A button that no longer exists is skipped; the other one still follows.
        Instance* b = engine().get_instance(button[static_cast<std::size_t>(i)]);
        if (!b) continue;
        b->x = x + image_xscale * button_rel_x[static_cast<std::size_t>(i)];
        b->y = y + image_yscale * button_rel_y[static_cast<std::size_t>(i)];
        b->image_alpha = image_alpha;
        set_scale(*b, image_xscale);
    }
}

void window_theme_preview::on_step() {
    // The buttons are placed again only when the window itself has changed, so a new button offset
    // alone has no effect until then.
    if (x == prev_x && y == prev_y && image_alpha == prev_alpha && image_xscale == prev_xscale &&
        image_yscale == prev_yscale)
        return;
    prev_x = x;
    prev_y = y;
    prev_alpha = image_alpha;
    prev_xscale = image_xscale;
    prev_yscale = image_yscale;
    place_buttons();
}

// ---- Drawing -------------------------------------------------------------------------------------------------

void window_theme_preview::on_draw() {
    Graphics& g = engine().gfx();
    const double s = image_xscale, a = image_alpha;
    // A fully transparent window, as at the very start of opening, draws nothing and does not
    // paint its surface yet.
    if (a <= 0) return;
    const double sw = shadow_width_margin, sh = shadow_height_margin;
    draw_window_shadow(g, x - s * (width / 2 + sw), y - s * (height / 2 + sh), x + s * (width / 2 + sw),
                       y + s * (height / 2 + sh), 0, a);
    draw_body(g, s, a);
    draw_window_inner_stroke(g, x - s * width / 2, y - s * height / 2, x + s * width / 2, y + s * height / 2, 0,
                             window_inner_stroke_alpha * a);
    draw_table(g, s, a);
    draw_reset_alpha(g);
}

// The background takes the body's outline in a surface of the window's size; it is painted again only
// when the window's scale or its art changes.
void window_theme_preview::draw_body(Graphics& g, double s, double a) {
    const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
    if (w <= 0 || h <= 0) return;
    // A surface that is gone is made again, and the cached state is reset because the new one
    // holds no picture.
    if (!g.surface_exists(surf)) {
        surf = g.surface_create(w, h);
        m_body_drawn_for = -1;
    }
    if (m_body_drawn_for != background_sprite || m_body_scale != s) {
        // If the surface cannot be drawn to, the remembered scale and sprite stay as they were, so
        // the next draw tries again.
        if (!g.surface_set_target(surf)) return;
        // Clearing first removes the larger picture that would otherwise show round the edges when
        // the window shrinks.
        g.draw_clear_alpha(kBlack, 0);
        // The window's shape goes in first to set the alpha; the background then changes the
        // colours only, so it cannot spill past the outline. The mode must be switched off again
        // for later drawing.
        draw_window(*this, 0, 0, s * width, s * height, 1);
        g.set_colour_only(true);
        g.draw_sprite_part_ext(background_sprite, 0, bg_draw_x_start, bg_draw_y_start, bg_draw_width, bg_draw_height, 0,
                               0, s * background_scale, s * background_scale, c_white, 1);
        g.set_colour_only(false);
        g.surface_reset_target();
        m_body_drawn_for = background_sprite;
        m_body_scale = s;
    }
    // The scale is already painted into the surface, so it is drawn at 1. At scale 0.5 the picture
    // fills just the top left quarter, which is why the corner is placed by the scaled size.
    g.draw_surface_ext(surf, x - s * width / 2, y - s * height / 2, 1, 1, 0, c_white, a);
}

void window_theme_preview::draw_table(Graphics& g, double s, double a) {
    Runtime& r = rt();
    // This second alpha fades the foundations, the fan and the lanes together; the waste card
    // leaves it out and so stays visible while they fade.
    const double ua = unlock_anim_alpha, cs = s * card_scale;
    const auto shadow = [&](const Box& b, double alpha) {
        draw_card_shadow(r, x + s * b.x1, y + s * b.y1, x + s * b.x2, y + s * b.y2, 0, alpha);
    };
    const auto card = [&](int sprite, int image, double cx, double cy, double alpha) {
        g.draw_sprite_ext(sprite, image, x + s * cx, y + s * cy, cs, cs, 0, c_white, alpha);
    };
    for (int i = 0; i < kFoundations; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // An empty foundation casts no shadow.
        if (foundation_sprite[k] != cardplaceholder_sprite) shadow(foundation_shadow[k], a * kShadowAlpha * ua);
        card(foundation_sprite[k], foundation_sprite_image[k], foundation_x + foundation_rel_x[k], foundation_y, a * ua);
    }
    if (draw_waste_card) {
        shadow(waste_shadow, a * kShadowAlpha);
        card(waste_sprite, 0, waste_x, waste_y, a);
    }
    shadow(open_deck_shadow, a * kShadowAlpha * ua);
    for (int i = 0; i < kFanCards; ++i)
        card(deck_sprite, open_deck_sprite_image[static_cast<std::size_t>(i)], open_deck_x + open_deck_rel_x[static_cast<std::size_t>(i)],
             open_deck_y, a * ua);
    const int back_shadow = g.sprite_index(std::string(names::kCardBackShadow));
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::size_t l = static_cast<std::size_t>(lane);
        shadow(lane_shadow[l], a * kShadowAlpha * ua);
        // Rows are drawn from the top down so that each card covers the one before it.
        for (int row = 0; row < kRows; ++row) {
            const std::size_t k = static_cast<std::size_t>(row);
            if (tableau_sprite[l][k] < 0) continue;
            const double cx = tableau_sprite_x[l], cy = tableau_y + tableau_sprite_y[k];
            // The card in row 0 lies on no other, so only the cards after it throw a shadow on the
            // one beneath, drawn just before the card itself.
            if (row > 0)
                g.draw_sprite_ext(back_shadow, 0, x + s * cx, y + s * (cy - card_h / 2 + card_scale * kBackShadowY), cs, cs,
                                  0, c_white, a * back_shadow_alpha * ua);
            card(tableau_sprite[l][k], tableau_sprite_image[l][k], cx, cy, a * ua);
        }
    }
}

void window_theme_preview::on_destroy() {
    global_window::on_destroy();
    // The window created both buttons as separate instances, so they have to be destroyed with it.
    for (InstanceId b : button) engine().destroy(b);
}

} // namespace kl
