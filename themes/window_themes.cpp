/*
 * Opens, lays out, steps and draws the themes window: a header showing the chosen art as a small
 * table, above a scrolling two-column list of theme tiles. on_create works out places as offsets
 * from the window's centre, or from the top of the list for tiles, and on_step turns them into
 * room positions when the window moves. Buttons and tiles are separate instances held by handle,
 * so they are looked up on use and destroyed along with the window. The openers and closers pass
 * on which window came before, and the close button uses that to choose between going back to
 * settings and simply closing. Drawing keeps painted pictures of the tiles and the header, and
 * repaints one when the values its look was built from differ from the last painted set.
 */
#include "themes/window_themes.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "core/card.hpp"
#include "core/counters.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "settings/settings_window.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/video_offers.hpp"
#include "themes/window_parts.hpp"
#include "themes/window_shop.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace names = asset_names;

namespace {


// Cards of the mini tableau, top to bottom by column: -1 a card back, else the face's image.
constexpr int kBack = -1, kNone = -2;
// Empty cells stand only after a column's last card. lay_out_tableau relies on this, since it
// takes the step down to a card from the cell directly above it.
constexpr std::array<std::array<int, window_themes::kTableauRows>, window_themes::kTableauColumns> kTableauCards = {{
    {kBack, kNone, kNone, kNone},
    {kBack, kBack, 0, kNone},
    {38, 24, 36, kNone},
    {kBack, 23, 35, 21},
}};

// A closing slide of the window to the left, out of the room: the window is destroyed at its end.
void close_to_left(Runtime& rt, Handle<global_window> window) {
    // The mark is skipped when no animation stands behind the returned handle.
    if (window_animation_basic* a = rt.engine().get(play_window_slide(rt, window, WindowSlide::leave_to_left)))
        a->state = state_close;
}

} // namespace

// ---- Openers and closers ---------------------------------------------------------------------------------

void create_themes_window_from_control_panel(Runtime& rt) {
    // Leaves before the line below, so a call while the window is open does not wipe the recorded
    // way back.
    if (rt.engine().any<window_themes>()) return;
    // Coming from the control panel there is no settings window to return to. Clearing the record
    // also keeps an older one from being picked up on the way back from the shop.
    set_window_before_themes_window(rt, kNoInstance);
    open_window<window_themes>(rt, WindowSlide::open_from_below);
}

void create_themes_window_from_settings(Runtime& rt) { open_window<window_themes>(rt, WindowSlide::open_from_right); }

// Back from the shop: to the settings window when the themes window that opened the shop came from there.
void create_themes_window_from_other_window(Runtime& rt) {
    window_themes* w = rt.engine().get(open_window<window_themes>(rt, WindowSlide::come_back_from_left));
    const Handle<global_window> before{get_window_before_themes_window(rt)};
    // This is a new window that knows nothing of the one that opened the shop, so its way back is
    // restored from the record. A record that is not a settings window is ignored, and the close
    // button then just closes.
    if (w && is_settings_window(rt, before)) w->prev_window = before;
}

void close_themes_window(Runtime& rt) { close_window<window_themes>(rt, WindowSlide::close_downward_keep_x); }

void close_themes_window_from_settings(Runtime& rt) { close_window<window_themes>(rt, WindowSlide::close_to_right); }

void close_themes_window_from_other_window(Runtime& rt) {
    if (window_themes* w = rt.engine().first<window_themes>()) close_to_left(rt, w->handle<global_window>());
}

bool is_themes_mouse_y_in_bounds(Runtime& rt) { return is_surface_mouse_y_in_bounds<window_themes>(rt); }

// ---- Buttons -------------------------------------------------------------------------------------------

void button_themes_close::on_create() {
    Button_Global::on_create();
    set_up_art_button(*this, names::kButtonClose, kCloseButtonMargin, kCloseButtonDepth);
}

void button_themes_close::on_step() {
    Runtime& r = rt();
    // Set anew each step and before the base step, so the press handling there works with the
    // current state. The theme preview is a popup too, so it holds this button while it is open.
    locked = is_window_animation_playing(r) || is_any_popup_window_open(r);
    Button_Global::on_step();
    // Stands before the performAction test, so whatever it does to that flag counts within this
    // same step.
    enable_device_back_button_close_function(*this);
    if (!performAction) return;
    const window_themes* w = engine().first<window_themes>();
    // Asked before anything is closed, because the answer lies in the window itself. With no
    // themes window found, the plain close is taken.
    if (w && w->returns_to_settings()) {
        close_themes_window_from_settings(r);
        create_settings_window_from_other_window(r);
    } else {
        close_themes_window(r);
    }
}

void button_themes_shop::on_create() {
    Button_Global::on_create();
    set_up_art_button(*this, names::kButtonThemesShop, kHitMargin, kCloseButtonDepth);
}

void button_themes_shop::on_step() {
    Runtime& r = rt();
    locked = is_window_animation_playing(r) || is_any_popup_window_open(r);
    Button_Global::on_step();
    if (!performAction) return;
    const window_themes* w = engine().first<window_themes>();
    // Taken before the close, and as a handle rather than a pointer: the themes window is
    // destroyed at the end of its slide, while the shop goes on holding this value.
    const Handle<global_window> themes = w ? w->handle<global_window>() : Handle<global_window>{};
    close_themes_window_from_other_window(r);
    create_shop_window_from_settings(r);
    if (window_shop* shop = engine().first<window_shop>()) shop->prev_window = themes;
}

// ---- Window --------------------------------------------------------------------------------------------

bool window_themes::returns_to_settings() const { return is_settings_window(rt(), prev_window); }

// The order matters. The header's size feeds the tableau and the coin box; the shop button must
// exist before lay_out_tableau, which reads its width; the tiles give the content height and side
// margin the scroller needs; and the tiles can be placed only once the scroller is set up. The
// buttons are created at the window's centre and moved by place_buttons.
void window_themes::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& g = e.gfx();
    title = lan_themes_title(get_language(r));
    title_x = title_scale * font_offset_x;
    title_y = title_scale * font_offset_y;

    lay_out_header();
    // Card 0 starts at the full loop, so its first step wraps the clock to zero and starts its
    // shine. Card i follows i staggers later, which makes the shine run along the fan.
    for (int i = 0; i < kFanCards; ++i) selected_anim_time_deck[static_cast<std::size_t>(i)] = kClockLoopUs - i * kClockStaggerUs;
    selected_anim_time_cardback = kClockStaggerUs;
    // Leaves 50000 microseconds to the first restart.
    selected_anim_time_background = kClockLoopUs - 50000;

    close_button = e.create<button_themes_close>(x, y, Button_Global::kCloseButtonDepth);
    shop_button = e.create<button_themes_shop>(x, y, Button_Global::kCloseButtonDepth);
    video_button = create_button_themes_videoad(r, x, y);
    lay_out_tableau();

    const int coin = g.sprite_index(std::string(names::kDialogCoin));
    coins = CoinBoxCounter({16, 40, 1.05, 0.45}, number_font_measure(g), g.sprite_width(coin),
                           static_cast<std::int64_t>(get_total_coins(r)));
    coin_box_height = g.sprite_height(g.sprite_index(std::string(names::kCoinBox)));
    // One box height above the header's bottom edge, as an offset from the window's centre.
    coin_box_y = header_y + header_height / 2 - coin_box_height;

    lay_out_tiles();
    // The height taken up above the list, from the window's top edge. The overlap starts the list
    // a little above the header's bottom; the header is drawn later and covers that strip.
    total_component_height = height_inner_margin + top_bar_top_height + stroke_width + header_height - kListOverlap;
    window_prepare_scroller_surface_themes(*this, scroller, total_component_height, theme_item_side_margin);
    scroller_create(scroller, -width / 2, width / 2, -height / 2 + total_component_height,
                    height / 2 - height_inner_margin, content_height, true);
    // A fixed 90 units expressed as a share of the content, so the limit does not grow with the
    // number of tiles. With 1800 units of content it is 0.05.
    scroller.scroll_shadow_top_alpha_ratio_lim = 90 / content_height;
    place_tiles();
    lay_out_buttons();
    place_buttons();
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

void window_themes::lay_out_header() {
    header_width = width - 2 * width_inner_margin;
    const double title_band = height_inner_margin + top_bar_top_height + stroke_width;
    // The header gets a share of what remains between the title band and the bottom margin. With a
    // height of 1000, margins of 10, a bar of 80 and a stroke of 4, that space is 1000 - 104 =
    // 896, and the header's top edge lies at -500 + 94 = -406.
    header_height = kHeaderShare * (height - (2 * height_inner_margin + top_bar_top_height + stroke_width));
    header_y = -height / 2 + title_band + header_height / 2;
}

// Four columns of the chosen deck and card back: a back; two backs and an ace; three court cards; a back
// and three faces.
void window_themes::lay_out_tableau() {
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    deck_sprite = get_deck_sprite(r);
    cardback_sprite = get_cardback_sprite(r);
    cardback_shadow_alpha = get_cardback_shadow_alpha(r);
    const double cw = g.sprite_width(deck_sprite), ch = g.sprite_height(deck_sprite);
    tableau_card_w = cw;
    tableau_card_h = ch;
    const double closed = ch / 7, open = ch / 3;
    // The height of the tallest column, the last: one step over a back and two over faces. A card
    // 210 high gives steps of 30 and 70 and a nominal height of 210 + 30 + 140 = 380. Changing
    // kTableauCards may call for a change here.
    const double nominal = ch + ch / 7 + 2 * ch / 3;
    const double tw = kTableauColumns * cw + (kTableauColumns - 1) * kTableauGap;
    for (int col = 0; col < kTableauColumns; ++col) {
        const std::size_t c = static_cast<std::size_t>(col);
        tableau_x[c] = -tw / 2 + cw / 2 + col * (cw + kTableauGap);
        // All columns start at the same top edge, so shorter ones end higher. With the 380 above,
        // the first centre is -190 + 105 = -85, and the last column's cards lie at -85, -55, 15
        // and 85, ending exactly at 190.
        double cy = -nominal / 2 + ch / 2;
        double last = cy;
        for (int row = 0; row < kTableauRows; ++row) {
            const std::size_t k = static_cast<std::size_t>(row);
            const int card = kTableauCards[c][k];
            tableau_sprite[c][k] = card == kNone ? -1 : card == kBack ? cardback_sprite : deck_sprite;
            tableau_sprite_image[c][k] = card >= 0 ? card : 0;
            // Marks a card lying on a card back; the row test also keeps k - 1 inside the array.
            tableau_back_shadow[c][k] = row > 0 && kTableauCards[c][k - 1] == kBack && card != kNone;
            if (card == kNone) continue;
            // The step depends on the card being covered, not on the one being placed: a back
            // shows a narrow strip, a face a wider one.
            if (row > 0) cy += kTableauCards[c][k - 1] == kBack ? closed : open;
            tableau_sprite_y[c][k] = cy;
            last = cy;
        }
        // One shadow for the whole column, from the common top to the bottom of its last card. It
        // is unscaled like the card places; draw_tableau applies the scale to both.
        tableau_shadow[c] = {tableau_x[c] - cw / 2 + theme_item::kShadowX - theme_item::kShadowMargin,
                             -nominal / 2 + theme_item::kShadowY - theme_item::kShadowMargin,
                             tableau_x[c] + cw / 2 + theme_item::kShadowX + theme_item::kShadowMargin,
                             last + ch / 2 + theme_item::kShadowY + theme_item::kShadowMargin};
    }
    // Fitted to the header's height first; the width is checked below.
    tableau_scale = nominal > 0 ? kTableauShare * header_height / nominal : 1;
    const button_themes_shop* shop = engine().get(shop_button);
    const double d = kButtonInset + (shop ? shop->width / 2 : 0);
    // Keeps room at both sides for the shop button with its inset on either side, which is 2 * d.
    // With a header 1000 wide, d = 100, a tableau 500 wide and a scale of 1.4, only 150 is left
    // beside it, so the scale becomes 600 / 500 = 1.2, leaving 200.
    if (header_width / 2 - tableau_scale * tw / 2 < 2 * d) tableau_scale = (header_width - 4 * d) / tw;
    tableau_y = header_y - kTableauRaise * tableau_scale;
}

// Swaps sprites in place; card places, shadows and scale stay as laid out. The header picture is
// repainted on a change of deck_sprite, cardback_sprite, the shadow's opacity or the background,
// so changing the cells alone does not show: the matching field has to change as well.
void window_themes::replace_tableau_art(int from, int to) {
    for (auto& column : tableau_sprite)
        for (int& cell : column)
            if (cell == from) cell = to;
}

void window_themes::lay_out_tiles() {
    Runtime& r = rt();
    const double inner = width - 2 * width_inner_margin;
    theme_item_side_margin = std::clamp(inner / 36, 10.0, 100.0);
    const double m = theme_item_side_margin;
    // Three margins share the width with two tiles: left, middle and right. An inner width of 900
    // gives a margin of 25 and tiles 412.5 wide, with centres at 218.75 to either side of the
    // middle.
    theme_item_width = (inner - 3 * m) / 2;
    theme_item_height = theme_item::kHeightShare * theme_item_width;
    const int count = static_cast<int>(kThemeCatalogue.size());
    // Rounds up, so an odd last tile still gets a row of its own.
    const int rows = (count + 1) / 2;
    // Even indices go left and odd ones right, with k / 2 as the row. The vertical places count
    // from the top of the content, not from the window's centre.
    for (int k = 0; k < count; ++k)
        tiles.add(create_theme_item(r, kThemeCatalogue[static_cast<std::size_t>(k)], *this),
                  (k % 2 == 0 ? -1 : 1) * (theme_item_width / 2 + m / 2),
                  kContentTop + (k / 2) * (theme_item_height + m) + theme_item_height / 2);
    content_height = kContentTop + rows * theme_item_height + (rows - 1) * m + kContentBottom;
}

void window_themes::lay_out_buttons() {
    Graphics& g = engine().gfx();
    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - g.sprite_width(ui_sprite(g, names::kButtonClose)) / 2;
    // Only the close button changes sides for the left hand; the shop and video buttons stay at
    // the header's right.
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    const double header_bottom = header_y + header_height / 2;
    // The video button is stacked on the shop button, so without a shop button neither offset is
    // set. A missing video button leaves the shop button's place unchanged.
    if (const button_themes_shop* shop = engine().get(shop_button)) {
        shop_button_rel_x = header_width / 2 - kButtonInset - shop->width / 2;
        shop_button_rel_y = header_bottom - kShopButtonLift - shop->height / 2;
        if (const themes_videoad_base* video = engine().get(video_button)) {
            video_button_rel_x = header_width / 2 - kButtonInset - video->width / 2;
            video_button_rel_y = shop_button_rel_y - shop->height / 2 - kVideoButtonGap - video->height / 2;
        }
    }
}

void window_themes::place_buttons() {
    const auto place = [this](Instance* b, double rx, double ry) {
        // A handle may lead to no instance, as with a video button that is not there.
        if (!b) return;
        b->x = x + rx;
        b->y = y + ry;
    };
    place(engine().get(close_button), close_button_rel_x, close_button_rel_y);
    place(engine().get(shop_button), shop_button_rel_x, shop_button_rel_y);
    place(engine().get(video_button), video_button_rel_x, video_button_rel_y);
}

void window_themes::place_tiles() { tiles.place(engine(), *this, scroller); }

void window_themes::on_step() {
    global_window::on_step();
    step_list();
    // Buttons and tiles hold room positions of their own and do not follow the window by
    // themselves, so a slide has to carry them along here.
    if (take_position_change()) {
        place_buttons();
        place_tiles();
    }
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    // The total is read again each step, so coins gained or spent while the window is open reach
    // the counter.
    coins.step(static_cast<double>(ms_passed_since_last_step), static_cast<std::int64_t>(get_total_coins(r)),
               engine().curves(), r.random(), g.sprite_frames(g.sprite_index(std::string(names::kDialogCoin))));
    step_clocks();
}

// The list scrolls while no window slides and no preview is open.
void window_themes::step_list() {
    Runtime& r = rt();
    tiles.step(r, *this, scroller, is_window_animation_playing(r) || is_any_popup_window_open(r));
}

// Every clock runs round 3 s; a fan card's shine and the card back's play once from each restart.
void window_themes::step_clocks() {
    // Treated as microseconds whatever its name says: it is added directly to clocks bounded by
    // kClockLoopUs, and to away_us in draw_tile_picture.
    const std::int64_t dt = ms_passed_since_last_step;
    Graphics& g = engine().gfx();
    const double frames = g.sprite_frames(g.sprite_index(std::string(names::kThemesCardShine)));
    const auto advance = [&](std::int64_t& clock, double& shine) {
        // Time beyond the loop's end is dropped, not carried over: a clock at 2990000 with a step
        // of 16000 stops at 3000000 and restarts from 0, not from 6000.
        clock = std::min(clock + dt, kClockLoopUs);
        if (clock >= kClockLoopUs) {
            clock = 0;
            shine = 0;
        } else if (shine <= frames) {
            // Advances by step, not by time, and halts once past the last frame, where it waits
            // for the restart. With 20 frames and a step of 0.5 it would stop at 20.5.
            shine += kShineStep;
        }
    };
    for (std::size_t i = 0; i < selected_anim_time_deck.size(); ++i) advance(selected_anim_time_deck[i], deck_shine_frame[i]);
    advance(selected_anim_time_cardback, cardback_shine_frame);
    // The background has a clock but no shine. Starting past the last frame keeps the shared code
    // from advancing this throwaway value.
    double unused = frames + 1;
    advance(selected_anim_time_background, unused);
}

// ---- Drawing -------------------------------------------------------------------------------------------

void window_themes::on_draw() {
    global_window::on_draw();
    Graphics& g = engine().gfx();
    // The order makes the layers: list, its scroll shadows, the header over the list's top strip,
    // and the coin box on the header.
    draw_window_scroller(*this, scroller);
    draw_list(g);
    draw_window_scroll_shadows(*this, scroller);
    draw_header(g);
    draw_coin_box_counter(*this, coins, x - header_width / 2 + coins.layout().box_width / 2, y + coin_box_y,
                          coin_box_height, kCoinBoxAlpha, image_alpha);
    draw_reset_alpha(g);
}

// The tiles are the costliest part of the window: each is painted into a picture of its own, again only
// when its look changes (a press, a chosen part's bob and shine, an unlock motion), and the pictures are
// drawn cut to the list area, so a scroll or a slide only places pictures. A tile a row or more out of
// view for a second lets its picture go, so a window at rest holds about half of the fourteen.
void window_themes::draw_list(Graphics& g) {
    const double left = x - scroller.surf_width / 2, top = y + scroller.surf_rel_y - scroller.surf_height / 2;
    // Slot k belongs to tile k, so the pictures rely on the order of the handles staying the same.
    m_tile_pictures.resize(tiles.handles.size());
    for (std::size_t k = 0; k < tiles.handles.size(); ++k)
        draw_tile_picture(g, k, left, top, left + scroller.surf_width, top + scroller.surf_height);
}

void window_themes::draw_tile_picture(Graphics& g, std::size_t k, double left, double top, double right,
                                      double bottom) {
    const theme_item* tile = engine().get(tiles.handles[k]);
    if (!tile) return;
    // Larger than the tile by the reach on each side, to hold what is painted beyond the tile's
    // edges.
    const double pw = theme_item_width + 2 * kThemeItemReachX, ph = theme_item_height + 2 * kThemeItemReachY;
    const double px = tile->x - pw / 2, py = tile->y - ph / 2;
    const double x1 = std::max(px, left), y1 = std::max(py, top);
    const double x2 = std::min(px + pw, right), y2 = std::min(py + ph, bottom);
    TilePicture& picture = m_tile_pictures[k];
    if (x2 <= x1 || y2 <= y1) {
        // Out of view: a row or more away for a second, the picture goes, and is painted again on the
        // tile's way back (a drag to and fro keeps it).
        const bool far = py + ph + theme_item_height < top || py - theme_item_height > bottom;
        picture.away_us = far ? picture.away_us + ms_passed_since_last_step : 0;
        if (picture.away_us < kPictureKeptAwayUs) return;
        if (g.surface_exists(picture.surface)) g.surface_free(picture.surface);
        // Clears the stored look together with the surface, so a returning tile starts from
        // nothing.
        picture = {};
        return;
    }
    picture.away_us = 0;
    // Whatever changes the tile's painting has to be part of these values; otherwise the old
    // picture stays on screen. The tile's position need not be, since it is painted at the
    // picture's centre.
    std::vector<double> look = theme_item_look(*tile, *this);
    if (!g.surface_exists(picture.surface)) {
        picture.surface = g.surface_create(static_cast<int>(std::ceil(pw)), static_cast<int>(std::ceil(ph)));
        // A new surface holds no painting, so the stored look is dropped to force one even when
        // the tile itself has not changed.
        picture.look.clear();
    }
    if (look != picture.look) {
        // The look is not stored on this path, so the next draw tries again; the tile is left out
        // of this one.
        if (!g.surface_set_target(picture.surface)) return;
        g.draw_clear_alpha(c_black, 0);
        draw_theme_item(rt(), *tile, *this, pw / 2, ph / 2);
        g.surface_reset_target();
        picture.look = std::move(look);
    }
    // Copies the visible part unscaled. For a picture 300 high with its top at 80 and a list
    // starting at 100, it takes 280 rows from row 20 and draws them at 100.
    g.draw_surface_part(picture.surface, x1 - px, y1 - py, x2 - x1, y2 - y1, x1, y1);
}

// The chosen background takes the header's outline: a band of the header's proportions cut from the
// art's vertical middle, across its full width. The header with its border and mini tableau is painted
// into one picture, again only when the chosen background, deck or card back changes.
void window_themes::draw_header(Graphics& g) {
    const double border_below = 8;
    const int w = static_cast<int>(std::lround(header_width));
    // The extra strip below gives the border's lower edge room inside the picture.
    const int h = static_cast<int>(std::lround(header_height + border_below));
    if (w <= 0 || h <= 0) return;
    if (!g.surface_exists(m_header_surface)) {
        m_header_surface = g.surface_create(w, h);
        m_header_look.clear();
    }
    const double left = x - header_width / 2, top = y + header_y - header_height / 2;
    const int bg = get_background_sprite(rt());
    std::vector<double> look = {static_cast<double>(bg), static_cast<double>(deck_sprite),
                                static_cast<double>(cardback_sprite), cardback_shadow_alpha};
    // If the target cannot be set, the look stays unstored and painting is tried again at the next
    // draw.
    if (look != m_header_look && g.surface_set_target(m_header_surface)) {
        g.draw_clear_alpha(c_black, 0);
        draw_theme_item_preview_bg(g, 0, 0, header_width, header_height, 1);
        const double bw = g.sprite_width(bg), bh = g.sprite_height(bg);
        if (bw > 0) {
            // For art 1000 by 2000 and a header 800 by 200, the band is 250 high, starts at 875
            // and is drawn at 0.8, filling 800 by 200 exactly. The width test above also guards
            // the divisions by bw.
            const double band_h = bw * header_height / header_width;
            // The shape painted just before sets the opacity, and the art then changes colour
            // alone, so it keeps within that outline. It must be switched off before the border,
            // which brings its own opacity.
            g.set_colour_only(true);
            g.draw_sprite_part_ext(bg, 0, 0, bh / 2 - band_h / 2, bw, band_h, 0, 0, header_width / bw,
                                   header_width / bw, c_white, 1);
            g.set_colour_only(false);
        }
        draw_theme_preview_border(g, 0, 0, header_width, header_height + border_below, 1);
        // Turns the tableau's offset from the window's centre into one from the picture's top
        // edge.
        draw_tableau(g, header_width / 2, tableau_y - (header_y - header_height / 2));
        g.surface_reset_target();
        m_header_look = std::move(look);
    }
    // The parts were painted at full opacity; the window's opacity is applied here once, so
    // overlapping cards do not show through each other in a fade.
    g.draw_surface_ext(m_header_surface, left, top, 1, 1, 0, c_white, image_alpha);
}

// Column by column: its shadow, then its cards from the top, each on a card back with its back shadow;
// (cx, cy) is the tableau's centre on the current target.
void window_themes::draw_tableau(Graphics& g, double cx, double cy) {
    Runtime& r = rt();
    const double s = tableau_scale;
    const int back_shadow = g.sprite_index(std::string(names::kCardBackShadow));
    for (std::size_t c = 0; c < tableau_sprite.size(); ++c) {
        const ShadowBox& box = tableau_shadow[c];
        draw_card_shadow(r, cx + s * box.x1, cy + s * box.y1, cx + s * box.x2, cy + s * box.y2, 0, theme_item::kShadowAlpha);
        for (std::size_t k = 0; k < tableau_sprite[c].size(); ++k) {
            const int sprite = tableau_sprite[c][k];
            if (sprite < 0) continue;
            const double px = cx + s * tableau_x[c], py = cy + s * tableau_sprite_y[c][k];
            // Drawn before its card, so it falls on the back beneath, along the upper edge of the
            // covering card.
            if (tableau_back_shadow[c][k])
                g.draw_sprite_ext(back_shadow, 0, px, py - s * tableau_card_h / 2 + s * theme_item::kBackShadowY, s, s, 0,
                                  c_white, cardback_shadow_alpha);
            g.draw_sprite_ext(sprite, tableau_sprite_image[c][k], px, py, s, s, 0, c_white, 1);
        }
    }
}


// The surfaces and the separate instances do not go with the window by themselves, so they are
// released here. Surfaces are tested first, since a tile out of view may have none.
void window_themes::on_destroy() {
    global_window::on_destroy();
    Graphics& g = engine().gfx();
    if (g.surface_exists(m_header_surface)) g.surface_free(m_header_surface);
    m_header_surface = -1;
    for (TilePicture& picture : m_tile_pictures)
        if (g.surface_exists(picture.surface)) g.surface_free(picture.surface);
    m_tile_pictures.clear();
    scroller_free_surface(engine(), scroller);
    tiles.destroy(engine());
    engine().destroy(close_button);
    engine().destroy(shop_button);
    engine().destroy(video_button);
}

} // namespace kl
