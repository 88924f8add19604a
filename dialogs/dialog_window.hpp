#pragma once
// The dialogs' window, backdrop, slide and button: a window body with its own black backdrop, placed
// children that follow it, the slide that opens or closes it (destroying it at the end of a close), and
// a button that reports one clean release. A room entry ends every one of them together: none outlives
// the room, so no handle is left to a destroyed backdrop or window.
#include <cstdint>
#include <string>

#include "dialogs/dialog_common.hpp"
#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Engine;
class Graphics;

inline constexpr int kBackKeyCode = 8;
inline constexpr double kBackdropAlphaOpen = 0.4;

// Full-screen black at its alpha; nothing at alpha 0.
class DialogBackdrop : public Instance {
public:
    void on_create() override { image_alpha = 0; }
    void on_draw() override;
};

class DialogWindow : public Instance {
public:
    static constexpr double kStroke = 6, kInnerMargin = 18, kTopBarHeight = 112;
    static constexpr double kChildPlaceForced = -100000000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    DialogBackdrop* backdrop() const;
    // The step's time in microseconds (the frame delta, clamped).
    double dt() const { return m_dt; }
    // True when the window moved since its children were placed; the caller places them and this
    // remembers the place.
    bool take_moved();
    void force_child_placement() { prev_x = prev_y = kChildPlaceForced; }

    double width = 800, height = 800;
    bool show_title = true;
    std::string title;
    int font = 4;
    double title_scale = 2;
    bool left_handed = false;
    bool screen_is_portrait = true;
    double prev_x = 0, prev_y = 0;

protected:
    Handle<DialogBackdrop> m_backdrop;
    double m_dt = 0;
};

// Slides a window from one place to another on a curve; fades its backdrop in (opening) or out
// (closing); at the end of a close destroys the window; then destroys itself. Ends at once when its
// window is gone.
class DialogSlide : public Instance {
public:
    enum class State { open, close };

    void on_step() override;
    void on_draw() override {}

    Handle<DialogWindow> window_obj;
    double x_start = 0, y_start = 0, x_end = 0, y_end = 0;
    double anim_time_lim = 200000;
    double anim_time = 0;
    int curve = curve_window_slide;
    std::string channel = "movement_open";
    State state = State::open;
};

// Places the window at (xs, ys) and starts its opening slide to (xe, ye).
void open_dialog(Engine& engine, Handle<DialogWindow> window, double xs, double ys, double xe, double ye,
                 double length_us = 200000, int curve = curve_window_slide);
// Starts the closing slide of a window to (xe, ye) on the window curve, unless one already runs for it.
void close_dialog(Engine& engine, Handle<DialogWindow> window, double xe, double ye);
bool is_dialog_slide_playing(Engine& engine);
bool is_dialog_closing(Engine& engine, InstanceId window);

// A button: a hit box centred on it, a shrink while held, a wobble on release, and perform_action for
// exactly the step of a release inside the box. A child sets `locked` before DialogButton::on_step and
// reads perform_action after it.
class DialogButton : public Instance {
public:
    enum class Anim { idle, press_on, press_off, release };

    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    // Close and decline buttons: the device back key counts as a release unless locked.
    void enable_back_key();
    // The press and release scale and tilt of the moment.
    double anim_scale() const { return m_scale; }
    double anim_angle() const { return m_angle; }
    void start_release_bounce();

    double width = 100, height = 100;
    bool locked = false;
    bool pressed = false, on_button = false;
    bool perform_action = false;
    double press_lim = 100000, release_lim = 280000;
    int press_curve = curve_dialog_button_press, release_curve = curve_dialog_button_release;
    bool release_tilts = true;

private:
    bool inside(double px, double py) const;
    void step_animation();

    Anim m_anim = Anim::idle;
    double m_anim_time = 0;
    double m_angle_sign = 1;
    double m_scale = 1, m_angle = 0;
};

// A tick box with its text: the box at the leading edge, the text after it; a release toggles it.
class DialogTickBox : public DialogButton {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    // Lays the box and text out within max_width, shrinking the text to fit.
    void prepare(const std::string& text, double max_width, bool right_to_left);
    void measure_box();

    bool turned_on = false;
    std::string text;
    double margin = 30, margin_h = 8, scale_max = 1, box_scale = 1;
    double text_scale = 1, text_width = 0, box_width = 64, box_height = 64;
    double box_rel_x = 0, text_rel_x = 0, text_rel_y = 0;
    int font = 4;
};

// Drawing: a sprite stretched over a box with its caps kept (three-slice across), and with its corners
// kept (nine-slice).
void draw_three_slice(Graphics& gfx, int sprite, double x1, double y1, double x2, double y2, double cap, double alpha);
void draw_nine_slice(Graphics& gfx, int sprite, double x1, double y1, double x2, double y2, double corner, double alpha);
// The blue button body, the blue item box and the coin-text box of the dialogs.
void draw_dialog_button_blue(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha);
void draw_dialog_item_blue(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha);
void draw_dialog_coin_box(Graphics& gfx, double x1, double y1, double x2, double y2, double alpha);
int dialog_sprite(Graphics& gfx, std::string_view name);


} // namespace kl
