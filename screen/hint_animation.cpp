/*
 * Shows a hint as ghost cards or a stock shine, each an instance that runs itself. The play
 * functions clear any running hint before they create the next, so hints cannot pile up. In every
 * step a clock turns the step time into a share from 0 to 1, a curve shapes that share, and the
 * result sets place or alpha. An instance destroys itself when its clock is full or the pointer
 * goes down. Ghosts are instances of their own, held by handle and looked up again at each use.
 */
#include "screen/hint_animation.hpp"

#include <algorithm>

#include "core/counters.hpp"
#include "core/game.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/graphics.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"
#include "ui/hint_error_toast.hpp"

namespace kl {

namespace {

double lerp(double from, double to, double ratio) { return from + (to - from) * ratio; }

// Advances a clock by the step time, clamped to its limit, and gives its share of the limit.
double advance(Runtime& rt, std::int64_t& clock, std::int64_t limit) {
    // The clamp makes the share end at exactly 1, which the callers test to finish. With a limit
    // of 250000, a clock at 240000 and a step of 16000 stop at 250000 instead of passing it.
    clock = std::min(clock + ms_passed_since_last_step(rt), limit);
    return static_cast<double>(clock) / static_cast<double>(limit);
}

bool pointer_went_down(const Instance& self) { return self.engine().input().pointer_pressed(); }

} // namespace

// ---- Ghost cards -------------------------------------------------------------------------------------

void hint_animation_card::setup(const std::vector<int>& card_ids, const HintGhostPath& path) {
    m_path = path;
    m_cur_x = path.initial_x;
    m_cur_y = path.initial_y;
    m_cur_sep = path.initial_card_sep;
    for (int id : card_ids) {
        const Handle<Card> ghost = create_card(rt(), id, Orientation::up);
        // An id whose card cannot be made is left out, so the ghosts after it move up one place in
        // the stack.
        if (engine().get(ghost)) m_card_list.push_back(ghost);
    }
    place_ghosts();
}

void hint_animation_card::place_ghosts() {
    for (std::size_t i = 0; i < m_card_list.size(); ++i) {
        Card* ghost = engine().get(m_card_list[i]);
        // A ghost that is gone keeps its index, so the others stay in their places.
        if (!ghost) continue;
        const int index = static_cast<int>(i);
        // Each card lies one step further down and one depth lower: with a step of 40, the third
        // is 80 below the first at depth -252.
        set_card_position(*ghost, m_cur_x, m_cur_y + index * m_cur_sep, kHintAnimationDepth - index);
        ghost->image_alpha = m_cur_alpha;
    }
    if (Game* game = get_game(rt())) set_list_shadow(*game, m_card_list);
}

// Every place is worked out from the path's two ends, not from the last place, so uneven step
// times add up to no drift.
void hint_animation_card::step_glide() {
    const double t = advance(rt(), m_anim_time_movement, kHintGlideUs);
    const double m = engine().curves().value(kHintGhostCurve, "movement", t);
    m_cur_x = lerp(m_path.initial_x, m_path.final_x, m);
    m_cur_y = lerp(m_path.initial_y, m_path.final_y, m);
    m_cur_sep = lerp(m_path.initial_card_sep, m_path.final_card_sep, m);
    place_ghosts();
    // The fade takes over in the next step, since on_step picks its branch before this change.
    if (t >= 1) m_stage = Stage::fading;
}

void hint_animation_card::step_fade() {
    const double t = advance(rt(), m_anim_time_alpha, kHintFadeUs);
    // The curve gives the part already faded: a value of 0.25 leaves an alpha of 0.75.
    m_cur_alpha = lerp(1, 0, engine().curves().value(kHintGhostCurve, "alpha", t));
    for (Handle<Card> h : m_card_list)
        if (Card* ghost = engine().get(h)) ghost->image_alpha = m_cur_alpha;
    if (t >= 1) engine().destroy(handle<hint_animation_card>());
}

void hint_animation_card::on_step() {
    if (m_stage == Stage::moving) step_glide();
    else step_fade();
    // The fade may have destroyed the hint a moment ago in this same step; alive() keeps a press
    // from destroying it twice.
    if (alive() && pointer_went_down(*this)) engine().destroy(handle<hint_animation_card>());
}

// The ghosts would stay on the table if only the hint went, so every way of ending it must pass
// through here.
void hint_animation_card::on_destroy() {
    for (Handle<Card> h : m_card_list) engine().destroy(h);
    m_card_list.clear();
}

// ---- Stock shine -------------------------------------------------------------------------------------

void hint_animation_deck::on_create() { choose_shine_sprite(); }

// Changes the sprite only. The clock and alpha stay, so a re-skin does not restart the shine.
void hint_animation_deck::choose_shine_sprite() { m_hint_shine_sprite = get_hintshine_sprite(rt()); }

void hint_animation_deck::on_step() {
    const double t = advance(rt(), m_anim_time, kHintShineUs);
    m_alpha = engine().curves().value(kHintShineCurve, "shine", t);
    if (t >= 1 || pointer_went_down(*this)) engine().destroy(handle<hint_animation_deck>());
}

void hint_animation_deck::on_draw() {
    engine().gfx().draw_sprite_ext(m_hint_shine_sprite, 0, x, y, image_xscale, image_yscale, 0, c_white, m_alpha);
}

// ---- Functions ---------------------------------------------------------------------------------------

void terminate_hint_animation(Runtime& rt) {
    Engine& engine = rt.engine();
    engine.destroy_all<hint_animation_card>();
    engine.destroy_all<hint_animation_deck>();
    engine.destroy_all<hint_animation_error>();
}

void play_hint_animation_card(Runtime& rt, const std::vector<int>& card_ids, const HintGhostPath& path) {
    terminate_hint_animation(rt);
    const Handle<hint_animation_card> h =
        rt.engine().create<hint_animation_card>(path.initial_x, path.initial_y, kHintAnimationDepth);
    // The path and cards arrive after creation, so setup must run before the first step, which
    // would otherwise glide along an empty path.
    if (hint_animation_card* hint = rt.engine().get(h)) hint->setup(card_ids, path);
}

void play_hint_animation_deck(Runtime& rt) {
    terminate_hint_animation(rt);
    const Game* game = get_game(rt);
    // Without a game there is no stock to place the shine on; the old hint is gone by then all the
    // same.
    if (!game) return;
    rt.engine().create<hint_animation_deck>(game->deck_x, game->deck_y, kHintAnimationDepth);
}

void play_hint_animation_error(Runtime& rt) {
    terminate_hint_animation(rt);
    rt.engine().create<hint_animation_error>(0, 0, hint_animation_error::kDepth);
}

void reskin_hint_animation_deck(Runtime& rt) {
    rt.engine().for_each<hint_animation_deck>([](hint_animation_deck& shine) { shine.choose_shine_sprite(); });
}

} // namespace kl
