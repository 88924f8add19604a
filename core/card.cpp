/*
 * Draws a card with its shadows and works out which cards of a list can share one shadow.
 * set_list_shadow walks a list from bottom to top, lets the first card of a straight run own a
 * box, and stretches that box over the cards that continue the run. on_draw only reads the stored
 * flags and box, so the shadows stay as they were until the list is passed again after its cards
 * move, turn or change depth. make_card fills in a new card but leaves the runs to that later
 * pass.
 */
#include "core/card.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

using asset_names::kCardBackShadow;
using asset_names::kCardShadow;

// A run of a list grows down a column (lanes), along a row (the waste fan), or is still undecided while
// its cards lie exactly on one another (a foundation).
enum class RunDirection { undecided, column, row };

struct Extent {
    double left, right, top, bottom;
};

// Measured from x and y without the lift or shake offsets, so runs are judged by where the cards
// lie. A card 80 wide at x = 100 spans 60 to 140.
Extent extent_of(const Card& c) {
    const double hw = c.drawn_width() / 2, hh = c.drawn_height() / 2;
    return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

// The run a shadow card opens: its box covers the card alone.
void open_run(Card& card) {
    const Extent e = extent_of(card);
    card.draw_shadow = true;
    // Stored relative to the centre, the box follows the card when it moves. A card 80 wide gets
    // -40 and 40.
    card.shadow_width_left = e.left - card.x;
    card.shadow_width_right = e.right - card.x;
    card.shadow_height_top = e.top - card.y;
    card.shadow_height_bottom = e.bottom - card.y;
    card.draw_back_shadow = false;
}

// The x values must be exactly equal, and the card must touch or overlap the box of the whole run
// so far, not just the previous card.
bool column_test(const Card& card, const Card& prev, const Card& s) {
    const Extent e = extent_of(card);
    return card.x == prev.x && e.bottom >= s.y + s.shadow_height_top && e.top <= s.y + s.shadow_height_bottom;
}

bool row_test(const Card& card, const Card& prev, const Card& s) {
    const Extent e = extent_of(card);
    return card.y == prev.y && e.right >= s.x + s.shadow_width_left && e.left <= s.x + s.shadow_width_right;
}

// Whether the card continues the run in its direction; an undecided run takes the direction it shows.
bool position_fits(const Card& card, const Card& prev, const Card& s, RunDirection& direction) {
    // Both tests can hold only when the card lies exactly on the previous one, and the direction
    // then stays open. A second card 30 lower passes the column test alone and fixes the run as a
    // column.
    const bool column = column_test(card, prev, s);
    const bool row = row_test(card, prev, s);
    switch (direction) {
    case RunDirection::column: return column;
    case RunDirection::row: return row;
    case RunDirection::undecided:
        if (column && !row) direction = RunDirection::column;
        if (row && !column) direction = RunDirection::row;
        return column || row;
    }
    return false;
}

// One stretched shadow can show a single size, shift and height, so a difference in any of these
// ends the run. Depths within one region may differ.
bool looks_alike(const CardDepthBand& band, const Card& card, const Card& prev) {
    return card.drawn_width() == prev.drawn_width() && card.drawn_height() == prev.drawn_height() &&
           card.card_x_offset == prev.card_x_offset && card.wiggle_offset == prev.wiggle_offset &&
           get_depth_region(band, card.depth) == get_depth_region(band, prev.depth);
}

// Widens the box to cover both and never shrinks it. For an owner at y = 100 with bottom 60, a
// card 120 high at y = 130 ends at 190, so the bottom becomes 90 and the top stays at -60.
void grow_run(Card& s, const Card& card) {
    const Extent e = extent_of(card);
    s.shadow_width_left = std::min(e.left - s.x, s.shadow_width_left);
    s.shadow_width_right = std::max(e.right - s.x, s.shadow_width_right);
    s.shadow_height_top = std::min(e.top - s.y, s.shadow_height_top);
    s.shadow_height_bottom = std::max(e.bottom - s.y, s.shadow_height_bottom);
}

void set_back_shadow(Card& card, const Card& prev) {
    Graphics& gfx = card.engine().gfx();
    const double prev_h = prev.drawn_height();
    card.draw_back_shadow = !prev.face_up() && prev.x == card.x && prev.y < card.y && card.y < prev.y + prev_h;
    if (!card.draw_back_shadow) return;
    const double strip_h = gfx.sprite_height(gfx.sprite_index(std::string(kCardBackShadow)));
    // The strip is stretched to the visible part: 12 visible with a sprite 48 high gives 0.25. A
    // sprite without height would divide by zero and gets 1 instead.
    card.back_shadow_yscale = strip_h > 0 ? std::clamp((card.y - prev.y) / strip_h, 0.0, 1.0) : 1.0;
}

} // namespace

// ---- Card --------------------------------------------------------------------------------------------

// A new card shows the main deck until its picture is set; its shadow box starts at that sprite's size.
void Card::on_create() {
    Runtime& r = rt();
    sprite_index = get_deck_sprite(r, kDefaultThemeId);
    back_shadow_alpha = get_cardback_shadow_alpha(r);
    shadow_width_right = drawn_width() / 2;
    shadow_width_left = -shadow_width_right;
    shadow_height_bottom = drawn_height() / 2;
    shadow_height_top = -shadow_height_bottom;
}

double Card::drawn_width() const { return engine().gfx().sprite_width(sprite_index) * std::abs(image_xscale); }

double Card::drawn_height() const { return engine().gfx().sprite_height(sprite_index) * std::abs(image_yscale); }

void Card::on_draw() {
    if (draw_back_shadow) draw_back_shadow_layer();
    if (draw_shadow) draw_merged_shadow_layer();
    engine().gfx().draw_sprite_ext(sprite_index, image_index, x + card_x_offset + wiggle_offset, y + card_y_offset,
                                   image_xscale, image_yscale, image_angle, c_white, image_alpha);
}

void Card::draw_back_shadow_layer() {
    Graphics& gfx = engine().gfx();
    // The lift offset is included here, unlike in the merged shadow, so the strip stays with the
    // card's top edge.
    const double top = y + card_y_offset - drawn_height() / 2 + back_shadow_y_offset;
    gfx.draw_sprite_ext(gfx.sprite_index(std::string(kCardBackShadow)), 0, x + card_x_offset + wiggle_offset, top,
                        image_xscale, back_shadow_yscale, image_angle, c_white, image_alpha * back_shadow_alpha);
}

// The lift offsets are left out, so a lifted card rises away from its shadow.
void Card::draw_merged_shadow_layer() {
    const double sx = x + shadow_x_offset + wiggle_offset;
    const double sy = y + shadow_y_offset;
    // The margin is scaled with the card: a box of -40 to 40 with margin 6 at scale 0.5 is drawn
    // from -43 to 43.
    draw_card_shadow(rt(), sx + shadow_width_left - image_xscale * shadow_margin,
                     sy + shadow_height_top - image_yscale * shadow_margin,
                     sx + shadow_width_right + image_xscale * shadow_margin,
                     sy + shadow_height_bottom + image_yscale * shadow_margin, image_angle,
                     image_alpha * shadow_alpha);
}

// ---- Functions ----------------------------------------------------------------------------------------

Handle<Card> make_card(Runtime& rt, int unique_id, int card_id, Orientation orientation, const CardShadowValues& shadow) {
    if (!is_valid_card_id(card_id)) return {};
    Handle<Card> handle = rt.engine().create<Card>(0, 0, 0);
    Card& card = *rt.engine().get(handle);
    card.unique_id = unique_id;
    card.card_id = card_id;
    card.card_number = get_card_number(card_id);
    card.card_suit = get_card_suit(card_id);
    card.card_color = get_card_color(card_id);
    card.card_orientation = orientation;
    set_card_visual(card, card_id, orientation);
    card.shadow_x_offset = shadow.x_offset;
    card.shadow_y_offset = shadow.y_offset;
    card.shadow_alpha = shadow.alpha;
    card.shadow_margin = shadow.margin;
    card.back_shadow_y_offset = shadow.back_y_offset;
    return handle;
}

Handle<Card> create_card(Runtime& rt, int card_id, Orientation orientation) {
    Game* game = get_game(rt);
    if (!game || !is_valid_card_id(card_id)) {
        rt.log("create_card: no game object or card id " + std::to_string(card_id));
        return {};
    }
    // The card id serves as the unique id too. The shadow values are copied, so later changes to
    // the game's values do not reach this card.
    return make_card(rt, card_id, card_id, orientation,
                     {game->card_shadow_x_offset_min, game->card_shadow_y_offset_min, game->card_shadow_alpha,
                      game->card_shadow_margin, game->card_back_shadow_y_offset});
}

// Inverse of get_card_number and get_card_suit: the queen of hearts is 13 * 2 - 1 + 12 = 37, and
// 37 / 13 = 2, 37 % 13 + 1 = 12.
int get_card_image_index(int number, Suit suit) { return kCardsPerSuit * static_cast<int>(suit) - 1 + number; }

Orientation get_card_orientation(const Card& card) { return card.card_orientation; }

// A one-frame back shows the same picture on every card: frames wrap around the sprite's frame count.
void set_card_visual(Card& card, int card_id, Orientation orientation) {
    Runtime& rt = card.rt();
    card.sprite_index = orientation == Orientation::up ? get_deck_sprite(rt) : get_cardback_sprite(rt);
    card.image_index = card_id;
}

void draw_card_shadow(Runtime& rt, double x1, double y1, double x2, double y2, double angle, double alpha) {
    Graphics& gfx = rt.engine().gfx();
    const int sprite = gfx.sprite_index(std::string(kCardShadow));
    const double w = gfx.sprite_width(sprite), h = gfx.sprite_height(sprite);
    if (w <= 0 || h <= 0) return;
    // Midpoint and absolute size make the order of the corners irrelevant. A box 192 wide over a
    // sprite 96 wide gives scale 2.
    gfx.draw_sprite_ext(sprite, 0, (x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / w, std::abs(y2 - y1) / h,
                        angle, c_white, alpha);
}

DepthRegion get_depth_region(const CardDepthBand& band, int depth) {
    // With the default band of 0 and -100, depths 0 and -99 are resting, while 1 and -100 are
    // raised.
    return depth > band.click_depth && depth <= band.base_depth ? DepthRegion::resting : DepthRegion::raised;
}

DepthRegion get_depth_region(const Game& game, int depth) {
    return get_depth_region(CardDepthBand{game.base_depth, game.click_depth}, depth);
}

void set_list_shadow(Game& game, const CardList& list) {
    set_list_shadow(game.engine(), CardDepthBand{game.base_depth, game.click_depth}, list);
}

// prev and shadow_card are first set together, so prev is valid whenever a run is open. A missing
// card is passed over without ending the run.
void set_list_shadow(Engine& engine, const CardDepthBand& band, const CardList& list) {
    Card* shadow_card = nullptr;
    Card* prev = nullptr;
    RunDirection direction = RunDirection::undecided;
    for (Handle<Card> h : list) {
        Card* card = engine.get(h);
        if (!card) continue;
        // position_fits may fix the direction before looks_alike refuses the card, so it works on
        // a copy.
        RunDirection next = direction;
        if (shadow_card && position_fits(*card, *prev, *shadow_card, next) && looks_alike(band, *card, *prev)) {
            direction = next;
            card->draw_shadow = false;
            grow_run(*shadow_card, *card);
            set_back_shadow(*card, *prev);
        } else {
            open_run(*card);
            shadow_card = card;
            direction = RunDirection::undecided;
        }
        prev = card;
    }
}

void set_all_card_shadows(Game& game) {
    for (const CardList& lane : game.tableau_list) set_list_shadow(game, lane);
    for (const CardList& pile : game.foundation_list) set_list_shadow(game, pile);
    set_list_shadow(game, game.open_deck_list);
}

} // namespace kl
