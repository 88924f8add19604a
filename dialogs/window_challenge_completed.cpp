/*
 * Runs the challenge-completed window on top of EndWindow: creation builds the shared layout
 * first, then adds six animated layers, a dimming rectangle and a display for the prizes.
 * EndWindow::on_step calls step_sequences and later place_sequences on each step, so timing and
 * depths are settled before positions. The window owns one PrizeSequence; stepping it yields the
 * gift's scale, height and depths and the dimming's alpha, while the display object only reads it
 * through a plain pointer and draws. When that step reports that the coin box was reached, the
 * coin in the shared results is made to shine.
 */
#include "dialogs/window_challenge_completed.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/feedback.hpp"
#include "engine/engine.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

using namespace asset_names;

// Compared with m_time, which adds up ms_passed_since_last_step, so it must stay in that unit.
constexpr double kSequenceStart = 250000;
constexpr double kRibbonOffsetX = 5;
constexpr double kMaxIconWidth = 230;
constexpr int kPrizeFont = 5;
// Offsets from the window's depth. A lower depth lies nearer the viewer, so the prizes at -120
// stand in front of the dimming, which is created at -100 + 1 = -99.
constexpr int kDimDepth = -100, kPrizeDepth = -120;

int sprite(Graphics& gfx, std::string_view name) { return gfx.sprite_index(std::string(name)); }

} // namespace

std::string challenge_completed_gift_sequence(int gift_number) {
    // An out-of-range number is not clamped to the nearest gift: 3 falls back to 0, not to 2.
    const int n = gift_number >= 0 && gift_number <= 2 ? gift_number : 0;
    return std::string(kSeqChallengeGift) + std::to_string(n);
}

void challengecompleted_anim_black_bg::on_draw() {
    if (image_alpha <= 0) return;
    engine().gfx().draw_rectangle(0, 0, engine().room_width(), engine().room_height(), c_black, image_alpha);
}

// Each prize is drawn back to front: text, icon, white overlay, shine overlay. The three sprites
// share one position, scale and angle, so the overlays stay on the icon while it moves and turns.
void prize_anim_challengecompleted::on_draw() {
    if (!prizes) return;
    Graphics& gfx = engine().gfx();
    const int coin = sprite(gfx, kDialogCoin), day = sprite(gfx, kDialogIconDay);
    const int white = sprite(gfx, kDialogCoinWhite), shine = sprite(gfx, kDialogCoinShine);
    for (int i = 0; i < kTotalPrizes; ++i) {
        const PrizeView& p = prizes->prize(i);
        gfx.set_font(kPrizeFont);
        gfx.set_halign(HAlign::left);
        gfx.set_valign(VAlign::middle);
        gfx.set_colour(c_white);
        gfx.set_alpha(p.text_alpha);
        if (p.text_alpha > 0)
            gfx.draw_text_transformed(origin_x + p.text_x, origin_y + p.text_y, p.text, p.text_scale, p.text_scale, 0);
        const int icon = p.is_coin ? coin : day;
        if (p.alpha > 0)
            gfx.draw_sprite_ext(icon, p.shine.draw_frame(gfx.sprite_frames(icon)), origin_x + p.x, origin_y + p.y, p.xscale,
                                p.yscale, p.angle, c_white, p.alpha);
        if (p.white_alpha > 0)
            gfx.draw_sprite_ext(white, 0, origin_x + p.x, origin_y + p.y, p.xscale, p.yscale, p.angle, c_white, p.white_alpha);
        if (p.shine_alpha > 0)
            gfx.draw_sprite_ext(shine, 0, origin_x + p.x, origin_y + p.y, p.xscale, p.yscale, p.angle, c_white, p.shine_alpha);
    }
    // The drawing alpha outlives this call, so the last prize's text alpha must not carry over
    // into whatever is drawn next.
    gfx.set_alpha(1);
}

void window_challenge_completed::on_create() {
    global_window::on_create();
    // Must be set before build, which passes it to the buttons and mirrors the layout by it.
    right_to_left = false;
    m_title_scale_max = 1.5;
    m_title_offset_max = 20;
    m_title_gap = 90;
    build(lan_dailychallengecompleted_title(get_language(rt())), false, -3);
    // lay_out, run inside build, has already written both text offsets, so these values take
    // effect only when set after it.
    coin_text_rel_x = -45;
    coin_text_rel_y = 2 * get_font_offset_y(font);
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    const double rw = e.room_width(), rh = e.room_height();
    auto make = [&](int d, const std::string& name) { return layer_sequence_create(e, depth + d, rw / 2, -rh / 2, name); };
    ribbon = make(-2, std::string(kSeqChallengeRibbon));
    gift = make(2, challenge_completed_gift_sequence(gift_number));
    king = make(4, std::string(kSeqChallengeKing));
    left_hand = make(3, std::string(kSeqChallengeHandLeft));
    right_hand = make(1, std::string(kSeqChallengeHandRight));
    big_shine = make(7, std::string(kSeqChallengeShine));
    // Needs height and ribbon_y from build and the six layers in place, and must run before
    // view_scale is read for the prize layout below.
    fit_with_art({ribbon, gift, king, left_hand, right_hand, big_shine});
    // The dimming lies just behind the window's buttons, which stand at the same depth.
    black_bg = e.create<challengecompleted_anim_black_bg>(0, 0, depth + kDimDepth + 1);
    PrizeLayout layout;
    const int coin = sprite(gfx, kDialogCoin), day = sprite(gfx, kDialogIconDay);
    for (int i = 0; i < kTotalPrizes; ++i) {
        const int icon = i == 1 ? day : coin;
        const double side = gfx.sprite_exists(icon) ? std::max(gfx.sprite_width(icon), gfx.sprite_height(icon)) : kMaxIconWidth;
        // The longer side is scaled to 230: a 115 by 100 icon gets 230 / 115 = 2. A missing sprite
        // counts as 230 wide and so gets 1.
        layout.largest_scale[i] = kMaxIconWidth / side;
    }
    gfx.set_font(title_font);
    double widest = 0;
    // The widest of the three texts sets one common line width, so the prizes line up. With a
    // widest text of 300 the line is 230 + 20 + 300 = 550.
    for (const char* t : {"+500", "+1 Day", "+2000"}) widest = std::max(widest, PrizeSequence::kTextScale * gfx.string_width(t));
    layout.line_width = kMaxIconWidth + 20 + widest;
    layout.coin_box_icon_x = coin_rel_x;
    layout.coin_box_y = section_coin_rel_y_end;
    layout.gift_offset_y = ribbon_y;
    layout.room_height = rh / view_scale; // in the window's own units, as it is drawn shrunk in a small room
    m_prizes = std::make_unique<PrizeSequence>(layout);
    auto* display = e.get(prize_anim_object = e.create<prize_anim_challengecompleted>(0, 0, depth + kPrizeDepth));
    // A borrowed pointer: the window keeps ownership of the sequence and destroys the display in
    // its own on_destroy.
    display->prizes = m_prizes.get();
    take_part(*display);
}

void window_challenge_completed::step_sequences() {
    Engine& e = engine();
    // m_started lets this block run once; a second run would replay the layers from
    // start_sequence.
    if (!m_started && m_time >= kSequenceStart) {
        m_started = true;
        start_sequence(ribbon, kRibbonOffsetX);
        start_sequence(king, 0);
        start_sequence(left_hand, 0);
        start_sequence(right_hand, 0);
        start_sequence(big_shine, kRibbonOffsetX);
        // The gift is started here only while its frame is still below the limit; past it, the
        // gift keeps its current state.
        if (SequenceLayer* g = e.get(gift); g && g->head() < kGiftStartBeforeFrame) start_sequence(gift, kRibbonOffsetX);
    }
    SequenceLayer* g = e.get(gift);
    const double head = g ? g->head() : 0;
    Graphics& gfx = e.gfx();
    const bool reached_box = m_prizes->step(static_cast<double>(ms_passed_since_last_step), head, e.curves(), rt().random(),
                                            gfx.sprite_frames(sprite(gfx, kDialogCoin)),
                                            gfx.sprite_frames(sprite(gfx, kDialogIconDay)));
    if (reached_box) m_reveal->shine_coin_now(rt().random());
    // Until the prize stages move the gift, its scale is left alone, so a gift that has not
    // started keeps the scale that place_sequence checks.
    if (g && m_prizes->gift_moved()) g->set_scale(m_prizes->gift_scale(), m_prizes->gift_scale());
    const GiftDepths& d = m_prizes->depths();
    if (g) g->depth = depth + d.gift;
    if (SequenceLayer* l = e.get(left_hand)) l->depth = depth + d.left_hand;
    if (SequenceLayer* r = e.get(right_hand)) r->depth = depth + d.right_hand;
    if (auto* dim = e.get(black_bg)) dim->image_alpha = m_prizes->dim_alpha();
}

// All six follow the window from their start: the king's hands stay on the king, and the gift stands
// where the prize stages lift it.
void window_challenge_completed::place_sequences() {
    for (auto h : {ribbon, big_shine}) place_sequence(h, kRibbonOffsetX, ribbon_y);
    for (auto h : {king, left_hand, right_hand}) place_sequence(h, 0, ribbon_y);
    place_sequence(gift, kRibbonOffsetX, m_prizes->gift_moved() ? m_prizes->gift_y() : ribbon_y);
    if (auto* display = engine().get(prize_anim_object)) {
        // Prize positions are relative to the window, so the display needs the window's current
        // position to follow its slide.
        display->origin_x = x;
        display->origin_y = y;
    }
}

void window_challenge_completed::on_destroy() {
    EndWindow::on_destroy();
    Engine& e = engine();
    for (auto h : {ribbon, gift, king, left_hand, right_hand, big_shine}) e.destroy(h);
    e.destroy(prize_anim_object);
    e.destroy(black_bg);
}

void create_challenge_completed_window(Runtime& rt) {
    // The sound depends on the window really opening; a refused opening stays silent.
    if (open_window<window_challenge_completed>(rt, WindowSlide::rise_below_centre)) aud_play_game_win(rt);
}

void close_challenge_completed_window(Runtime& rt) {
    Engine& e = rt.engine();
    window_challenge_completed* w = e.first<window_challenge_completed>();
    // With no such window open this does nothing, so the shared buttons can call it from either
    // kind of end window.
    if (!w) return;
    close_window_once(rt, w->handle<global_window>(), WindowSlide::close_downward);
}

} // namespace kl
