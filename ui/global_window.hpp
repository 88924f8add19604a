#pragma once
// The parent of every dialog window: its size for the screen, its own black backdrop, the swoosh when it
// opens, and the chrome (drop shadow, a body of slowly drifting diagonal stripes with a periodic shine, a
// faint blue glow along the top, the inner stroke, the title bar and the title). A window never moves
// itself: window animations slide it in and out and fade its backdrop.
//
// A child's create runs global_window::on_create() first, sets its size, title and controls, then calls
// window_prepare_crown_mask() and window_prepare_title_bar(). Its step runs the parent's step first and
// places its controls (place_children) when take_position_change() answers true; its draw runs the
// parent's draw first. Slides step before everything else, so the controls never trail their window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/instance.hpp"

namespace kl {

class Runtime;
class global_window;

// A full-room black layer under a window; the window animation drives its alpha from 0 to 0.4.
class window_bg_black : public Instance {
public:
    static constexpr int kDepth = -590;

    void on_create() override { image_alpha = 0; }
    void on_step() override;
    void on_draw() override;

    Handle<global_window> owner; // a backdrop whose window is gone goes too
};

// Margins of the window's size, by device type, in room pixels.
inline constexpr double kWindowSideMargin = 40;
inline constexpr double kWindowMaxWidth = 1000;

struct WindowSize {
    double width = 0, height = 0;
};
// The size a window takes on this device in the current orientation and room.
WindowSize window_size_for_screen(Runtime& rt);
// The part of the room a window may take: the room less the window margins (as above, without the cap of
// the width).
Box window_area_for_screen(Runtime& rt);

// Where the end windows' rise ends, below the room's centre.
inline constexpr double kRiseBelowCentre = 70;

// Makes a fresh window like another at a place and depth in a room sized anew (see ui/window_reopen.hpp).
using WindowReopen = std::function<global_window*(Runtime& rt, double x, double y, int depth)>;

class global_window : public Instance {
public:
    static constexpr int kDepth = -600;
    static constexpr double kStripeAngle = 30; // degrees; the stripes turn this much clockwise

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // Builds the stripes and the shine for the current size.
    void window_prepare_crown_mask();
    // Recomputes the title bar's width and place from the current size.
    void window_prepare_title_bar();
    // True once after the window moved (then prev_x and prev_y hold the new place): time to move controls.
    bool take_position_change();
    // Puts every child control at the window's position plus its offset. A child window's step calls it
    // when take_position_change() answers true; a slide calls it when it puts the window at its start.
    virtual void place_children() {}
    // The one pop-up window (the theme preview) answers true.
    virtual bool is_popup() const { return false; }
    // How this window comes back when the room is sized anew within one orientation, with the choices made
    // in it; none (the default) for a window that cannot, which makes the resize wait until it has closed.
    virtual WindowReopen reopen_after_resize() const { return {}; }

    // A window whose own sizes do not fit the room (its layout grows with its content, or is wider than the
    // room) is shrunk as a whole, with its controls, to fit the window area: view_scale (below 1) is the
    // scale it is drawn at about its centre. `above` is how far its art stands over its top edge. Answers
    // the scale; 1, and nothing changes, where the window fits as it is.
    double fit_to_room(double above = 0);
    // Makes the control part of the window's picture: drawn at the window's scale about its centre, and
    // touched there.
    void take_part(Instance& part) const { part.view_owner = handle<Instance>(); }

    // Keeps the backdrop's persistence with the window's, so both outlive a room change or neither does.
    void set_persistent(bool on);
    window_bg_black* backdrop() const;

    bool left_handed = false;
    bool screen_is_portrait = true;
    std::int64_t ms_passed_since_last_step = 0;
    Handle<global_window> prev_window;
    double width = 0, height = 0;
    double shadow_width_margin = 20, shadow_height_margin = 20;
    double inner_stroke_width_margin = 12, inner_stroke_height_margin = 12;
    double stroke_width = 6;
    double width_inner_margin = 18, height_inner_margin = 18;
    double prev_x = 0, prev_y = 0;
    // Where a rising window's slide ends, below the room's centre (the end windows).
    double rise_below_centre = kRiseBelowCentre;
    Handle<window_bg_black> window_bg;
    int surf = -1, surf_crown = -1;

    Colour inside_glow_colour = make_colour_rgb(84, 216, 255);
    double inside_glow_scale = 4, inside_glow_alpha = 0.15;
    double top_bar_height = 0;
    double top_bar_width = 0;
    double top_bar_rel_y = 0;
    double top_bar_top_height = 112;
    int font = 0;
    double font_offset_x = 0, font_offset_y = 0;
    std::string title;
    bool show_title = true;
    double title_scale = 2, title_alpha = 1;
    double title_x = 0, title_y = 0;
    double title_y_rel = 0;

    // Stripes.
    struct Stripe {
        double my_x = 0, my_y = 0;
    };
    int crown_mask_sprite = -1;
    double crown_mask_angle = -kStripeAngle;
    double crown_mask_scale = 3;
    double crown_mask_x_speed = 0, crown_mask_y_speed = 0;
    double crown_mask_starting_point_rel_x = 0, crown_mask_starting_point_rel_y = 0;
    double crown_mask_ending_point_rel_x = 0, crown_mask_ending_point_rel_y = 0;
    std::vector<Stripe> crown_mask_list;
    double crown_mask_alpha = 0.35;

    // Shine.
    int shine_sprite = -1;
    double shine_angle = -kStripeAngle;
    double shine_scale = 2.5;
    double shine_x_speed = 0, shine_y_speed = 0;
    double shine_starting_point_rel_x = 0, shine_starting_point_rel_y = 0;
    double shine_ending_point_rel_x = 0, shine_ending_point_rel_y = 0;
    double shine_x = 0, shine_y = 0;
    std::int64_t shine_time = 0, shine_time_lim = 0;

    // Steps without input after which the stripes stop and no new shine starts (ten seconds).
    static constexpr std::uint64_t kRestSteps = 600;
    bool decoration_resting() const;

private:
    void step_stripes();
    std::uint64_t m_steps_at_rest = 0;
    void step_shine();
    void draw_stripe_surface(int w, int h);
    // The stripes drift as one lattice, so they are drawn once into a pattern a period larger than the body
    // and, each frame, that pattern is laid at the lattice's drift; the shine is turned once too. The
    // pattern is painted unturned into a strip that is turned with one draw: the software renderer would
    // otherwise turn a body-sized sprite for every stripe.
    void build_stripe_pattern(int w, int h);
    int paint_stripe_strip(int stripes);
    int turn_stripe_strip(int strip, int w, int h);
    void build_shine_image();
    double stripe_drift() const;
    void pattern_place(double& px, double& py) const;
    void draw_shine_band(double x, double y);
    bool shine_on_body() const;
    void draw_body_surface(int w, int h);
    void draw_title();
    void free_surfaces();
    // Layers painted once per size: the stripe pattern, the turned shine, the body with its glow, the shadow.
    int m_stripe_pattern = -1, m_shine_image = -1, m_body_base = -1, m_shadow_image = -1;
    double m_pattern_x = 0;                 // where the pattern's left edge sits at no drift
    double m_shine_half_w = 0, m_shine_half_h = 0, m_shine_half_band = 0;
};

// The window swoosh, while sound is on.
void aud_play_window_swoosh(Runtime& rt);

} // namespace kl
