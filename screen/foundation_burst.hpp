#pragma once
// The foundation burst: when a card is played to a foundation, sixteen small suit symbols fly out of it,
// from just inside the card's edge to past it, fading and shrinking within 0.6 s. A move to a foundation
// raises a per-launch flag; the foundation slide that then ends by itself starts the burst, which clears
// the flag. The burst is a card animation of its own kind: no stop function touches it and it never counts
// as a playing card animation, so undo, redo and card input do not wait for it.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/board.hpp"
#include "screen/card_animation.hpp"

namespace kl {

class Game;
class Runtime;

inline constexpr std::int64_t kFoundationBurstDurationUs = 600000;

class card_animation_ace : public card_animation {
public:
    static constexpr int kSymbolsPerSideVer = 6;
    static constexpr int kSymbolsPerSideHor = 4;
    // Corners are shared by two sides.
    static constexpr int kTotalSymbols = 2 * ((kSymbolsPerSideVer - 1) + (kSymbolsPerSideHor - 1));
    // The start rectangle lies this far inside the card's edge, the end one this far plus half a symbol
    // outside it.
    static constexpr double kStartInset = 5;
    static constexpr double kEndOutset = 12;
    static constexpr double kEndScaleShare = 0.2;

    struct Point {
        double x = 0, y = 0;
    };
    using Points = std::array<Point, kTotalSymbols>;

    void on_create() override;
    void on_draw() override;
    void set_end_state(Game& game) override;

    // What play_ace_animation sets once the burst exists; symbol_scale_end becomes a fifth of the start.
    void setup(int suit, int symbol_sprite, int symbol_index, double symbol_scale_start);
    // The theme re-skin: new symbol art for the same suit; the scales stay.
    void set_symbol_art(int symbol_sprite, int symbol_index);

    int card_suit() const { return m_card_suit; }
    int symbol_sprite() const { return m_symbol_sprite; }
    int symbol_index() const { return m_symbol_index; }
    double alpha() const { return m_alpha; }
    double symbol_scale() const { return m_symbol_scale; }
    double symbol_scale_start() const { return m_symbol_scale_start; }
    double symbol_scale_end() const { return m_symbol_scale_end; }
    // Relative to the burst's x and y, the card's centre.
    const Points& initial_points() const { return m_initial; }
    const Points& final_points() const { return m_final; }
    const Points& current_points() const { return m_current; }

protected:
    void step_kind(Game& game) override;

private:
    int m_card_suit = 2;
    int m_symbol_sprite = -1;
    int m_symbol_index = 0;
    double m_alpha = 1;
    double m_symbol_scale_start = 1, m_symbol_scale_end = kEndScaleShare, m_symbol_scale = 1;
    Points m_initial{}, m_final{}, m_current{};
};

// The 16 points clockwise round a rectangle of width w and height h centred on (0, 0), starting one step
// right of the top-left corner: 3 along the top, 5 down the right, 3 along the bottom, 5 up the left.
card_animation_ace::Points burst_rectangle_points(double w, double h);

// The width the symbols of a deck start at, in pixels.
double get_ace_animation_target_width(std::string_view deck_id);

void set_ace_animation_flag(Runtime& rt, bool show);
bool get_ace_animation_flag(Runtime& rt);

// A burst centred on (x, y) with the current deck's symbol for the suit.
Handle<card_animation_ace> play_ace_animation(Runtime& rt, double x, double y, int suit);

// Called when a slide of the list ends by itself: with the flag set and a foundation that holds cards,
// the burst starts at the list's top card.
void start_pending_foundation_burst(Game& game, ListCode list);

// Gives every running burst the current deck's symbol art.
void reskin_foundation_bursts(Runtime& rt);

} // namespace kl
