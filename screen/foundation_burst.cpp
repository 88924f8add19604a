/*
 * Builds and starts the ring of suit symbols that bursts from a card on its foundation.
 * start_pending_foundation_burst checks the flag and the pile, then play_ace_animation creates the
 * burst and hands it suit, art and scale. Creation fixes a start ring and an end ring of points
 * and clears the flag; each step blends between the two rings, and on_draw adds the burst's own x
 * and y. The flag is kept in the Runtime's state, apart from the bursts themselves.
 */
#include "screen/foundation_burst.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "themes/theme_catalogue.hpp"

namespace kl {

namespace {

// The per-launch flag: the last move went to a foundation and its slide has not burst yet.
struct FoundationBurstState {
    bool show_ace_animation = false;
};

struct DeckSymbolWidth {
    std::string_view deck_id;
    double width;
};
inline constexpr std::array<DeckSymbolWidth, 5> kDeckSymbolWidths = {{
    {"neon", 62}, {"sunflower", 54}, {"roses", 54}, {"retrowave", 52}, {"notebook", 52},
}};
inline constexpr double kDefaultSymbolWidth = 50;
// Over resting cards, under raised ones: the game's click depth.
inline constexpr int kFallbackBurstDepth = -100;

constexpr int kHorSteps = card_animation_ace::kSymbolsPerSideHor - 1;
constexpr int kVerSteps = card_animation_ace::kSymbolsPerSideVer - 1;

double lerp(double from, double to, double ratio) { return from + (to - from) * ratio; }

} // namespace

// Each side leaves out its first corner, which belongs to the side before it, so 3 + 5 + 3 + 5
// points fill the 16 slots exactly. For w 90 and h 100 the steps are 30 and 20: the first point is
// (-15, -50), the third the corner (45, -50) and the last the corner (-45, -50).
card_animation_ace::Points burst_rectangle_points(double w, double h) {
    const double left = -w / 2, top = -h / 2, right = w / 2, bottom = h / 2;
    const double step_x = w / kHorSteps, step_y = h / kVerSteps;
    card_animation_ace::Points points{};
    int k = 0;
    for (int i = 1; i <= kHorSteps; ++i) points[k++] = {left + step_x * i, top};
    for (int i = 1; i <= kVerSteps; ++i) points[k++] = {right, top + step_y * i};
    for (int i = 1; i <= kHorSteps; ++i) points[k++] = {right - step_x * i, bottom};
    for (int i = 1; i <= kVerSteps; ++i) points[k++] = {left, bottom - step_y * i};
    return points;
}

double get_ace_animation_target_width(std::string_view deck_id) {
    for (const DeckSymbolWidth& entry : kDeckSymbolWidths)
        if (entry.deck_id == deck_id) return entry.width;
    return kDefaultSymbolWidth;
}

// ---- The burst --------------------------------------------------------------------------------------

void card_animation_ace::on_create() {
    card_animation::on_create();
    set_anim_time_lim(kFoundationBurstDurationUs);
    // Lowered at creation, so another slide that ends after the same move finds nothing left to
    // start.
    set_ace_animation_flag(rt(), false);

    m_symbol_sprite = get_ace_animation_symbol_sprite(rt());
    const Graphics& gfx = engine().gfx();
    const double sw = gfx.sprite_width(m_symbol_sprite), sh = gfx.sprite_height(m_symbol_sprite);
    const Game* game = get_game(rt());
    const double cw = game ? game->card_w : 0, ch = game ? game->card_h : 0;
    m_initial = burst_rectangle_points(cw - 2 * kStartInset, ch - 2 * kStartInset);
    // With a card 100 wide and a symbol 40 wide, the end ring is 100 + 40 + 24 = 164 wide and the
    // start ring 100 - 10 = 90. The symbol counts at its unscaled size.
    m_final = burst_rectangle_points(cw + sw + 2 * kEndOutset, ch + sh + 2 * kEndOutset);
    m_current = m_initial;
}

void card_animation_ace::setup(int suit, int symbol_sprite, int symbol_index, double symbol_scale_start) {
    m_card_suit = suit;
    set_symbol_art(symbol_sprite, symbol_index);
    m_symbol_scale_start = symbol_scale_start;
    m_symbol_scale_end = kEndScaleShare * symbol_scale_start;
    m_symbol_scale = symbol_scale_start;
}

// Leaves both rings alone: they keep the size worked out from the sprite found at creation.
void card_animation_ace::set_symbol_art(int symbol_sprite, int symbol_index) {
    m_symbol_sprite = symbol_sprite;
    m_symbol_index = symbol_index;
}

// Works from the fixed start and end values, not from the last step's, so uneven step times add no
// drift. At ratio 0.5 a start scale of 1.25, which ends at 0.25, gives 0.75 with alpha 0.5.
void card_animation_ace::step_kind(Game&) {
    const double ratio = anim_ratio();
    for (int k = 0; k < kTotalSymbols; ++k)
        m_current[k] = {lerp(m_initial[k].x, m_final[k].x, ratio), lerp(m_initial[k].y, m_final[k].y, ratio)};
    m_alpha = 1 - ratio;
    m_symbol_scale = lerp(m_symbol_scale_start, m_symbol_scale_end, ratio);
}

// Moves the symbols only; alpha and scale keep what the last step gave them.
void card_animation_ace::set_end_state(Game&) { m_current = m_final; }

void card_animation_ace::on_draw() {
    Graphics& gfx = engine().gfx();
    for (const Point& p : m_current)
        gfx.draw_sprite_ext(m_symbol_sprite, m_symbol_index, x + p.x, y + p.y, m_symbol_scale, m_symbol_scale, 0,
                            c_white, m_alpha);
}

// ---- Flag and start -----------------------------------------------------------------------------------

void set_ace_animation_flag(Runtime& rt, bool show) { rt.state<FoundationBurstState>().show_ace_animation = show; }
bool get_ace_animation_flag(Runtime& rt) { return rt.state<FoundationBurstState>().show_ace_animation; }

Handle<card_animation_ace> play_ace_animation(Runtime& rt, double x, double y, int suit) {
    Engine& engine = rt.engine();
    const Game* game = get_game(rt);
    const int depth = game ? game->click_depth : kFallbackBurstDepth;
    const Handle<card_animation_ace> h = engine.create<card_animation_ace>(x, y, depth);
    card_animation_ace* burst = engine.get(h);
    if (!burst) return h;
    const int sprite = get_ace_animation_symbol_sprite(rt);
    const double sprite_w = engine.gfx().sprite_width(sprite);
    const double target_w = get_ace_animation_target_width(get_current_deck_id(rt));
    // Enlarges a narrow sprite but does not shrink a wide one: for a target of 50, a sprite 40
    // wide starts at 1.25 and one 80 wide at 1. A width of 0 skips the division and gives 1.
    const double scale_start = sprite_w > 0 ? std::max(target_w / sprite_w, 1.0) : 1.0;
    burst->setup(suit, sprite, get_ace_animation_symbol_index(suit), scale_start);
    return h;
}

void start_pending_foundation_burst(Game& game, ListCode list) {
    const std::optional<int> pile = foundation_index(list);
    // Leaving early here does not lower the flag, so a slide of some other list that ends first
    // does not use up the burst.
    if (!pile || !get_ace_animation_flag(game.rt())) return;
    const CardList& cards = game.foundation_list[*pile];
    const Card* top = cards.empty() ? nullptr : game.engine().get(cards.back());
    if (!top) return;
    play_ace_animation(game.rt(), top->x, top->y, static_cast<int>(top->card_suit));
}

void reskin_foundation_bursts(Runtime& rt) {
    const int sprite = get_ace_animation_symbol_sprite(rt);
    rt.engine().for_each<card_animation_ace>([&](card_animation_ace& burst) {
        burst.set_symbol_art(sprite, get_ace_animation_symbol_index(burst.card_suit()));
    });
}

} // namespace kl
