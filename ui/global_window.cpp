#include "ui/global_window.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"
#include "ui/window_animation.hpp"
#include "ui/window_queries.hpp"
#include "ui/window_reopen.hpp"

namespace kl {

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kSinA = std::sin(global_window::kStripeAngle * kPi / 180);
const double kCosA = std::cos(global_window::kStripeAngle * kPi / 180);

constexpr double kStripeSpeed = 0.36; // px per step, across the stripes
constexpr double kStripeMinScale = 3;
constexpr double kStripeStripWidth = 8; // the unturned strip the stripes are painted into
constexpr double kStripeShrink = 4;      // the stripes are turned at this fraction of their size
constexpr double kShineSpeed = 10; // px per step
constexpr double kShineStripRows = 32; // pixel rows of each strip the band is drawn in
constexpr double kShineBandMargin = 4; // pixels beyond the band's half width, for its filtered edge
// The body's opaque part: all of it but its rounded corners (the border ring of its art is 24 px), and a
// pixel or two at its edge for the filtering of its scaled parts.
constexpr double kBodyCoverInsetX = 2, kBodyCoverInsetY = 26;
constexpr double kShineMinScale = 2.5;
constexpr std::int64_t kShineFirstWaitUs = 2000000;
constexpr std::int64_t kShineWaitUs = 5000000;

// Portrait top margin by device type.
double portrait_top_margin(Runtime& rt) {
    switch (get_device_type(rt)) {
    case DeviceType::ios_dynamic_island:
    case DeviceType::ios_narrow: return get_device_notch_height(rt);
    case DeviceType::ios_regular:
    case DeviceType::ios_wide: return 60;
    case DeviceType::desktop:
    case DeviceType::android: break;
    }
    return 75;
}

} // namespace

// ---- Backdrop --------------------------------------------------------------------------------------------

void window_bg_black::on_step() {
    if (!engine().exists(owner)) engine().destroy(id());
}

void window_bg_black::on_draw() {
    if (image_alpha <= 0) return;
    engine().gfx().draw_rectangle(0, 0, engine().room_width(), engine().room_height(), c_black, image_alpha);
}

// ---- Size ------------------------------------------------------------------------------------------------

Box window_area_for_screen(Runtime& rt) {
    const double top = portrait_top_margin(rt);
    const bool portrait = is_screen_orientation_portrait(rt);
    const double vertical = portrait ? top : kWindowSideMargin;
    const double horizontal = portrait ? kWindowSideMargin : top;
    const Engine& e = rt.engine();
    return {horizontal, vertical, e.room_width() - horizontal, e.room_height() - vertical};
}

WindowSize window_size_for_screen(Runtime& rt) {
    const Box area = window_area_for_screen(rt);
    return {std::min(area.x2 - area.x1, kWindowMaxWidth), area.y2 - area.y1};
}

// ---- Window ----------------------------------------------------------------------------------------------

void global_window::on_create() {
    Runtime& r = rt();
    Engine& e = engine();
    depth = kDepth;
    left_handed = is_player_left_handed(r);
    screen_is_portrait = is_screen_orientation_portrait(r);
    const WindowSize size = window_size_for_screen(r);
    width = size.width;
    height = size.height;
    window_bg = e.create<window_bg_black>(x, y, depth + 10);
    if (window_bg_black* bg = e.get(window_bg)) bg->owner = handle<global_window>();

    top_bar_height = e.gfx().sprite_height(ui_sprite(e.gfx(), asset_names::kWindowTopbar));
    window_prepare_title_bar();
    font = get_language_font(r);
    font_offset_x = get_font_offset_x(font);
    font_offset_y = get_font_offset_y(font);
    title = lan_newgame_title(get_language(r));
    title_x = title_scale * font_offset_x;
    title_y = title_scale * font_offset_y;
    title_y_rel = -top_bar_height / 2 + top_bar_top_height / 2;
    prev_x = x;
    prev_y = y;
    if (!is_window_reopening(r)) aud_play_window_swoosh(r);
}

double global_window::fit_to_room(double above) {
    const Box area = window_area_for_screen(rt());
    view_scale = 1;
    if (width > 0 && height + above > 0)
        view_scale = std::min({1.0, (area.x2 - area.x1) / width, (area.y2 - area.y1) / (height + above)});
    return view_scale;
}

void global_window::set_persistent(bool on) {
    persistent = on;
    if (window_bg_black* bg = backdrop()) bg->persistent = on;
}

window_bg_black* global_window::backdrop() const { return engine().get(window_bg); }

void global_window::window_prepare_title_bar() {
    top_bar_width = width - 2 * inner_stroke_width_margin - 2 * stroke_width;
    top_bar_rel_y = -height / 2 + inner_stroke_height_margin + stroke_width + top_bar_height / 2;
}

void global_window::window_prepare_crown_mask() {
    Graphics& g = engine().gfx();
    // Layers painted once for this size: made again at the next draw.
    for (int* cached : {&m_stripe_pattern, &m_shine_image, &m_body_base, &m_shadow_image}) {
        if (g.surface_exists(*cached)) g.surface_free(*cached);
        *cached = -1;
    }
    // Stripes: a gapless row of them drifts across the body and wraps round.
    crown_mask_sprite = ui_sprite(g, asset_names::kWindowStripe);
    const double cover = kCosA * width + kSinA * height;
    const double stripe_w = g.sprite_width(crown_mask_sprite), stripe_h = g.sprite_height(crown_mask_sprite);
    crown_mask_scale = kStripeMinScale;
    if (stripe_w > 0 && cover > kStripeMinScale * stripe_w) crown_mask_scale = cover / stripe_w;
    const double h = crown_mask_scale * stripe_h;
    const double path = kCosA * height + kSinA * width + h;
    crown_mask_x_speed = kSinA * kStripeSpeed;
    crown_mask_y_speed = kCosA * kStripeSpeed;
    crown_mask_ending_point_rel_x = kSinA * path / 2;
    crown_mask_ending_point_rel_y = -kCosA * path / 2;
    const int count = h > 0 ? static_cast<int>(std::ceil(path / h)) : 0;
    crown_mask_starting_point_rel_x = crown_mask_ending_point_rel_x - count * kSinA * h;
    crown_mask_starting_point_rel_y = crown_mask_ending_point_rel_y + count * kCosA * h;
    crown_mask_list.clear();
    for (int i = 0; i < count; ++i)
        crown_mask_list.push_back({crown_mask_ending_point_rel_x - i * kSinA * h, crown_mask_ending_point_rel_y + i * kCosA * h});

    // Shine: one wide band sweeping the same way, now and then.
    shine_sprite = ui_sprite(g, asset_names::kWindowShine);
    const double shine_w = g.sprite_width(shine_sprite);
    shine_scale = kShineMinScale;
    if (shine_w > 0 && cover > kShineMinScale * shine_w) shine_scale = cover / shine_w;
    const double shine_path = kCosA * height + kSinA * width + shine_scale * g.sprite_height(shine_sprite);
    shine_x_speed = kSinA * kShineSpeed;
    shine_y_speed = kCosA * kShineSpeed;
    shine_starting_point_rel_x = -kSinA * shine_path / 2;
    shine_starting_point_rel_y = kCosA * shine_path / 2;
    shine_ending_point_rel_x = kSinA * shine_path / 2;
    shine_ending_point_rel_y = -kCosA * shine_path / 2;
    shine_x = shine_starting_point_rel_x;
    shine_y = shine_starting_point_rel_y;
    shine_time = kShineFirstWaitUs;
    shine_time_lim = kShineWaitUs;
}

bool global_window::take_position_change() {
    if (x == prev_x && y == prev_y) return false;
    prev_x = x;
    prev_y = y;
    return true;
}

void global_window::on_step() {
    ms_passed_since_last_step = kl::ms_passed_since_last_step(rt());
    if (window_bg_black* bg = backdrop()) bg->persistent = persistent;
    const bool busy = is_window_animation_playing(rt()) || engine().steps_since_input() == 0;
    m_steps_at_rest = busy ? 0 : m_steps_at_rest + 1;
    if (!decoration_resting()) step_stripes();
    step_shine();
}

// A window left alone rests its every-step decoration: the stripes stop drifting and no new shine sweep
// starts (one under way ends), since redrawing them for nobody costs a core on a software renderer.
// Everything else goes on. The rest counts from the window's arrival and the last input, so what plays as
// it opens is seen, and the next touch brings the decoration back.
bool global_window::decoration_resting() const { return m_steps_at_rest >= kRestSteps; }

void global_window::step_stripes() {
    for (Stripe& s : crown_mask_list) {
        s.my_x += crown_mask_x_speed;
        s.my_y -= crown_mask_y_speed;
        if (s.my_x >= crown_mask_ending_point_rel_x && s.my_y <= crown_mask_ending_point_rel_y) {
            s.my_x = crown_mask_starting_point_rel_x + crown_mask_x_speed;
            s.my_y = crown_mask_starting_point_rel_y - crown_mask_y_speed;
        }
    }
}

void global_window::step_shine() {
    if (shine_time < shine_time_lim) {
        if (!decoration_resting()) shine_time += ms_passed_since_last_step;
        return;
    }
    shine_x += shine_x_speed;
    shine_y -= shine_y_speed;
    if (shine_x >= shine_ending_point_rel_x && shine_y <= shine_ending_point_rel_y) {
        shine_x = shine_starting_point_rel_x;
        shine_y = shine_starting_point_rel_y;
        shine_time = 0;
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------------

namespace {
// A layer that is drawn once and kept: made, cleared and drawn when missing (never made, or lost).
void ensure_layer(Graphics& g, int& surface, int w, int h, const std::function<void()>& draw) {
    if (g.surface_exists(surface)) return;
    surface = g.surface_create(w, h);
    if (!g.surface_set_target(surface)) return;
    g.draw_clear_alpha(c_black, 0);
    draw();
    g.surface_reset_target();
}

// Makes the surface when it is missing (never made, or lost by the platform).
int ensure_surface(Graphics& g, int surface, int w, int h) {
    if (g.surface_exists(surface) && g.surface_width(surface) == w && g.surface_height(surface) == h) return surface;
    if (g.surface_exists(surface)) g.surface_free(surface);
    return g.surface_create(w, h);
}
} // namespace

// Stripe spacing along the drift.
namespace {
double stripe_period(const global_window& w, Graphics& g) { return w.crown_mask_scale * g.sprite_height(w.crown_mask_sprite); }
// Distance along the drift direction (up and to the right).
double along_drift(double x, double y) { return x * kSinA - y * kCosA; }
} // namespace

// The stripes one period apart, unturned, in a narrow strip at 1 / kStripeShrink of their size: the art is
// even along a stripe's length, so the strip is stretched to that length when it is turned.
int global_window::paint_stripe_strip(int stripes) {
    Graphics& g = engine().gfx();
    const double period = stripe_period(*this, g) / kStripeShrink, yscale = crown_mask_scale / kStripeShrink;
    const double xscale = kStripeStripWidth / g.sprite_width(crown_mask_sprite);
    const int strip = g.surface_create(static_cast<int>(kStripeStripWidth), static_cast<int>(std::ceil(stripes * period)));
    if (!g.surface_set_target(strip)) return strip;
    g.draw_clear_alpha(c_black, 0);
    for (int i = 0; i < stripes; ++i)
        g.draw_sprite_ext(crown_mask_sprite, 0, g.sprite_xoffset(crown_mask_sprite) * xscale,
                          g.sprite_yoffset(crown_mask_sprite) * yscale + i * period, xscale, yscale, 0, image_blend,
                          crown_mask_alpha);
    g.surface_reset_target();
    return strip;
}

// The strip turned into a pattern at 1 / kStripeShrink of its size; turning costs by the area turned, and the
// soft stripes look the same when that is stretched to full size.
int global_window::turn_stripe_strip(int strip, int w, int h) {
    Graphics& g = engine().gfx();
    const double period = stripe_period(*this, g);
    // Stripes -1 to count + 1 of the lattice: the strip's first stripe has its pivot where stripe -1 has it.
    const double first_x = (w / 2.0 + crown_mask_ending_point_rel_x + kSinA * period - m_pattern_x) / kStripeShrink;
    const double first_y = (h / 2.0 + crown_mask_ending_point_rel_y - kCosA * period) / kStripeShrink;
    // The strip turns about its top-left corner: that corner sits the turned pivot offset away.
    const double px = g.sprite_xoffset(crown_mask_sprite) * crown_mask_scale / kStripeShrink;
    const double py = g.sprite_yoffset(crown_mask_sprite) * crown_mask_scale / kStripeShrink;
    const double turn = crown_mask_angle * kPi / 180, c = std::cos(turn), s = std::sin(turn);
    const double length = g.sprite_width(crown_mask_sprite) * crown_mask_scale / kStripeShrink;
    const int small = g.surface_create(static_cast<int>(std::ceil((w - m_pattern_x) / kStripeShrink)),
                                       static_cast<int>(std::ceil(h / kStripeShrink + period / kStripeShrink)));
    if (!g.surface_set_target(small)) return small;
    g.draw_clear_alpha(c_black, 0);
    g.draw_surface_copy(strip, first_x - (px * c + py * s), first_y - (-px * s + py * c), length / kStripeStripWidth, 1,
                        crown_mask_angle);
    g.surface_reset_target();
    return small;
}

void global_window::build_stripe_pattern(int w, int h) {
    Graphics& g = engine().gfx();
    const double period = stripe_period(*this, g);
    const int extra_x = static_cast<int>(std::ceil(period * kSinA)), extra_y = static_cast<int>(std::ceil(period * kCosA));
    m_pattern_x = -extra_x;
    if (g.surface_exists(m_stripe_pattern) || g.sprite_width(crown_mask_sprite) <= 0) return;
    const int strip = paint_stripe_strip(static_cast<int>(crown_mask_list.size()) + 3);
    const int small = turn_stripe_strip(strip, w, h);
    // Kept as it lands on a cleared surface, so that each frame copies it instead of blending it.
    ensure_layer(g, m_stripe_pattern, w + extra_x, h + extra_y,
                 [&] { g.draw_surface_ext(small, 0, 0, kStripeShrink, kStripeShrink, 0, c_white, 1); });
    g.surface_free(strip);
    g.surface_free(small);
}

// How far the lattice has drifted from its place at preparation, within one period.
double global_window::stripe_drift() const {
    if (crown_mask_list.empty()) return 0;
    const double period = stripe_period(*this, engine().gfx());
    if (period <= 0) return 0;
    const Stripe& s = crown_mask_list.front();
    const double d = along_drift(s.my_x, s.my_y) - along_drift(crown_mask_ending_point_rel_x, crown_mask_ending_point_rel_y);
    const double drift = std::fmod(d, period);
    return drift < 0 ? drift + period : drift;
}

void global_window::build_shine_image() {
    Graphics& g = engine().gfx();
    const double sw = g.sprite_width(shine_sprite) * shine_scale, sh = g.sprite_height(shine_sprite) * shine_scale;
    m_shine_half_w = std::ceil((sw * kCosA + sh * kSinA) / 2);
    m_shine_half_h = std::ceil((sw * kSinA + sh * kCosA) / 2);
    m_shine_half_band = sh / 2;
    ensure_layer(g, m_shine_image, static_cast<int>(2 * m_shine_half_w), static_cast<int>(2 * m_shine_half_h), [&] {
        g.draw_sprite_ext(shine_sprite, 0, m_shine_half_w, m_shine_half_h, shine_scale, shine_scale, shine_angle,
                          c_white, 1);
    });
}

// The shine's band crosses the body: its distance along the drift is within the body's reach plus half the band.
bool global_window::shine_on_body() const {
    const double reach = width / 2 * kSinA + height / 2 * kCosA + m_shine_half_band;
    return std::abs(along_drift(shine_x, shine_y)) < reach;
}

// Where the pattern lies at the lattice's drift, on whole pixels of the current target: the same pixels
// as anywhere within that pixel, so a drift of less than a pixel draws the same frame.
void global_window::pattern_place(double& px, double& py) const {
    const Graphics& g = engine().gfx();
    const double drift = stripe_drift();
    px = g.snap_to_pixels(m_pattern_x + drift * kSinA);
    py = g.snap_to_pixels(-drift * kCosA);
}

// The stripes lit by the shine: the shine lights only the stripes, so it keeps the surface's alpha.
void global_window::draw_stripe_surface(int w, int h) {
    Graphics& g = engine().gfx();
    surf_crown = ensure_surface(g, surf_crown, w, h);
    if (!g.surface_set_target(surf_crown)) return;
    g.draw_clear_alpha(c_black, 0);
    double px = 0, py = 0;
    pattern_place(px, py);
    g.draw_surface_copy(m_stripe_pattern, px, py, 1, 1, 0);
    g.set_colour_only(true);
    draw_shine_band(w / 2.0 + shine_x - m_shine_half_w, h / 2.0 + shine_y - m_shine_half_h);
    g.set_colour_only(false);
    g.surface_reset_target();
}

// The turned shine drawn only where its band lies: in strips of whole pixel rows, each cut to the columns
// the band crosses in them. The rest of the turned image is transparent, and would cost as much to draw.
void global_window::draw_shine_band(double x, double y) {
    Graphics& g = engine().gfx();
    const double grid = g.pixel_grid() > 0 ? g.pixel_grid() : 1;
    const double image_w = 2 * m_shine_half_w, image_h = 2 * m_shine_half_h;
    const double band = m_shine_half_band + kShineBandMargin * grid; // half its width, and its soft edge
    const double strip = kShineStripRows * grid;
    const double kept = g.alpha();
    g.set_alpha(1);
    for (double top = 0; top < image_h; top += strip) {
        const double bottom = std::min(image_h, top + strip);
        // The band runs down to the right at the stripes' angle through the image's centre.
        const double from = m_shine_half_w + ((top - m_shine_half_h) * kCosA - band) / kSinA;
        const double to = m_shine_half_w + ((bottom - m_shine_half_h) * kCosA + band) / kSinA;
        const double left = std::max(0.0, std::floor(from / grid) * grid);
        const double right = std::min(image_w, std::ceil(to / grid) * grid);
        if (right > left) g.draw_surface_part(m_shine_image, left, top, right - left, bottom - top, x + left, y + top);
    }
    g.set_alpha(kept);
}

// The body with its glow, brightened by the stripes (and the shine while it crosses the body). The stripes
// only brighten the body, never change its outline. Without the shine the pattern is added straight onto
// the body: the stripe surface would hold nothing else.
void global_window::draw_body_surface(int w, int h) {
    Graphics& g = engine().gfx();
    // The body with its glow does not change: it is painted once, and kept as it lands on a cleared
    // surface, so that each frame copies it. The glow only brightens the body.
    if (!g.surface_exists(m_body_base)) {
        int painted = -1;
        ensure_layer(g, painted, w, h, [&] {
            draw_window(*this, 0, 0, w, h, 1);
            g.set_colour_only(true);
            g.draw_sprite_ext(ui_sprite(g, asset_names::kGlow), 0, w / 2.0, 0, inside_glow_scale, inside_glow_scale, 0,
                              inside_glow_colour, inside_glow_alpha);
            g.set_colour_only(false);
        });
        ensure_layer(g, m_body_base, w, h, [&] { g.draw_surface_ext(painted, 0, 0, 1, 1, 0, c_white, 1); });
        g.surface_free(painted);
    }
    build_stripe_pattern(w, h);
    build_shine_image();
    const bool shine = shine_on_body() && g.surface_exists(m_stripe_pattern);
    if (shine) draw_stripe_surface(w, h);
    surf = ensure_surface(g, surf, w, h);
    if (!g.surface_set_target(surf)) return;
    g.draw_surface_copy(m_body_base, 0, 0, 1, 1, 0);
    g.set_colour_only(true);
    g.set_blend_mode(BlendMode::add);
    if (shine) {
        g.draw_surface_ext(surf_crown, 0, 0, 1, 1, 0, c_white, 1);
    } else if (g.surface_exists(m_stripe_pattern)) {
        double px = 0, py = 0;
        pattern_place(px, py);
        g.draw_surface_ext(m_stripe_pattern, px, py, 1, 1, 0, c_white, 1);
    }
    g.set_blend_mode(BlendMode::normal);
    g.set_colour_only(false);
    g.surface_reset_target();
}

void global_window::draw_title() {
    Graphics& g = engine().gfx();
    draw_window_topbar(*this, x - top_bar_width / 2, y + top_bar_rel_y - top_bar_height / 2, x + top_bar_width / 2,
                       y + top_bar_rel_y + top_bar_height / 2, image_alpha);
    draw_set_text_properties(g, font, HAlign::center, VAlign::middle, c_white, title_alpha * image_alpha);
    g.draw_text_transformed(x + title_x, y + top_bar_rel_y + title_y_rel + title_y, title, title_scale, title_scale, 0);
}

void global_window::on_draw() {
    Graphics& g = engine().gfx();
    const double left = x - width / 2, top = y - height / 2;
    const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
    if (w > 0 && h > 0) {
        // The shadow is black, so painting it once into a layer gives exactly the same pixels.
        const double sw = shadow_width_margin, sh = shadow_height_margin;
        ensure_layer(g, m_shadow_image, static_cast<int>(w + 2 * sw), static_cast<int>(h + 2 * sh),
                     [&] { draw_window_shadow(g, 0, 0, w + 2 * sw, h + 2 * sh, 0, 1); });
        g.draw_surface_ext(m_shadow_image, left - sw, top - sh, 1, 1, 0, c_white, image_alpha);
        draw_body_surface(w, h);
        // The body is opaque but for its rounded corners: nothing under it need be drawn.
        if (image_alpha >= 1)
            g.cover_next_draw(left + kBodyCoverInsetX, top + kBodyCoverInsetY, left + width - kBodyCoverInsetX,
                              top + height - kBodyCoverInsetY);
        g.draw_surface_ext(surf, left, top, 1, 1, 0, c_white, image_alpha);
    }
    draw_window_inner_stroke(g, left + inner_stroke_width_margin, top + inner_stroke_height_margin,
                             left + width - inner_stroke_width_margin, top + height - inner_stroke_height_margin, 0,
                             image_alpha);
    if (show_title) draw_title();
    draw_reset_alpha(g);
}

void global_window::free_surfaces() {
    Graphics& g = engine().gfx();
    for (int* s : {&surf, &surf_crown, &m_stripe_pattern, &m_shine_image, &m_body_base, &m_shadow_image}) {
        if (g.surface_exists(*s)) g.surface_free(*s);
        *s = -1;
    }
}

void global_window::on_destroy() {
    free_surfaces();
    crown_mask_list.clear();
    engine().destroy(window_bg);
    // Its slides go with it, so no animation is left moving a window that is gone.
    destroy_window_animations_of(rt(), handle<global_window>());
}

void aud_play_window_swoosh(Runtime& rt) { play_sound(rt, Sound::window_swoosh); }

} // namespace kl
