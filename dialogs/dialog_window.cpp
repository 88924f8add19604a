/*
 * Runs a dialog from opening to closing on engine instances. Creating a window also creates its
 * backdrop; a slide then moves the window and fades the backdrop each step, and a closing slide
 * destroys the window, which takes the backdrop with it. Slides find their window, and windows
 * their backdrop, through handles looked up at each use. Buttons turn the pointer's state into a
 * one-step action flag and a scale read from curves, and the tick box adds its toggle and a lock
 * on top. The drawing helpers stretch sprites without distorting their ends or corners.
 */
#include "dialogs/dialog_window.hpp"

#include <algorithm>
#include <array>

#include "assets/generator/asset_names.hpp"
#include "core/feedback.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/paragraph.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

// Corner and cap sizes are measured in the sprite's own pixels; the title bar's inset and height
// are in room units.
constexpr double kWindowCorner = 44;
constexpr double kTitleBarInset = 30;
constexpr double kTitleBarHeight = 84;
constexpr double kButtonBlueCap = 38;
constexpr double kCoinBoxCap = 20;
constexpr double kItemBlueCorner = 30;

} // namespace

// ---- Backdrop and window -----------------------------------------------------------------------------

void DialogBackdrop::on_draw() {
    if (image_alpha <= 0) return;
    Engine& e = engine();
    e.gfx().draw_rectangle(0, 0, e.room_width(), e.room_height(), c_black, image_alpha);
}

void DialogWindow::on_create() {
    left_handed = is_player_left_handed(rt());
    screen_is_portrait = is_screen_orientation_portrait(rt());
    const double room_w = engine().room_width(), room_h = engine().room_height();
    // A room 1080 wide gives a window of 960; from 1120 upwards the width stays at 1000.
    width = std::min(room_w - 2 * 60, 1000.0);
    height = room_h - 2 * 120;
    // The depth is read once here, so a later change of the window's depth does not reach the
    // backdrop.
    m_backdrop = engine().create<DialogBackdrop>(0, 0, depth + 10);
    play_sound(rt(), Sound::window_swoosh);
}

DialogBackdrop* DialogWindow::backdrop() const { return engine().get(m_backdrop); }

void DialogWindow::on_step() { m_dt = static_cast<double>(engine().delta_us()); }

// Each call uses up the move it reports, so one caller should place all the children. The
// remembered place starts at (0, 0); force_child_placement sets it far away so that the next call
// returns true even for a window that stands still.
bool DialogWindow::take_moved() {
    if (x == prev_x && y == prev_y) return false;
    prev_x = x;
    prev_y = y;
    return true;
}

void DialogWindow::on_draw() {
    Graphics& gfx = engine().gfx();
    const double x1 = x - width / 2, y1 = y - height / 2;
    draw_nine_slice(gfx, dialog_sprite(gfx, asset_names::kDialogWindowFrame), x1, y1, x1 + width, y1 + height,
                    kWindowCorner, image_alpha);
    if (!show_title) return;
    // Centres the 84 high title bar in the 112 high top strip: 18 + (112 - 84) / 2 puts it 32
    // below the window's top edge.
    const double top = y1 + kInnerMargin + (kTopBarHeight - kTitleBarHeight) / 2;
    draw_dialog_item_blue(gfx, x1 + kInnerMargin + kTitleBarInset, top, x1 + width - kInnerMargin - kTitleBarInset,
                          top + kTitleBarHeight, image_alpha);
    gfx.set_font(font);
    gfx.set_halign(HAlign::center);
    gfx.set_valign(VAlign::middle);
    gfx.set_colour(c_white);
    gfx.set_alpha(image_alpha);
    // The font's offset is for scale 1, so it is multiplied by the title scale before it is added.
    gfx.draw_text_transformed(x, top + kTitleBarHeight / 2 + title_scale * get_font_offset_y(font), title,
                              title_scale, title_scale, 0);
    gfx.set_alpha(1);
}

void DialogWindow::on_destroy() { engine().destroy(m_backdrop); }

// ---- Slides ----------------------------------------------------------------------------------------

void DialogSlide::on_step() {
    DialogWindow* w = engine().get(window_obj);
    if (!w) {
        engine().destroy(id());
        return;
    }
    // Held at the limit, so a long frame cannot carry the ratio past 1.
    anim_time = std::min(anim_time + static_cast<double>(engine().delta_us()), anim_time_lim);
    // A length of zero counts as finished, which puts the window at its end in the first step.
    const double r = anim_time_lim > 0 ? anim_time / anim_time_lim : 1;
    const double v = engine().curves().value(curve, channel, r);
    w->x = x_start + (x_end - x_start) * v;
    w->y = y_start + (y_end - y_start) * v;
    // The curve may overshoot and carry the window past its end for a moment, but the alpha is
    // clamped. In a close, v = 0.25 gives 0.75 * 0.4 = 0.3.
    if (DialogBackdrop* b = w->backdrop())
        b->image_alpha = std::clamp(state == State::open ? v : 1 - v, 0.0, 1.0) * kBackdropAlphaOpen;
    if (r < 1) return;
    // The end place is set outright, so the result does not hang on the curve's last value.
    w->x = x_end;
    w->y = y_end;
    if (DialogBackdrop* b = w->backdrop()) b->image_alpha = state == State::open ? kBackdropAlphaOpen : 0;
    // The window's on_destroy removes the backdrop, so the slide only has to destroy the window
    // and itself.
    if (state == State::close) engine().destroy(w->id());
    engine().destroy(id());
}

void open_dialog(Engine& engine, Handle<DialogWindow> window, double xs, double ys, double xe, double ye,
                 double length_us, int curve) {
    DialogWindow* w = engine.get(window);
    if (!w) return;
    // Moved at once, so the window does not wait at the place it was created until the slide's
    // first step. State and channel keep their opening defaults.
    w->x = xs;
    w->y = ys;
    DialogSlide* s = engine.get(engine.create<DialogSlide>(0, 0, 0));
    s->window_obj = window;
    s->x_start = xs;
    s->y_start = ys;
    s->x_end = xe;
    s->y_end = ye;
    s->anim_time_lim = length_us;
    s->curve = curve;
}

bool is_dialog_closing(Engine& engine, InstanceId window) {
    bool closing = false;
    engine.for_each<DialogSlide>([&](DialogSlide& s) {
        if (s.window_obj.id == window && s.state == DialogSlide::State::close) closing = true;
    });
    return closing;
}

void close_dialog(Engine& engine, Handle<DialogWindow> window, double xe, double ye) {
    DialogWindow* w = engine.get(window);
    // Asking twice is harmless: a second slide would restart the movement from the middle of the
    // first.
    if (!w || is_dialog_closing(engine, window.id)) return;
    DialogSlide* s = engine.get(engine.create<DialogSlide>(0, 0, 0));
    s->window_obj = window;
    // Starts from where the window stands now, so it does not jump.
    s->x_start = w->x;
    s->y_start = w->y;
    s->x_end = xe;
    s->y_end = ye;
    // Channel and state must change together: the channel picks the movement, the state picks the
    // fade's direction and the destruction at the end.
    s->channel = "movement_close";
    s->state = DialogSlide::State::close;
}

// True for a slide of any dialog, opening or closing, not just the caller's own.
bool is_dialog_slide_playing(Engine& engine) { return engine.any<DialogSlide>(); }

// ---- Buttons ---------------------------------------------------------------------------------------

void DialogButton::on_create() { depth = kDialogControlDepth; }

// The edges count as inside. The test uses the plain width and height, so the hit box does not
// shrink with the press animation.
bool DialogButton::inside(double px, double py) const {
    return px >= x - width / 2 && px <= x + width / 2 && py >= y - height / 2 && py <= y + height / 2;
}

void DialogButton::on_step() {
    // Cleared first, so an action lasts one step. enable_back_key has to be called after this
    // method, or its result is lost here.
    perform_action = false;
    const Input& in = engine().input();
    const bool over = inside(in.pointer_x(), in.pointer_y());
    // The lock is tested only for a new press; one already held runs on to its release.
    if (in.pointer_pressed() && over && !locked) {
        pressed = true;
        on_button = true;
        m_anim = Anim::press_on;
        m_anim_time = 0;
    } else if (pressed && in.pointer_held()) {
        // The animation restarts only when the pointer crosses the edge; restarting it on each
        // held step would keep the timer near zero.
        if (over != on_button) {
            on_button = over;
            m_anim = over ? Anim::press_on : Anim::press_off;
            m_anim_time = 0;
        }
    } else if (pressed && !in.pointer_held()) {
        pressed = false;
        // A release outside ends the press without an action; the scale is already on its way back
        // from the crossing.
        if (on_button) {
            on_button = false;
            perform_action = true;
            play_sound(rt(), Sound::click);
            start_release_bounce();
        }
    }
    step_animation();
}

void DialogButton::start_release_bounce() {
    m_anim = Anim::release;
    m_anim_time = 0;
    m_angle_sign = rt().random().below(2) ? 1 : -1;
}

void DialogButton::enable_back_key() {
    // Sets the flag alone, without the click sound or the bounce of a pointer release.
    if (!locked && engine().input().key_pressed(kBackKeyCode)) perform_action = true;
}

void DialogButton::step_animation() {
    if (m_anim == Anim::idle) return;
    const bool release = m_anim == Anim::release;
    const double lim = release ? release_lim : press_lim;
    m_anim_time = std::min(m_anim_time + static_cast<double>(engine().delta_us()), lim);
    const double r = m_anim_time / lim;
    const CurveTable& c = engine().curves();
    switch (m_anim) {
    case Anim::press_on: m_scale = c.value(press_curve, "down", r); break;
    case Anim::press_off: m_scale = c.value(press_curve, "up", r); break;
    case Anim::release:
        m_scale = c.value(release_curve, "up", r);
        // The tilt follows the scale's distance from 1: a scale of 1.05 with sign 1 gives an angle
        // of 3.
        m_angle = release_tilts ? m_angle_sign * (m_scale - 1) * 60 : 0;
        break;
    case Anim::idle: break;
    }
    // Only a release falls back to idle. A finished press keeps its last curve value, which holds
    // the button shrunk while the pointer stays on it.
    if (release && r >= 1) {
        m_anim = Anim::idle;
        m_scale = 1;
        m_angle = 0;
    }
}

// ---- Tick box --------------------------------------------------------------------------------------

void DialogTickBox::on_create() {
    DialogButton::on_create();
    // Set after the base call, which would otherwise put back the plain button depth.
    depth = kDialogTickBoxDepth;
    release_lim = 250000;
    font = get_language_font(get_language(rt()));
    // Measured with the box_scale of this moment; after changing it, call measure_box again and
    // then prepare.
    measure_box();
}

void DialogTickBox::measure_box() {
    const int box = engine().gfx().sprite_index(std::string(asset_names::kDialogTickBox));
    // Without the sprite the previous size stays, at first 64 by 64.
    if (engine().gfx().sprite_exists(box)) {
        box_width = engine().gfx().sprite_width(box) * box_scale;
        box_height = engine().gfx().sprite_height(box) * box_scale;
    }
}

void DialogTickBox::prepare(const std::string& label, double max_width, bool right_to_left) {
    text = label;
    Graphics& gfx = engine().gfx();
    // Widths are measured in the current font, so it has to be set before the text is measured.
    gfx.set_font(font);
    const double max_text_width = max_width - (margin * 3 + box_width);
    const double w = gfx.string_width(text), h = gfx.string_height(text);
    // With max_width 600, margin 30 and a box of 64, 446 is left for the text; a text 892 wide
    // gets scale 0.5. An empty text has width 0 and keeps scale_max, which avoids a division by
    // zero.
    text_scale = w * scale_max > max_text_width && w > 0 ? max_text_width / w : scale_max;
    text_width = std::min(max_text_width, text_scale * w);
    width = margin + text_width + margin + box_width + margin;
    height = margin_h + std::max(text_scale * h, box_height) + margin_h;
    // Offsets run from the centre, so negating them mirrors the layout. In the same example the
    // box sits at -238 and the text at 47, with 30 between them.
    box_rel_x = -width / 2 + margin + box_width / 2;
    text_rel_x = width / 2 - margin - text_width / 2;
    if (right_to_left) {
        box_rel_x = -box_rel_x;
        text_rel_x = -text_rel_x;
    }
    text_rel_y = text_scale * get_font_offset_y(font);
}

void DialogTickBox::on_step() {
    // Set before the base step, which reads it. It is rewritten each step, so a lock set from
    // outside does not last.
    locked = is_dialog_slide_playing(engine());
    DialogButton::on_step();
    if (perform_action) turned_on = !turned_on;
}

void DialogTickBox::on_draw() {
    if (image_alpha <= 0 || image_xscale <= 0) return;
    Graphics& gfx = engine().gfx();
    // Joins the instance's own scale with the press animation, so the panel, box, mark and text
    // shrink together about the centre.
    const double s = image_xscale * anim_scale();
    gfx.draw_roundrect(x - width / 2 * s, y - height / 2 * s, x + width / 2 * s, y + height / 2 * s, 24 * s,
                       make_colour_rgb(6, 24, 61), 0.45 * image_alpha);
    const double bs = s * box_scale;
    gfx.draw_sprite_ext(gfx.sprite_index(std::string(asset_names::kDialogTickBox)), 0, x + box_rel_x * s, y, bs, bs, 0,
                        c_white, image_alpha);
    if (turned_on)
        gfx.draw_sprite_ext(gfx.sprite_index(std::string(asset_names::kDialogTickMark)), 0, x + box_rel_x * s, y, bs, bs, 0,
                            c_white, image_alpha);
    gfx.set_font(font);
    gfx.set_halign(HAlign::center);
    gfx.set_valign(VAlign::middle);
    gfx.set_colour(c_white);
    gfx.set_alpha(image_alpha);
    gfx.draw_text_transformed(x + text_rel_x * s, y + text_rel_y * s, text, text_scale * s, text_scale * s, 0);
    gfx.set_alpha(1);
}

// ---- Drawing helpers -------------------------------------------------------------------------------

int dialog_sprite(Graphics& gfx, std::string_view name) { return gfx.sprite_index(std::string(name)); }

void draw_three_slice(Graphics& gfx, int sprite, double x1, double y1, double x2, double y2, double cap, double alpha) {
    if (!gfx.sprite_exists(sprite) || x2 <= x1 || y2 <= y1) return;
    const double sw = gfx.sprite_width(sprite), sh = gfx.sprite_height(sprite);
    const double ys = (y2 - y1) / sh;
    cap = std::min(cap, sw / 2);
    // The caps grow with the height, up to half the width. A 100 by 50 sprite with cap 38 drawn
    // 200 by 100 gets caps 76 wide and a middle of 48; drawn 100 wide, the caps meet at 50 and no
    // middle is drawn.
    const double cap_w = std::min(cap * ys, (x2 - x1) / 2);
    const double cap_scale = cap_w / cap;
    // The current draw colour tints the sprite, so callers choose it beforehand.
    const Colour c = gfx.colour();
    gfx.draw_sprite_part_ext(sprite, 0, 0, 0, cap, sh, x1, y1, cap_scale, ys, c, alpha);
    gfx.draw_sprite_part_ext(sprite, 0, sw - cap, 0, cap, sh, x2 - cap_w, y1, cap_scale, ys, c, alpha);
    const double mid = x2 - x1 - 2 * cap_w;
    if (mid > 0) gfx.draw_sprite_part_ext(sprite, 0, cap, 0, sw - 2 * cap, sh, x1 + cap_w, y1, mid / (sw - 2 * cap), ys, c, alpha);
}

void draw_nine_slice(Graphics& gfx, int sprite, double x1, double y1, double x2, double y2, double corner, double alpha) {
    if (!gfx.sprite_exists(sprite) || x2 <= x1 || y2 <= y1) return;
    const double sw = gfx.sprite_width(sprite), sh = gfx.sprite_height(sprite);
    // Corners keep their source size until the box is too small for two of them. With corner 44
    // and a height of 60 they shrink to 30, and the middle row, now of height 0, is skipped.
    const double k = std::min({corner, (x2 - x1) / 2, (y2 - y1) / 2});
    const double s = k / corner;
    const std::array<double, 3> src_x = {0, corner, sw - corner}, src_w = {corner, sw - 2 * corner, corner};
    const std::array<double, 3> src_y = {0, corner, sh - corner}, src_h = {corner, sh - 2 * corner, corner};
    const std::array<double, 3> dst_x = {x1, x1 + k, x2 - k}, dst_w = {k, x2 - x1 - 2 * k, k};
    const std::array<double, 3> dst_y = {y1, y1 + k, y2 - k}, dst_h = {k, y2 - y1 - 2 * k, k};
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            if (dst_w[col] <= 0 || dst_h[r] <= 0) continue;
            // Only the middle column stretches across and only the middle row stretches down;
            // corners use the same scale both ways.
            const double xs = col == 1 ? dst_w[col] / src_w[col] : s;
            const double ys = r == 1 ? dst_h[r] / src_h[r] : s;
            gfx.draw_sprite_part_ext(sprite, 0, src_x[col], src_y[r], src_w[col], src_h[r], dst_x[col], dst_y[r], xs, ys,
                                     gfx.colour(), alpha);
        }
    }
}

void draw_dialog_button_blue(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha) {
    draw_three_slice(gfx, dialog_sprite(gfx, asset_names::kDialogButtonBlue), x1, y1, x2, y2, kButtonBlueCap, alpha);
}

void draw_dialog_item_blue(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha) {
    draw_nine_slice(gfx, dialog_sprite(gfx, asset_names::kDialogItemBlue), x1, y1, x2, y2, kItemBlueCorner, alpha);
}

void draw_dialog_coin_box(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha) {
    draw_three_slice(gfx, dialog_sprite(gfx, asset_names::kDialogCoinBox), x1, y1, x2, y2, kCoinBoxCap, alpha);
}

} // namespace kl
