/*
 * Builds a window whose tiles scroll in two columns, keeps the tiles and the close button attached
 * to it while it moves, and shows the player's coin total in a counter box. Creation lays out the
 * tiles first, because the height they add up to sizes the scroller that then places them. Each
 * step runs the list, follows a change of the window's position and feeds the counter the current
 * total. The close button chooses the next window from prev_window.
 */
#include "themes/window_shop.hpp"

#include <cmath>
#include <functional>

#include "assets/generator/asset_names.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "screen/control_actions.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "settings/settings_window.hpp"
#include "themes/shop_item.hpp"
#include "themes/video_offers.hpp"
#include "themes/window_parts.hpp"
#include "themes/window_themes.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"

namespace kl {

namespace names = asset_names;

namespace {

// The tiles the shop lists, in order.
using TileMaker = Handle<shop_item> (*)(Runtime&, double, double);
// The index of a maker decides its tile's row and column in on_create. The size must match the
// list: a larger one would leave a null maker that on_create calls.
constexpr std::array<TileMaker, 1> kTileKinds = {create_button_shop_video};

} // namespace

// ---- Openers and closers ---------------------------------------------------------------------------------

void create_shop_window_from_settings(Runtime& rt) { open_window<window_shop>(rt, WindowSlide::open_from_right); }

void create_shop_window_from_control_panel(Runtime& rt) { open_window<window_shop>(rt, WindowSlide::open_from_below); }

// Serves the way back to the themes window too, since both openers bring the shop in from the
// right.
void close_shop_window_from_settings(Runtime& rt) { close_window<window_shop>(rt, WindowSlide::close_to_right); }

void close_shop_window(Runtime& rt) { close_window<window_shop>(rt, WindowSlide::close_downward_keep_x); }

bool is_shop_mouse_y_in_bounds(Runtime& rt) { return is_surface_mouse_y_in_bounds<window_shop>(rt); }

// ---- Close button ----------------------------------------------------------------------------------------

void button_shop_close::on_create() {
    Button_Global::on_create();
    set_up_art_button(*this, names::kButtonClose, kCloseButtonMargin, kCloseButtonDepth);
}

// Back to the window the shop came from: the settings or the themes window from the left, or down to
// the table.
void button_shop_close::on_step() {
    Runtime& r = rt();
    // Set before the base step, so that step already works with the current animation state.
    locked = is_window_animation_playing(r);
    Button_Global::on_step();
    enable_device_back_button_close_function(*this);
    if (!performAction) return;
    const window_shop* w = engine().first<window_shop>();
    // With no shop window left this falls to none, where closing does nothing.
    switch (w ? w->return_to() : ShopReturn::none) {
    case ShopReturn::settings:
        close_shop_window_from_settings(r);
        create_settings_window_from_other_window(r);
        break;
    case ShopReturn::themes:
        close_shop_window_from_settings(r);
        create_themes_window_from_other_window(r);
        break;
    case ShopReturn::none: close_shop_window(r); break;
    }
}

// ---- Window ----------------------------------------------------------------------------------------------

// Only the settings rows and the themes window's shop button set a prev_window.
ShopReturn window_shop::return_to() const {
    if (prev_window.is_none()) return ShopReturn::none;
    // Any previous window that is not a settings window counts as the themes window, so a further
    // opener would need a case of its own here.
    return is_settings_window(rt(), prev_window) ? ShopReturn::settings : ShopReturn::themes;
}

void window_shop::on_create() {
    global_window::on_create();
    Runtime& r = rt();
    Engine& e = engine();
    Graphics& g = e.gfx();
    title = lan_shop_title(get_language(r));
    title_x = title_scale * font_offset_x;
    title_y = title_scale * font_offset_y;
    close_button = e.create<button_shop_close>(x, y, Button_Global::kCloseButtonDepth);

    // Two columns leaving three equal gaps; rows one tile high with a gap between them.
    double h = kListTop;
    double column = 0;
    for (std::size_t j = 0; j < kTileKinds.size(); ++j) {
        const Handle<shop_item> tile = kTileKinds[j](r, x, y);
        const shop_item* t = e.get(tile);
        // The constants stand in for the tile's size if its handle gives no instance, so the
        // layout still adds up.
        const double tw = t ? t->width : shop_item::kWidth, th = t ? t->height : shop_item::kHeight;
        // Taken from the first tile alone, so the tiles are expected to share its width. In a
        // window 900 wide with tiles of 300 the gap is 100 and the column centre lies 50 + 150 =
        // 200 from the middle.
        if (j == 0) column = (width - 2 * tw) / 3 / 2 + tw / 2;
        // An even index opens a row and adds its height; the odd one beside it reuses that row.
        // With tiles 200 high the first row ends at 35 + 200 = 235 and is centred at 135, the
        // second ends at 235 + 45 + 200 = 480.
        if (j % 2 == 0) h += th;
        tiles.add(tile, j % 2 == 0 ? -column : column, h - th / 2);
        if (j + 1 == kTileKinds.size()) h += kListBottom;
        else if (j % 2 == 1) h += kRowGap;
    }
    list_height = h;

    window_prepare_scroller_surface(*this, scroller);
    total_component_height = scroller.scroll_area_top_margin;
    scroller_create(scroller, -width / 2, width / 2, -height / 2 + total_component_height,
                    height / 2 - height_inner_margin, list_height, true);
    // Expresses 90 px as a share of the content, 0.2 for a list 450 high. The height cannot be
    // zero, as the top and bottom margins are always in it.
    scroller.scroll_shadow_top_alpha_ratio_lim = 90 / list_height;
    // Placing reads the scroll offset, so it waits until the scroller is set up.
    place_tiles();

    close_button_rel_x = width / 2 - width_inner_margin - kCloseInset - g.sprite_width(ui_sprite(g, names::kButtonClose)) / 2;
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -height / 2 + height_inner_margin + top_bar_top_height / 2;
    place_close_button();

    const int coin = g.sprite_index(std::string(names::kDialogCoin));
    coins = CoinBoxCounter({12, 50, 1.05, 0.45}, number_font_measure(g), g.sprite_width(coin),
                           static_cast<std::int64_t>(get_total_coins(r)));
    coin_box_height = g.sprite_height(g.sprite_index(std::string(names::kCoinBox)));
    // Puts the box's lower edge exactly on the window's inner margin.
    coin_box_y = height / 2 - height_inner_margin - coin_box_height / 2;
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

void window_shop::place_tiles() { tiles.place(engine(), *this, scroller); }

void window_shop::place_close_button() {
    if (button_shop_close* b = engine().get(close_button)) {
        b->x = x + close_button_rel_x;
        b->y = y + close_button_rel_y;
    }
}

void window_shop::on_step() {
    global_window::on_step();
    step_list();
    // The list step returns early while a window animation plays, so this is what carries the
    // tiles along with a sliding window.
    if (take_position_change()) {
        place_close_button();
        place_tiles();
    }
    Runtime& r = rt();
    Graphics& g = engine().gfx();
    coins.step(static_cast<double>(ms_passed_since_last_step), static_cast<std::int64_t>(get_total_coins(r)),
               engine().curves(), r.random(), g.sprite_frames(g.sprite_index(std::string(names::kDialogCoin))));
}

void window_shop::step_list() { tiles.step(rt(), *this, scroller, is_window_animation_playing(rt())); }

void window_shop::on_draw() {
    global_window::on_draw();
    Graphics& g = engine().gfx();
    draw_window_scroller(*this, scroller);
    Runtime& r = rt();
    // Half a tile is the reach, so a tile is skipped only once it lies wholly above or below the
    // surface.
    tiles.draw(engine(), *this, scroller, shop_item::kHeight / 2,
               [&](const shop_item& tile, double bx, double by) { draw_shop_item(r, tile, bx, by, image_alpha); });
    draw_window_scroll_shadows(*this, scroller);
    draw_coin_box_counter(*this, coins, x, y + coin_box_y, coin_box_height, kCoinBoxAlpha, image_alpha);
    draw_reset_alpha(g);
}


void window_shop::on_destroy() {
    global_window::on_destroy();
    scroller_free_surface(engine(), scroller);
    // The tiles and the close button are instances of their own that the window created, so they
    // must be removed along with it.
    tiles.destroy(engine());
    engine().destroy(close_button);
}

} // namespace kl
