#pragma once
// The show after a theme is bought: the preview's king, queen and jack and its stock's card back lift out
// of the mini table, the rest of the preview fades and a copy of its body takes its place; the cards, the
// card back and the background gather enlarged in the middle of the darkened screen, swell, hold, and fly
// shrinking, turning and fading onto the theme's tile, where each landing starts that part's motion into
// its owned look. About 4.75 s; every window control is locked meanwhile. It holds its tile, window and
// preview by handle and ends at once, releasing the lock, should the tile or the window be gone.
#include <array>
#include <cstdint>
#include <string>

#include "engine/handle.hpp"
#include "ui/window_animation.hpp"

namespace kl {

class Graphics;
class Runtime;
class theme_item;
class window_theme_preview;
class window_themes;

enum UnlockAnimStage : int { unlock_stage_idle = 0, unlock_stage_pop = 1, unlock_stage_wait = 2, unlock_stage_place = 3 };

// The stage clock of one element: each stage waits, then runs for its duration (none: done at once).
struct UnlockTrack {
    struct Timing {
        double wait_us = 0, duration_us = 0;
    };
    int stage = unlock_stage_pop;
    std::array<Timing, 3> timing{}; // pop, wait, place
    double wait_time = 0, anim_time = 0;
    bool waiting = true;

    // What a step did: whether the stage moved and its ratio; whether its wait or the stage itself ended.
    struct Step {
        bool moving = false;
        double ratio = 0;
        bool wait_ended = false, stage_ended = false;
    };
    // Advances the running stage; at its end the caller takes the next stage's ends and calls next().
    Step advance(double dt);
    void next();
    bool idle() const { return stage == unlock_stage_idle; }
    const Timing& current() const { return timing[static_cast<std::size_t>(stage - 1)]; }
};

// A value moving from the start of its stage to the stage's end.
struct UnlockValue {
    double current = 0, start = 0, end = 0;
    void set(double v) { current = start = end = v; }
    void to(double e) {
        start = current;
        end = e;
    }
    void at(double c) { current = start + c * (end - start); }
};

class window_animation_theme_preview_unlock : public window_animation_generic {
public:
    static constexpr int kDepth = -900;
    static constexpr int kPopCurve = 157, kWaitCurve = 158, kPlaceCurve = 159;
    static constexpr double kBlackAlphaMax = 0.35, kBlackAlphaSecondMax = 0.4;
    static constexpr double kCentreScale = 1.7, kSwellScale = 2.2, kLandScale = 0.1;
    static constexpr double kCardLift = 50, kCentreGap = 220;
    static constexpr double kFrameWidth = 780, kFrameHeight = 585, kSwellWidth = 920, kSwellHeight = 690;
    static constexpr double kLandWidth = 50, kLandHeight = 37.5;
    static constexpr double kPictureScale = 2.25; // the largest a card grows: the swell's overshoot
    static constexpr double kCardTilt = 10, kDeckLandTurn = 50, kBackLandTurn = 90, kFrameLandTurn = 50;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Takes its start from the open preview and its landing places from the tile.
    void start(window_theme_preview& preview, theme_item& tile, window_themes& window);
    // Recomputes the background frame's cover crop and its turning offsets.
    void theme_item_unlock_anim_prepare_background();

    Handle<window_theme_preview> theme_preview_window_obj;
    Handle<theme_item> theme_item_obj;
    Handle<window_themes> themes_window_obj;
    std::string theme_id;

    struct Card {
        UnlockTrack track;
        int sprite = -1, frame = 0;
        bool draw = false;
        UnlockValue x, y, scale, angle, alpha;
        // Ends of the centre stage, the swell and the landing.
        double centre_x = 0, centre_y = 0, land_x = 0, land_y = 0, centre_angle = 0, land_angle = 0;
        int picture = -1; // the card with its shadow, unturned, at kPictureScale
    };
    std::array<Card, 3> deck_card{}; // king, queen, jack
    Card card_back;

    struct Frame {
        UnlockTrack track;
        int sprite = -1;
        double picture_w = 0, picture_h = 0;
        bool draw = false;
        UnlockValue x, y, width, height, angle, alpha;
        double land_x = 0, land_y = 0;
        double background_scale = 1, src_x = 0, src_y = 0, src_w = 0, src_h = 0;
        double background_surf_x_length = 0, background_surf_y_length = 0;
    } background;
    double shadow_width_margin = 20, shadow_height_margin = 20, inner_stroke_alpha = 0.75;

    UnlockTrack preview_fade, darkening;
    double black_alpha = 0, black_alpha_second = 0;
    int angle_end_place_sign = 0;
    double card_w = 0, card_h = 0; // the table's card, for the shadows
    int surf = -1;

private:
    void step_card(Card& card, int index);
    void step_background();
    void step_preview_fade();
    void step_darkening();
    void end_now();
    void draw_background_frame(Graphics& g);
    void draw_card(Graphics& g, Card& card);
    double m_dt = 0;
    double m_composed_w = 0, m_composed_h = 0; // the frame size the surface holds
    bool m_composed_rings = false;             // and whether it holds the shadow and inner stroke too
};

// Starts the show for the open preview and the tile of its theme; nothing while one plays.
void create_theme_unlock_anim(Runtime& rt);
bool is_theme_unlock_animation_playing(Runtime& rt);

} // namespace kl
