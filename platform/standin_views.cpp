/*
 * Draws views over the whole room and keeps the touches meant for them away from the game. An open
 * view posts an event to itself; when it arrives, the view copies the pointer and the back key and
 * leaves the game an idle input. The view's step then acts on that copy, clears it and posts the
 * next event, so the chain lasts as long as the view. The video reports its progress through a
 * callback, while the service view only lists rows until it is dismissed.
 */
#include "platform/standin_views.hpp"

#include <algorithm>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/advert_sdk.hpp"

namespace kl {

namespace {

constexpr std::string_view kTouchEvent = "standin_touch";
constexpr int kTitleFont = 8;
constexpr int kBodyFont = 4;
constexpr int kNumberFont = 14;
constexpr Colour kGold = make_colour_rgb(247, 197, 49);
constexpr Colour kPanel = make_colour_rgb(32, 36, 48);
constexpr Colour kPanelRow = make_colour_rgb(44, 50, 66);
constexpr Colour kMuted = make_colour_rgb(170, 178, 196);

// Sets the whole text state at once, so no text depends on what was drawn before it.
void text(Graphics& g, int font, HAlign h, VAlign v, Colour c, double alpha) {
    g.set_font(font);
    g.set_halign(h);
    g.set_valign(v);
    g.set_colour(c);
    g.set_alpha(alpha);
}

// A sprite by name, stretched to cover the box with its proportions kept and centred on it.
void draw_cover(Graphics& g, int sprite, double x1, double y1, double x2, double y2) {
    if (sprite < 0) return;
    const double sw = g.sprite_width(sprite), sh = g.sprite_height(sprite);
    if (sw <= 0 || sh <= 0) return;
    // The larger ratio fills the box and lets the other side run over: a 500 by 500 sprite in a
    // box of 1000 by 2000 gets scale 4, is drawn 2000 by 2000 and starts at x -500.
    const double s = std::max((x2 - x1) / sw, (y2 - y1) / sh);
    g.draw_sprite_stretched_ext(sprite, 0, (x1 + x2 - sw * s) / 2, (y1 + y2 - sh * s) / 2, sw * s, sh * s, c_white, 1);
}

} // namespace

// ---- Touch capture ---------------------------------------------------------------------------------

void standin_overlay::on_create() {
    persistent = true;
    depth = kDepth;
    // A pointer that is already down when the view opens must not count as a new press on it.
    m_held_before = engine().input().pointer_held();
    ask_for_touch();
}

void standin_overlay::on_step() {
    step_view();
    // These hold for one step only. Left set, a single tap would act again in a step that no event
    // came before.
    touch_pressed = touch_released = back_pressed = false;
    // step_view may have destroyed the view, and then the chain of events has to end.
    if (alive()) ask_for_touch();
}

// Asks for this step's touch to reach this view alone: the event arrives before any step of the next frame.
void standin_overlay::ask_for_touch() { engine().post_async(AsyncEvent{std::string(kTouchEvent), {}, id()}); }

// Takes the pointer and the keys of the step, then leaves the game's instances an idle pointer (two idle
// frames: the first would read as a release) and no key.
void standin_overlay::on_async(const AsyncEvent& event) {
    // Service answers reach every instance, this one too, and must not blank the input.
    if (event.type != kTouchEvent) return;
    Input& input = engine().input();
    touch_held = input.pointer_held();
    // Compared with the view's own memory, because the idle frames below make the input forget
    // that the pointer is down. Held, held, up gives a press in the first frame and a release in
    // the third.
    touch_pressed = touch_held && !m_held_before;
    touch_released = !touch_held && m_held_before;
    m_held_before = touch_held;
    touch_x = input.pointer_x();
    touch_y = input.pointer_y();
    back_pressed = input.key_pressed(kKeyBack);
    InputFrame idle;
    idle.pointer_x = touch_x;
    idle.pointer_y = touch_y;
    // Has to come after the copies above, since it overwrites what they read.
    input.update(idle);
    input.update(idle);
}

// ---- The rewarded video ------------------------------------------------------------------------------

double standin_rewarded_video::close_x() const { return engine().room_width() - 110; }
double standin_rewarded_video::close_y() const { return 130; }

void standin_rewarded_video::tell(std::string_view type) {
    // The callback may be unset; the video then plays without reporting.
    if (answer) answer(type);
}

// Closing early sends closed without watched, so closed alone does not mean that the reward was
// earned.
void standin_rewarded_video::close() {
    stage = VideoStage::closed;
    tell(advert_answer::closed);
    engine().destroy(id());
}

void standin_rewarded_video::step_view() {
    // Told in the first step and not on creation, so a callback set right after creating the view
    // still hears it.
    if (!m_opened) {
        m_opened = true;
        tell(advert_answer::opened);
    }
    time = std::min(time + engine().delta_us(), kLengthUs);
    // Changing the stage makes watched go out once. As this runs before the close check, a tap in
    // the very step that completes the time still earns the reward.
    if (stage == VideoStage::playing && time >= kLengthUs) {
        stage = VideoStage::rewarded;
        tell(advert_answer::watched);
    }
    // Only the place of the release counts, so a touch may start elsewhere and slide onto the
    // cross.
    const bool on_close = std::hypot(touch_x - close_x(), touch_y - close_y()) < kCloseRadius;
    if ((touch_released && on_close) || back_pressed) close();
}

void standin_rewarded_video::on_draw() {
    Graphics& g = engine().gfx();
    const double w = engine().room_width(), h = engine().room_height();
    const double t = static_cast<double>(time) / 1e6;
    const double cx = w / 2, cy = h * 0.45;
    g.draw_rectangle(0, 0, w, h, c_black, 1);
    draw_cover(g, g.sprite_index(std::string(asset_names::kVideoScene)), 0, 0, w, h);
    const int rays = g.sprite_index(std::string(asset_names::kVideoRays));
    if (rays >= 0) g.draw_sprite_ext(rays, 0, cx, cy, 2.2, 2.2, t * 18, c_white, 0.55);
    // The coin turns about its upright axis and bobs.
    const int coin = g.sprite_index(std::string(asset_names::kVideoCoin));
    const double turn = std::cos(t * 2.4);
    const double bob = std::sin(t * 3.1) * 30;
    if (coin >= 0) {
        // The width follows the cosine, without its sign, to look like a turn. The floor of 0.08
        // keeps a thin edge visible when the coin stands sideways, where the width would be 0.
        const double scale = 1.1;
        g.draw_sprite_ext(coin, 0, cx, cy + bob, scale * std::max(0.08, std::abs(turn)), scale, 0, c_white, 1);
    }
    text(g, kTitleFont, HAlign::center, VAlign::middle, c_white, 1);
    g.draw_text_transformed(cx, h * 0.68, "Free Coins Await!", 1.5, 1.5, 0);
    text(g, kBodyFont, HAlign::center, VAlign::middle, kMuted, 1);
    g.draw_text_transformed(cx, h * 0.68 + 90, "A stand-in video of the desktop build", 1.1, 1.1, 0);

    // Top: what the video is, and the reward's countdown.
    g.draw_roundrect(40, 80, 520, 180, 50, c_black, 0.45);
    text(g, kTitleFont, HAlign::left, VAlign::middle, c_white, 1);
    // Rounded up, so it starts at 5 and shows 1 during the last second: at 4.2 s, 0.8 becomes 1.
    // The 5 is separate from kLengthUs, so a new length means changing both.
    const std::string status = stage == VideoStage::playing
                                   ? "Reward in " + std::to_string(static_cast<int>(std::ceil(5 - t)))
                                   : "Reward earned";
    g.draw_text_transformed(80, 130, status, 1.0, 1.0, 0);
    const int cross = g.sprite_index(std::string(asset_names::kVideoClose));
    // Drawn at the point the touch check measures from; the circle used without a sprite also has
    // the radius of that check.
    if (cross >= 0) g.draw_sprite(cross, 0, close_x(), close_y());
    else g.draw_circle(close_x(), close_y(), kCloseRadius, c_black, 0.5);

    // Bottom: the progress bar.
    const double bx1 = 80, bx2 = w - 80, by = h - 120;
    g.draw_roundrect(bx1, by - 12, bx2, by + 12, 12, c_white, 0.25);
    const double fill = std::clamp(static_cast<double>(time) / kLengthUs, 0.0, 1.0);
    // The bar is 24 high with corners of 12, so a shorter fill is widened to 24 to keep its round
    // ends. At 0 nothing is drawn.
    if (fill > 0) g.draw_roundrect(bx1, by - 12, bx1 + std::max(24.0, (bx2 - bx1) * fill), by + 12, 12, kGold, 1);
    g.set_alpha(1);
}

// ---- The service's plain view -----------------------------------------------------------------------

void standin_service_view::step_view() {
    if (touch_released || back_pressed) engine().destroy(id());
}

void standin_service_view::on_draw() {
    Graphics& g = engine().gfx();
    const double w = engine().room_width(), h = engine().room_height();
    g.draw_rectangle(0, 0, w, h, c_black, 0.7);
    const double row_h = 96, pad = 60;
    const double panel_w = std::min(w - 120, 1100.0);
    // Head, rows and foot; an empty list takes one row for its message. Three rows give 220 + 288
    // + 140 = 648.
    const double panel_h = 220 + std::max<double>(1, static_cast<double>(rows.size())) * row_h + 140;
    // Centred, but never higher than 60, so the title of a long list stays in the room and the
    // panel grows downwards.
    const double x1 = (w - panel_w) / 2, y1 = std::max(60.0, (h - panel_h) / 2);
    g.draw_roundrect(x1, y1, x1 + panel_w, y1 + panel_h, 36, kPanel, 1);
    text(g, kTitleFont, HAlign::left, VAlign::middle, c_white, 1);
    g.draw_text_transformed(x1 + pad, y1 + 100, title, 1.3, 1.3, 0);
    double y = y1 + 200;
    if (rows.empty()) {
        text(g, kBodyFont, HAlign::left, VAlign::middle, kMuted, 1);
        g.draw_text_transformed(x1 + pad, y + row_h / 2, "Nothing here yet", 1.2, 1.2, 0);
    }
    for (std::size_t i = 0; i < rows.size(); ++i, y += row_h) {
        if (i % 2 == 0) g.draw_roundrect(x1 + 30, y + 6, x1 + panel_w - 30, y + row_h - 6, 18, kPanelRow, 1);
        // Set again for each row, because the number at the right changes font, side and colour.
        text(g, kBodyFont, HAlign::left, VAlign::middle, c_white, 1);
        g.draw_text_transformed(x1 + pad, y + row_h / 2, rows[i].first, 1.1, 1.1, 0);
        text(g, kNumberFont, HAlign::right, VAlign::middle, kGold, 1);
        g.draw_text_transformed(x1 + panel_w - pad, y + row_h / 2, rows[i].second, 0.9, 0.9, 0);
    }
    text(g, kBodyFont, HAlign::center, VAlign::middle, kMuted, 1);
    g.draw_text_transformed(w / 2, y1 + panel_h - 70, "Tap anywhere to close", 1.0, 1.0, 0);
    g.set_alpha(1);
}

void open_standin_service_view(Runtime& rt, std::string title, std::vector<std::pair<std::string, std::string>> rows) {
    Engine& engine = rt.engine();
    // Removes an earlier service view first, so a second request replaces the list instead of
    // stacking another on it.
    engine.destroy_all<standin_service_view>();
    auto* view = engine.get(engine.create<standin_service_view>(0, 0, standin_overlay::kDepth));
    view->title = std::move(title);
    view->rows = std::move(rows);
}

// Asks for the base type, so one question covers the video and the service view.
bool is_standin_view_open(Runtime& rt) { return rt.engine().any<standin_overlay>(); }

} // namespace kl
