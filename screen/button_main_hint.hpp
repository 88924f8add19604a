#pragma once
// The bottom bar's hint button: a light bulb that asks for a hint when tapped and shows whether the move
// finder still sees a move. With no move left the bulb goes dark: it grows, tilts and rises while the
// label "No More Moves" rises above it in a translucent box (over the bar, or in the middle of the screen
// when the bar is hidden); asking again on a dark bulb repeats a shorter shake; a move found again lights
// it with a quick flash. The bulb's stages share the generic button's press stages.
#include <cstdint>
#include <string>

#include "ui/button_global.hpp"

namespace kl {

class Runtime;

inline constexpr int lightbulb_state_off = 0;
inline constexpr int lightbulb_state_on = 1;

// The bulb's stages; the generic button's press stages keep 1, 2 and 3 in the same field.
struct HintBulbStage {
    static constexpr int idle = -1;
    static constexpr int light_off = 4;
    static constexpr int light_on = 5;
    static constexpr int light_off_repeat = 6;
};

class button_main_hint : public Button_Global {
public:
    explicit button_main_hint(double scale = 1);

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // The writers (the end check and the hint) test the state first.
    void light_off();
    void light_on();
    void light_off_repeat();

    int anim_stage_light_off = HintBulbStage::light_off;
    int anim_stage_light_on = HintBulbStage::light_on;
    int anim_stage_light_off_repeat = HintBulbStage::light_off_repeat;
    int old_anim_stage = HintBulbStage::idle;
    int lightbulb_state = lightbulb_state_on;

    double bar_hidden_message_y = 0;
    int lightbulb_sprite = -1, lightbulb_off_sprite = -1, sparkle_sprite = -1;
    double lightbulb_alpha = 1, lightbulb_grey_alpha = 0;
    double lightbulb_scale = 1, lightbulb_angle = 0, lightbulb_rel_y = 9;
    double sparkle_alpha = 1, sparkle_scale = 1;

    int text_font = 8;
    std::string text;
    double text_alpha = 0, text_alpha_hidden = 0, text_shadow_alpha = 0, text_shadow_alpha_hidden = 0;
    double text_scale = 0;
    double bg_scale = 0, bg_alpha = 0, bg_alpha_hidden = 0;
    double bg_rel_y = 0;
    double bg_width = 0, bg_height = 50;
    double font_y_offset = 0;
    double text_rel_y_dif = 0, text_shadow_rel_y_dif = 0;
    double text_rel_y = 0, text_shadow_rel_y = 0;
    std::int64_t anim_time = 0;

private:
    void check_stage();
    void step_stage(std::int64_t dt);
    void step_light_off(double r, double s);
    void step_light_off_repeat(double r, double s);
    void step_light_on(double r);
    void set_label(double a, double s, double scale, double box_y);
    void draw_label(double cx, double base_y, double box_alpha, double shadow_alpha, double label_alpha);
};

// Takes the label, its font and its box width in the given language.
void button_main_hint_prepare_title(button_main_hint& button, int language);
void button_main_hint_prepare_title(Runtime& rt, int language); // every hint button

} // namespace kl
