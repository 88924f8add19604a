#include "screen/ending_animation.hpp"

#include <algorithm>
#include <cmath>

#include "core/counters.hpp"
#include "core/feedback.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "dialogs/window_end_game.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

// Gravity and base x speed in pixels per step, by orientation.
constexpr double kPortraitYAcc = 4;
constexpr double kLandscapeYAcc = 2;
constexpr double kPortraitXSpeed = 8;
constexpr double kLandscapeXSpeed = 10;
// The bounce keeps 0.875 of the speed at the lowest portrait speed, 0.075 less per 4 pixels faster.
constexpr double kBounceLowestSpeed = 6;
constexpr double kBounceSpeedRange = 4;
constexpr double kBounceBase = 0.8;
constexpr double kBounceSpan = 0.075;

double bounce_ratio(double speed) {
    return kBounceBase + (1 - (std::abs(speed) - kBounceLowestSpeed) / kBounceSpeedRange) * kBounceSpan;
}

// The suit of a foundation's bottom card; diamonds when it is empty or its card is gone.
int bottom_suit(const Game* game, int foundation) {
    if (!game) return 0;
    const CardList& pile = game->foundation_list[static_cast<std::size_t>(foundation)];
    if (pile.empty()) return 0;
    const Card* card = game->engine().get(pile.front());
    return card ? static_cast<int>(card->card_suit) : 0;
}

void create_ending_animation(Engine& engine, EndingAnimation animation) {
    switch (animation) {
    case EndingAnimation::king_waterfall: engine.create<kln_anim_king_waterfall>(0, 0, kWaterfallDepth); break;
    }
}

} // namespace

// ---- Delayers -------------------------------------------------------------------------------------

void delayer_generic::on_step() {
    m_perform_action = false;
    m_time += ms_passed_since_last_step(rt());
    if (m_time >= m_delay) m_perform_action = true;
}

EndingAnimation get_ending_animation_object(int) { return EndingAnimation::king_waterfall; }

void kln_ending_animation_delayer::on_step() {
    delayer_generic::on_step();
    if (!perform_action()) return;
    create_ending_animation(engine(), m_animation_object);
    engine().destroy(id());
}

// ---- Ending animations ----------------------------------------------------------------------------

// The waterfall keeps this 5 s: a player who does not tap sees the results 5 s after it began, not after
// the last of its 52 cards has gone, which would be some 13 s later.
void kln_ending_anim_generic::on_step() {
    m_cur_time = std::clamp<std::int64_t>(m_cur_time + ms_passed_since_last_step(rt()), 0, m_total_time);
    if (m_cur_time >= m_total_time || engine().input().pointer_pressed()) create_end_game_window(rt());
}

void kln_anim_king_waterfall::on_create() {
    depth = kWaterfallDepth;
    Runtime& r = rt();
    const bool portrait = is_screen_orientation_portrait(r);
    m_y_acc = portrait ? kPortraitYAcc : kLandscapeYAcc;
    double base_x_speed = portrait ? kPortraitXSpeed : kLandscapeXSpeed;
    if (is_player_left_handed(r)) base_x_speed = -base_x_speed;

    Graphics& gfx = engine().gfx();
    m_card_sprite = get_deck_sprite(r);
    m_card_sprite_width = gfx.sprite_width(m_card_sprite);
    m_card_sprite_height = gfx.sprite_height(m_card_sprite);
    set_up_cards(get_game(r), base_x_speed);
    aud_play_card_pick_up(r);
}

// Card i starts on foundation 3 - (i mod 4) and shows that pile's card numbered 13 - floor(i / 4): the
// kings of foundations 3, 2, 1 and 0 first, the aces last. The first four keep the base speed and way.
void kln_anim_king_waterfall::set_up_cards(const Game* game, double base_x_speed) {
    std::array<int, 4> suits{};
    for (int f = 0; f < 4; ++f) suits[static_cast<std::size_t>(f)] = bottom_suit(game, f);
    Random& random = rt().random();
    const double base = std::abs(base_x_speed);
    for (int i = 0; i < kWaterfallCardCount; ++i) {
        const int foundation = 3 - i % 4;
        WaterfallCard& card = m_cards[static_cast<std::size_t>(i)];
        const double start_x = game ? game->foundation_x[static_cast<std::size_t>(foundation)] : 0;
        card.points.assign(1, TrailPoint{start_x, game ? game->deck_y : 0});
        double speed = base_x_speed;
        if (i >= 4) {
            speed = base - kXSpeedSpread + random.real(2 * kXSpeedSpread);
            if (base_x_speed < 0) speed = -speed;
            if (random.real(1) > kScreenSideDropProbability) speed = -speed;
        }
        card.x_speed = speed;
        card.y_speed = kStartYSpeed;
        card.y_bounce_ratio = bounce_ratio(speed);
        const int suit = suits[static_cast<std::size_t>(foundation)];
        card.card_sprite_index = kCardsPerSuit * (suit + 1) - 1 - i / 4;
    }
}

void kln_anim_king_waterfall::on_step() {
    kln_ending_anim_generic::on_step();
    release_next_card();
    move_cards();
}

// One card every time_limit + 2 steps; the pace quickens after every fourth release, down to a floor.
void kln_anim_king_waterfall::release_next_card() {
    if (m_end_index >= kWaterfallCardCount - 1) return;
    if (m_time <= m_time_limit) {
        ++m_time;
        return;
    }
    m_time = 0;
    if (++m_suit_turn == kSuitTurns) {
        m_suit_turn = 0;
        m_time_limit = std::max(static_cast<int>(std::floor(kTimeLimitFactor * m_time_limit)), kLeastTimeLimit);
    }
    ++m_end_index;
    aud_play_card_pick_up(rt());
}

void kln_anim_king_waterfall::move_cards() {
    for (int i = m_start_index; i <= m_end_index; ++i) move_card(i);
}

// A card wholly off the side stays where it was; the first moving card passing off moves the start on.
void kln_anim_king_waterfall::move_card(int i) {
    WaterfallCard& card = m_cards[static_cast<std::size_t>(i)];
    const TrailPoint last = card.points.back();
    const double half_room = engine().room_width() / 2;
    const double next_x = last.x + card.x_speed;
    if (std::abs(next_x - half_room) >= half_room + m_card_sprite_width / 2) {
        if (i == m_start_index) ++m_start_index;
        return;
    }
    card.y_speed += m_y_acc;
    double next_y = last.y + card.y_speed;
    const double bottom = engine().room_height() - m_card_sprite_height / 2;
    if (next_y > bottom) {
        next_y = bottom;
        card.y_speed = -card.y_speed * card.y_bounce_ratio;
    }
    card.points.push_back(TrailPoint{next_x, next_y});
}

void kln_anim_king_waterfall::draw_card_at(const WaterfallCard& card, const TrailPoint& at) {
    engine().gfx().draw_sprite(m_card_sprite, card.card_sprite_index, at.x, at.y);
}

// The surface is never cleared: each frame adds the moving cards' newest pictures to their trails.
void kln_anim_king_waterfall::on_draw() {
    Graphics& gfx = engine().gfx();
    if (!gfx.surface_exists(m_surf)) {
        rebuild_trails();
    } else if (gfx.surface_set_target(m_surf)) {
        for (int i = m_start_index; i <= m_end_index; ++i) {
            const WaterfallCard& card = m_cards[static_cast<std::size_t>(i)];
            draw_card_at(card, card.points.back());
        }
        gfx.surface_reset_target();
    }
    if (gfx.surface_exists(m_surf)) gfx.draw_surface(m_surf, 0, 0);
}

// A new surface (the first frame, or the old one was lost) gets every released card's whole trail.
void kln_anim_king_waterfall::rebuild_trails() {
    Graphics& gfx = engine().gfx();
    m_surf = gfx.surface_create(static_cast<int>(engine().room_width()), static_cast<int>(engine().room_height()));
    if (!gfx.surface_set_target(m_surf)) return;
    gfx.draw_clear_alpha(c_black, 0);
    for (int i = 0; i <= m_end_index; ++i) {
        const WaterfallCard& card = m_cards[static_cast<std::size_t>(i)];
        for (const TrailPoint& at : card.points) draw_card_at(card, at);
    }
    gfx.surface_reset_target();
}

void kln_anim_king_waterfall::on_destroy() {
    for (WaterfallCard& card : m_cards) card.points = {};
    if (engine().gfx().surface_exists(m_surf)) engine().gfx().surface_free(m_surf);
    m_surf = -1;
}

// ---- Starting and asking --------------------------------------------------------------------------

// A second start while an ending runs (the delayer or the waterfall) starts nothing: two waterfalls
// would draw over each other.
void start_ending_animation(Runtime& rt) {
    if (is_ending_animation_playing(rt)) return;
    Engine& engine = rt.engine();
    const Handle<kln_ending_animation_delayer> h = engine.create<kln_ending_animation_delayer>(0, 0, 0);
    if (auto* delayer = engine.get(h)) {
        delayer->set_delay(get_setting_animation_speed(rt) + kEndingDelayExtraUs);
        const double code = get_setting_value(rt, SettingKey::KLONDIKE_ENDING_ANIMATION).as_real();
        delayer->set_animation_object(get_ending_animation_object(static_cast<int>(code)));
    }
    rt.log("Started ending animation");
}

bool is_ending_animation_playing(Runtime& rt) {
    return rt.engine().any<kln_ending_animation_delayer>() || rt.engine().any<kln_anim_king_waterfall>();
}

} // namespace kl
