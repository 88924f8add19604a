#pragma once
// The end-game window after every win, and its delayer: under a ribbon titled "You Win" with the king
// behind it, the mode line, three results rows that count up (with a trophy and a "HIGHSCORE" badge on
// each new best), and a coin box whose count rises to the coins the win credited; New Deal and Replay
// Deal lead on. No close button and no back key. The challenge-completed window shares the layout.
#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/dialog_controls.hpp"
#include "dialogs/end_game_reveal.hpp"
#include "engine/sequence.hpp"
#include "screen/ending_animation.hpp"

namespace kl {

inline constexpr std::int64_t kEndGameWindowDelayUs = 100000;

// Opens the end-game window after its delay, then destroys itself.
class kln_window_endgame_delayer : public delayer_generic {
public:
    void on_create() override { set_delay(kEndGameWindowDelayUs); }
    void on_step() override;
};

// The ribbon's title text, grown in by its window.
class title_end_game : public Instance {
public:
    void on_draw() override;
    std::string text;
    int font = 8;
};

// New Deal or Replay Deal of an end window.
class button_end_game_action : public DialogActionButton {
public:
    void on_step() override;
    void prepare(int icon, const std::string& label, bool right_to_left);

    bool new_deal = true;
};

// The double-coins badge of the coin box: shows its picture and offers nothing.
class button_end_game_video_ad : public DialogButton {
public:
    void on_create() override;
    void on_draw() override;
    static constexpr double kBaseScale = 0.6;
};

// What the end-game and challenge-completed windows share: the layout, the reveal and the drawing.
class EndWindow : public global_window {
public:
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    // The buttons, the badge, the ribbon's title and every started sequence, at the window's position
    // plus their offsets (the rising elements' and the title's as they stand).
    void place_children() override;

    const EndGameReveal& reveal() const { return *m_reveal; }
    const std::array<Handle<button_end_game_action>, 2>& buttons() const { return action_button; }

    // Layout, relative to the window's centre (rows relative to the results box).
    double section_info_width = 0, section_info_height = 0, section_info_rel_y_end = 0;
    double section_coin_height = 0, section_coin_rel_y_end = 0;
    double game_mode_rel_y = 0;
    std::array<double, 3> info_icon_rel_y{};
    double info_icon_rel_x = 0, info_title_rel_x_start = 0, info_title_rel_x_end = 0, info_value_rel_x = 0;
    double info_trophy_rel_x = 0;
    double coin_rel_x = 0, coin_text_rel_x = 0, coin_text_rel_y = 0, coin_2x_rel_x = 0, coin_2x_rel_y = 2;
    double anim_coin_rel_x_start = 0;
    std::array<double, 2> action_button_rel_y_end{};
    double ribbon_y = 0;
    double highscore_font_scale_max = 0.5;
    std::string game_mode_text;
    std::array<std::string, 3> info_title{};
    bool right_to_left = false;
    bool show_count = true;      // the count and its coins are drawn
    bool show_deal_completed = false;
    std::string coin_dc_text;
    double coin_dc_text_w = 0, coin_dc_text_sep = 0, coin_dc_text_scale_og = 1.1, coin_dc_text_rel_x = 0,
           coin_dc_icon_rel_x = 0;
    int title_font = 8;

protected:
    // Lays the window out and starts the reveal; the child has set its flags and title before.
    void build(const std::string& ribbon_title, bool doubling, int title_depth);
    virtual void step_sequences() = 0;
    // The started sequences follow the window.
    virtual void place_sequences() = 0;
    void start_sequence(Handle<SequenceLayer> layer, double x_offset);
    // Fits the window with the art standing above it (the king, the ribbon, the gift) into the room: where
    // the whole does not fit it is shrunk, and its rise ends as near the room's centre + 70 as it may.
    void fit_with_art(std::initializer_list<Handle<SequenceLayer>> art);
    // A started sequence at the window's position plus its offset; one still waiting stays hidden.
    void place_sequence(Handle<SequenceLayer> layer, double x_offset, double y_offset);
    double ribbon_wait() const { return m_time; }

    std::unique_ptr<EndGameReveal> m_reveal;
    std::array<Handle<button_end_game_action>, 2> action_button{};
    Handle<button_end_game_video_ad> video_ad_button;
    Handle<title_end_game> m_title;
    double m_time = 0;
    double m_title_time = 0;
    double m_title_offset = 0; // the title's drop below its gap as it grows in
    double m_title_scale_max = 2, m_title_offset_max = 27, m_title_gap = 82;

private:
    void lay_out(bool doubling);
    void lay_out_deal_completed();
    double section_info_rel_y() const { return section_info_rel_y_end + m_reveal->element_offset(0); }
    double section_coin_rel_y() const { return section_coin_rel_y_end + m_reveal->element_offset(1); }
    void draw_rows(Graphics& gfx, double bx, double by);
    void draw_coin_box(Graphics& gfx);
};

class window_end_game : public EndWindow {
public:
    void on_create() override;
    void on_destroy() override;

    Handle<SequenceLayer> king, ribbon;
    // Written by the rewarded-video reward of the double-coins offer; nothing requests it.
    bool is_double_coins_given = false;

protected:
    void step_sequences() override;
    void place_sequences() override;
};

// Opens the end-game window unless one is open: it rises from below with the win sound.
void create_end_game_window(Runtime& rt);
// Unless a delayer or an end window exists, starts the delayer.
void create_end_game_window_delayed(Runtime& rt);
// Slides the end-game window down; a room entry in the same step ends it and all it made. A pending
// delayer is cancelled, so nothing opens over the next deal.
void close_end_game_window(Runtime& rt);
// True while the delayer, the end-game window or the challenge-completed window exists.
bool does_end_game_window_exist(Runtime& rt);

} // namespace kl
