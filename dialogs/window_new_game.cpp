/*
 * Builds and runs the new-game window: a switch for the draw amount, one for the game mode, a
 * reset tick box, two deal buttons, a close button and a coin box. The window keeps its controls
 * as separate instances behind handles and stores an offset for each, and place_children turns the
 * offsets into room positions whenever the window or its rows move. Choosing a mode starts a short
 * row animation that rewrites the row offsets and the tick box's opacity, and most controls stay
 * locked until it ends. The choices live only in the controls until New Deal gathers them into a
 * NewGameChoice. Both deal buttons mark the window persistent and start its closing slide before
 * they ask for the deal, so the slide carries on over the new room.
 */
#include "dialogs/window_new_game.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "texts/labels.hpp"
#include "texts/paragraph.hpp"
#include "dialogs/new_game_choice.hpp"
#include "engine/engine.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"
#include "ui/window_reopen.hpp"
#include "engine/runtime.hpp"
#include "texts/language.hpp"

namespace kl {

namespace {

constexpr double kSwitchMidMargin = 8;
// Horizontal spacing inside a deal button: the space before the icon, then the gaps on the icon's
// side and the outer side of the label. For right-to-left languages the same values are measured
// from the opposite edge.
constexpr double kButtonIconSpace = 32, kButtonTextLeft = 15, kButtonTextRight = 30;
constexpr double kCoinBoxAlpha = 0.45;
constexpr double kCoinShineFirst = 1300000;

// Shared lock for the switches, the tick box and the deal buttons. It covers the row animation as
// well as the window's slide, so a deal can't be started while the rows are still moving. The
// close button tests only the slide.
bool locked_by_animation(Runtime& rt) {
    return is_window_animation_playing(rt) || is_option_vegas_cum_animation_playing(rt);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

} // namespace

// ---- Option switches -----------------------------------------------------------------------------

void option_switch_new_game::on_create() {
    switch_width = width = is_screen_orientation_portrait(rt()) ? 684 : 670;
    option_switch_generic::on_create();
    right_to_left = lan_is_right_to_left(get_language(rt()));
}

// Needs the section lists stored before recompute_sections, which takes no arguments and so works
// from the members. The font is selected before anything is measured, because every width and
// height below depends on it.
void option_switch_new_game::prepare(const std::string& title, const std::vector<std::string>& sections,
                                     const std::vector<int>& values, int initial_section) {
    title_text = title;
    section_text = sections;
    option = values;
    total_options = static_cast<int>(sections.size());
    enabled_option_index = initial_section;
    recompute_sections();
    Graphics& gfx = engine().gfx();
    gfx.set_font(font);
    const double title_w = gfx.string_width(title), title_h = gfx.string_height(title);
    // The switch's origin is the centre of title, gap and bar together, with the bar flush to the
    // bottom. With a title 40 high and a bar 80 high the height is 128: the title centre lies at
    // -44 and the bar centre at 24, which leaves the gap of 8 between them.
    height = title_h + kSwitchMidMargin + switch_height;
    switch_y_rel = height / 2 - switch_height / 2;
    option_text_scale.clear();
    option_text_rel_y.clear();
    for (const std::string& text : sections) {
        const double w = gfx.string_width(text);
        // Leaves 6 units free on each side of a section and only ever shrinks below the maximum: a
        // 660 wide text in a 342 wide section gets 330 / 660 = 0.5, if the maximum is not lower.
        // An empty text has no width to divide by and takes the maximum.
        const double scale = w > 0 ? std::min(option_text_scale_max, (section_width - 12) / w) : option_text_scale_max;
        option_text_scale.push_back(scale);
        option_text_rel_y.push_back(switch_y_rel + scale * font_offset_y);
    }
    // The title starts 20 units in from the leading edge, so it sits left or, for right-to-left
    // languages, right. At a width of 684 a 200 wide title is centred at -222 or 222. The font
    // offset is added after this choice, since it corrects the glyphs and must not be mirrored.
    title_x_rel = right_to_left ? switch_width / 2 - title_w / 2 - 20 : -switch_width / 2 + title_w / 2 + 20;
    title_x_rel += font_offset_x;
    title_y_rel = -height / 2 + title_h / 2 + font_offset_y;
}

void option_switch_new_game::on_step() {
    // Set before the base step so that input in this step already meets the lock. A switch that is
    // still fading in with its window is locked too.
    locked = locked_by_animation(rt()) || !is_object_fully_opaque(*this);
    option_switch_generic::on_step();
    if (!perform_action || !is_game_mode) return;
    if (window_new_game* w = engine().get(window)) {
        // Any section other than the cumulative one plays the "off" animation. Between the two
        // other modes its start and end are equal, so nothing moves, but the controls are still
        // locked while it runs.
        if (enabled_option_index == kGameModeCumulativeSection) play_new_game_option_vegas_cum_on_animation(*w);
        else play_new_game_option_vegas_cum_off_animation(*w);
    }
}

void option_switch_new_game::on_draw() {
    option_switch_generic::on_draw();
    Graphics& gfx = engine().gfx();
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(x + title_x_rel * image_xscale, y + title_y_rel * image_yscale, title_text, image_xscale,
                              image_yscale, 0);
    draw_reset_alpha(gfx);
}

// ---- Tick box --------------------------------------------------------------------------------------

void tick_box_new_game_reset_cumulative::on_step() {
    // The tick box fades to zero opacity outside the cumulative mode without being destroyed, so
    // this test is what keeps the hidden or half-shown box from being toggled.
    locked = locked_by_animation(rt()) || image_alpha < 1;
    tick_box_generic::on_step();
}

// ---- Action and close buttons ----------------------------------------------------------------------

void button_new_game_action::prepare(int icon_sprite, const std::string& label, bool right_to_left) {
    // Places the icon and fits the label into what is left of the button. The button's width must
    // be set before this call, because every position here is derived from it.
    icon = icon_sprite;
    text = label;
    Graphics& gfx = engine().gfx();
    font = get_language_font(get_language(rt()));
    gfx.set_font(font);
    const double icon_w = gfx.sprite_exists(icon) ? gfx.sprite_width(icon) : 0;
    icon_x = -width / 2 + kButtonIconSpace + icon_w / 2;
    // Room left for the label. A 700 wide button with an 80 wide icon leaves 700 - 32 - 80 - 45 =
    // 543, centred at 350 - 30 - 271.5 = 48.5. A label 400 wide is then scaled to 543 / 400 =
    // 1.3575, while one 200 wide stops at the cap of 1.75.
    const double a = width - kButtonIconSpace - icon_w - (kButtonTextLeft + kButtonTextRight);
    const double tw = gfx.string_width(text);
    font_size = tw > 0 ? std::min(1.75, a / tw) : 1.75;
    title_x = width / 2 - kButtonTextRight - a / 2;
    if (right_to_left) {
        icon_x = -icon_x;
        title_x = -width / 2 + kButtonTextRight + a / 2;
    }
    title_x += font_size * get_font_offset_x(font);
    title_y = font_size * get_font_offset_y(font);
}

void button_new_game_action::on_step() {
    locked = locked_by_animation(rt());
    Button_Global::on_step();
}

void button_new_game_close::on_step() {
    // Row animations don't lock this button, so the window can be closed while the rows move. The
    // back-key call stands between the base step and the test of performAction, so a press it
    // raises there is acted on in the same step.
    locked = is_window_animation_playing(rt());
    Button_Global::on_step();
    enable_device_back_button_close_function(*this);
    if (performAction) close_new_game_window(rt());
}

void button_new_game_close::on_draw() {
    const double s = image_xscale;
    Graphics& gfx = engine().gfx();
    gfx.draw_sprite_ext(gfx.sprite_index(std::string(asset_names::kButtonClose)), 0, x, y, s, s, image_angle, c_white,
                        image_alpha);
}

// ---- Row animation ---------------------------------------------------------------------------------

void new_game_option_vegas_cum_animation::on_step() {
    // The window can go away before the animation ends. The animation must then remove itself,
    // because the lock asks only whether one exists and a leftover would keep the controls of the
    // next window locked.
    window_new_game* w = engine().get(obj);
    if (!w) {
        engine().destroy(id());
        return;
    }
    anim_time = std::clamp(anim_time + static_cast<double>(engine().delta_us()), 0.0, anim_time_lim);
    // A limit of zero counts as finished at once, which avoids dividing by zero.
    const double t = anim_time_lim > 0 ? anim_time / anim_time_lim : 1;
    anim_ratio = engine().curves().value(curve_options_row, "movement", t);
    // The time limit ends it too, so a curve that stops short of 1 never leaves the controls locked.
    const bool done = anim_ratio >= 1 || anim_time >= anim_time_lim;
    // Forces the last step to land exactly on the final offsets, whatever value the curve gave.
    if (done) anim_ratio = 1;
    // One ratio drives both rows and the tick box: at 0.5 a row going from -100 to -120 stands at
    // -110. The tick box uses its opacity as its scale as well, so it grows while it fades in and
    // shrinks while it fades out.
    for (int i = 0; i < 2; ++i) w->option_rel_y[i] = lerp(initial_y[i], final_y[i], anim_ratio);
    if (auto* tick = engine().get(w->tick_box)) {
        const double a = lerp(initial_alpha, final_alpha, anim_ratio);
        tick->image_alpha = tick->image_xscale = tick->image_yscale = a;
    }
    w->place_children(); // the switches move in this step, not after the window's next one
    if (done) engine().destroy(id());
}

namespace {

// Starts from the offsets and opacity the window has now, not from the opposite layout, so the
// rows never jump at the start. The target is copied into the animation, which therefore doesn't
// depend on the caller's array.
void play_row_animation(window_new_game& window, const std::array<double, 2>& to, double alpha) {
    Engine& e = window.engine();
    auto* anim = e.get(e.create<new_game_option_vegas_cum_animation>(0, 0, 0));
    anim->obj = window.handle<window_new_game>();
    anim->initial_y = window.option_rel_y;
    anim->final_y = to;
    auto* tick = e.get(window.tick_box);
    anim->initial_alpha = tick ? tick->image_alpha : 0;
    anim->final_alpha = alpha;
}

} // namespace

void play_new_game_option_vegas_cum_on_animation(window_new_game& window) {
    play_row_animation(window, window.option_rel_y_vegas, 1);
}

void play_new_game_option_vegas_cum_off_animation(window_new_game& window) {
    // The animation takes only the opacity as its starting value and applies it to the scale too,
    // so the two are made equal first.
    if (auto* tick = window.engine().get(window.tick_box)) tick->image_xscale = tick->image_yscale = tick->image_alpha;
    play_row_animation(window, window.option_rel_y_normal, 0);
}

bool is_option_vegas_cum_animation_playing(Runtime& rt) { return rt.engine().any<new_game_option_vegas_cum_animation>(); }

// ---- The window ------------------------------------------------------------------------------------

class button_new_game_new_deal : public button_new_game_action {
public:
    // The choices are read before the window is told to close, while its controls are certain to
    // be there; a missing control leaves that field at NewGameChoice's default. Closing comes
    // before starting the deal because the window must be persistent by the time the room changes.
    void on_step() override {
        button_new_game_action::on_step();
        if (!performAction) return;
        Runtime& r = rt();
        window_new_game* w = engine().first<window_new_game>();
        NewGameChoice choice;
        if (w) {
            if (auto* s = engine().get(w->option[0])) choice.draw_amount = s->value();
            if (auto* s = engine().get(w->option[1])) choice.game_mode = s->value();
            if (auto* t = engine().get(w->tick_box)) choice.reset_cumulative = t->turned_on;
        }
        close_new_game_window_over_next_deal(r);
        new_game_start_new_deal(r, choice);
    }
};

class button_new_game_replay_deal : public button_new_game_action {
public:
    // Replays with no NewGameChoice, so whatever the switches and the tick box show is dropped.
    // The close-then-deal order matters here just as for New Deal.
    void on_step() override {
        button_new_game_action::on_step();
        if (!performAction) return;
        close_new_game_window_over_next_deal(rt());
        new_game_replay_deal(rt());
    }
};

// Creates the controls first, then measures and places them: lay_out reads the sizes of the
// switches, the tick box and the buttons as well as the coin text and icon, so all of these must
// be set before it runs.
void window_new_game::on_create() {
    global_window::on_create();
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    const int language = get_language(rt());
    title = lan_newgame_title(language);
    font = get_language_font(language);
    right_to_left = lan_is_right_to_left(language);

    auto* draw = e.get(option[0] = e.create<option_switch_new_game>(x, y, kDialogControlDepth));
    // The labels and the option values are parallel lists: value() uses the chosen section's index
    // to look up the option. A section added or reordered in one list needs the same change in the
    // other.
    draw->prepare(lan_new_game_option_draw_amount(language),
                  {lan_new_game_option_draw_amount_draw1(language), lan_new_game_option_draw_amount_draw3(language)},
                  {kDrawAmountOptions.begin(), kDrawAmountOptions.end()}, draw_amount_initial_section(get_draw_amount(rt())));
    auto* mode = e.get(option[1] = e.create<option_switch_new_game>(x, y, kDialogControlDepth));
    // Only the mode switch gets the window handle and the flag, so the draw-amount switch never
    // starts a row animation.
    mode->window = handle<window_new_game>();
    mode->is_game_mode = true;
    mode->prepare(lan_new_game_option_game_mode(language),
                  {lan_new_game_option_game_mode_normal(language), lan_new_game_option_game_mode_vegas(language),
                   lan_new_game_option_game_mode_vegas_cumulative(language)},
                  {kGameModeOptions.begin(), kGameModeOptions.end()}, game_mode_initial_section(get_game_mode_klondike(rt())));
    auto* tick = e.get(tick_box = e.create<tick_box_new_game_reset_cumulative>(x, y, kDialogTickBoxDepth));
    tick->text = lan_new_game_option_vegas_reset_cumulative(language);
    tick->max_width = screen_is_portrait ? 710 : 680;
    lay_out_tick_box_box_first(*tick, right_to_left);
    close_button = e.create<button_new_game_close>(x, y, kDialogControlDepth);
    const int close = gfx.sprite_index(std::string(asset_names::kButtonClose));
    if (auto* c = e.get(close_button)) {
        // Makes the control 40 units wider and higher than its picture. The drawing is unaffected,
        // since on_draw uses the sprite's own size.
        c->width = gfx.sprite_width(close) + 40;
        c->height = gfx.sprite_height(close) + 40;
    }
    button[0] = e.create<button_new_game_new_deal>(x, y, kDialogControlDepth).as<button_new_game_action>();
    button[1] = e.create<button_new_game_replay_deal>(x, y, kDialogControlDepth).as<button_new_game_action>();
    const int blue = gfx.sprite_index(std::string(asset_names::kButtonBlue));
    for (int i = 0; i < 2; ++i) {
        auto* b = e.get(button[i]);
        b->width = screen_is_portrait ? 700 : 640;
        // The sprite includes a shadow margin at top and bottom, which is taken off so that the
        // button's height covers its face. The size has to be set before prepare, which fits the
        // label to it.
        b->height = gfx.sprite_exists(blue) ? gfx.sprite_height(blue) - 2 * button_new_game_action::kShadowMargin : 100;
        b->prepare(gfx.sprite_index(std::string(i == 0 ? asset_names::kDialogIconNewDeal : asset_names::kDialogIconReplay)),
                   i == 0 ? lan_new_game_new_deal(language) : lan_new_game_replay_deal(language), right_to_left);
    }
    // After a completed game the box shows the completed-deal icon at a larger scale and drops the
    // double-coins badge; lay_out_coin_box leaves no room for the badge in that case.
    const bool completed = is_klondike_game_completed(rt());
    coin_sprite = gfx.sprite_index(std::string(completed ? asset_names::kIconDealCompleted : asset_names::kDialogCoin));
    coin_scale = completed ? 0.5 : 0.4;
    show_twox_coin_sprite = !completed;
    twox_coin_sprite = gfx.sprite_index(std::string(asset_names::kDialogTwoXBadge));
    coin_text = new_game_coin_text(rt(), language);
    coin_shine.wait_lim = kCoinShineFirst;
    lay_out();
    // The landscape layout is wider than the narrowest landscape rooms: there it is shrunk whole.
    fit_to_room();
    for (InstanceId part : {option[0].id, option[1].id, tick_box.id, close_button.id, button[0].id, button[1].id})
        if (Instance* p = e.get_instance(part)) take_part(*p);
    window_prepare_crown_mask();
    window_prepare_title_bar();
}

// Portrait stacks everything in one column, so the width is capped and the height is the sum of
// the parts. Landscape puts the switches and the buttons side by side, so the height is capped and
// the width is summed. The spacings in these sums appear again in the offsets below and must be
// changed together with them.
void window_new_game::lay_out() {
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    auto* sw0 = e.get(option[0]);
    auto* tick = e.get(tick_box);
    auto* b0 = e.get(button[0]);
    const double s_opt = 2 * sw0->height + 50, s_tick = tick->height, s_btn = 2 * b0->height + 30;
    gfx.set_font(font);
    const double coin_h = gfx.sprite_exists(coin_sprite) ? gfx.sprite_height(coin_sprite) * coin_scale : 0;
    const double s_coin = std::max(coin_h, gfx.string_height(coin_text) * coin_text_scale);
    const int box = gfx.sprite_index(std::string(asset_names::kCoinBox));
    coin_text_box_height = gfx.sprite_exists(box) ? gfx.sprite_height(box) : s_coin;
    if (screen_is_portrait) {
        width = std::min(800.0, width);
        height = height_inner_margin + top_bar_top_height + stroke_width + 50 + s_opt + 36 + s_tick + 60 + s_btn + 10 + s_coin + 50 + height_inner_margin;
    } else {
        height = std::min(800.0, height);
        width = height_inner_margin + 30 + sw0->switch_width + 50 + b0->width + 30 + height_inner_margin;
    }
    const double W = width, H = height;
    const double area = 50 + s_opt + 36 + s_tick + 60;
    for (int i = 0; i < 2; ++i) {
        // Spreads the two rows at one and two thirds of the area above the buttons. With switches
        // 130 high and a tick box 60 high the area is 50 + 310 + 36 + 60 + 60 = 516, so the rows
        // are centred 172 and 344 below the title bar.
        option_rel_y_normal[i] = -H / 2 + top_bar_top_height + (i + 1) * area / 3;
        option_rel_x[i] = screen_is_portrait ? 0 : -W / 2 + height_inner_margin + 30 + sw0->switch_width / 2;
    }
    // Moves the rows up to make room for the tick box. In the same example the second switch would
    // end at 344 + 65 = 409, past the tick box's top at 396; moved up by 40 it ends at 369. The
    // first row moves less, so the gap between the switches narrows by 20.
    option_rel_y_vegas[0] = option_rel_y_normal[0] - 20;
    option_rel_y_vegas[1] = option_rel_y_normal[1] - 40;
    const bool cumulative = is_vegas_scoring_cumulative(rt());
    option_rel_y = cumulative ? option_rel_y_vegas : option_rel_y_normal;
    tick_box_rel_x = option_rel_x[0];
    tick_box_rel_y = -H / 2 + top_bar_top_height + 50 + s_opt + 36 + tick->height / 2;
    if (!cumulative) tick->image_alpha = tick->image_xscale = tick->image_yscale = 0;
    coin_box_rel_y = H / 2 - height_inner_margin - coin_text_box_height / 2;
    for (int i = 0; i < 2; ++i) {
        const double bh = b0->height;
        if (screen_is_portrait) {
            button_rel_x[i] = 0;
            button_rel_y[i] = -H / 2 + top_bar_top_height + 50 + s_opt + 36 + s_tick + 60 + bh / 2 + i * (bh + 30);
        } else {
            button_rel_x[i] = W / 2 - height_inner_margin - 30 - b0->width / 2;
            const double content_top = -H / 2 + top_bar_top_height + 50;
            const double box_top = coin_box_rel_y - coin_text_box_height / 2;
            // Centres the pair of buttons between the top of the content and the top of the coin
            // box. With those at -300 and 200 and buttons 130 high, the pair is 290 high and the
            // buttons are centred at -130 and 30.
            button_rel_y[i] = (box_top + content_top) / 2 - s_btn / 2 + bh / 2 + i * (bh + 30);
        }
    }
    const int close = gfx.sprite_index(std::string(asset_names::kButtonClose));
    close_button_rel_x = W / 2 - height_inner_margin - 20 - gfx.sprite_width(close) / 2;
    // The cross changes sides for left-handed play, not for right-to-left text.
    if (left_handed) close_button_rel_x = -close_button_rel_x;
    close_button_rel_y = -H / 2 + height_inner_margin + top_bar_top_height / 2;
    // Comes last because the text's vertical offset is derived from coin_box_rel_y, set above.
    lay_out_coin_box();
}

void window_new_game::lay_out_coin_box() {
    Graphics& gfx = engine().gfx();
    gfx.set_font(font);
    const double tw = gfx.string_width(coin_text) * coin_text_scale;
    const double icon_w = gfx.sprite_exists(coin_sprite) ? gfx.sprite_width(coin_sprite) * coin_scale : 0;
    const double badge_w = gfx.sprite_exists(twox_coin_sprite) ? gfx.sprite_width(twox_coin_sprite) * twox_coin_scale : 0;
    // Badge, text and coin are centred as one group. With a text of 200, a coin of 40 and a badge
    // of 30 the group is 200 + 10 + 40 + 15 + 30 = 295 wide: the coin is centred at 127.5, the
    // text at -2.5 and the badge at -132.5. For right-to-left languages these signs flip. The box
    // is 50 wider than the group.
    const double group = tw + 10 + icon_w + (show_twox_coin_sprite ? 15 + badge_w : 0);
    coin_sprite_rel_x = group / 2 - icon_w / 2;
    coin_text_rel_x = group / 2 - icon_w - 10 - tw / 2;
    twox_coin_rel_x = -group / 2 + badge_w / 2;
    if (right_to_left) {
        coin_sprite_rel_x = -coin_sprite_rel_x;
        coin_text_rel_x = -group / 2 + icon_w + 10 + tw / 2;
        twox_coin_rel_x = -twox_coin_rel_x;
    }
    coin_text_rel_x += coin_text_scale * get_font_offset_x(font);
    coin_text_box_width = group + 50;
    coin_text_rel_y = coin_box_rel_y + coin_text_scale * get_font_offset_y(font);
}

void window_new_game::place_children() {
    Engine& e = engine();
    auto place = [&](Instance* child, double rx, double ry) {
        if (!child) return;
        child->x = x + rx;
        child->y = y + ry;
    };
    for (int i = 0; i < 2; ++i) {
        place(e.get(option[i]), option_rel_x[i], option_rel_y[i]);
        place(e.get(button[i]), button_rel_x[i], button_rel_y[i]);
    }
    place(e.get(tick_box), tick_box_rel_x, tick_box_rel_y);
    place(e.get(close_button), close_button_rel_x, close_button_rel_y);
}

void window_new_game::on_step() {
    global_window::on_step();
    // Children are moved only after the window's own position has changed. Code that changes an
    // offset while the window stands still, such as the row animation, has to call place_children
    // itself.
    if (take_position_change()) place_children();
    coin_shine.step(static_cast<double>(ms_passed_since_last_step), engine().gfx().sprite_frames(coin_sprite), rt().random());
}

void window_new_game::outlive_room_entry() {
    set_persistent(true);
    Engine& e = engine();
    // Persistence isn't passed on from the window, so each control is marked separately.
    for (InstanceId child : {option[0].id, option[1].id, tick_box.id, close_button.id, button[0].id, button[1].id})
        if (Instance* c = e.get_instance(child)) c->persistent = true;
    // Catches a slide that is already running on this window; animations of other windows are left
    // alone.
    e.for_each<window_animation_basic>([&](window_animation_basic& a) {
        if (a.window_obj.id == id()) a.persistent = true;
    });
}

void window_new_game::on_draw() {
    global_window::on_draw();
    Graphics& gfx = engine().gfx();
    const double by = y + coin_box_rel_y;
    gfx.set_colour(c_white);
    draw_newgame_coin_box(*this, x - coin_text_box_width / 2, by - coin_text_box_height / 2, x + coin_text_box_width / 2,
                         by + coin_text_box_height / 2, kCoinBoxAlpha * image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(x + coin_text_rel_x, y + coin_text_rel_y, coin_text, coin_text_scale, coin_text_scale, 0);
    const int frames = gfx.sprite_frames(coin_sprite);
    gfx.draw_sprite_ext(coin_sprite, coin_shine.draw_frame(frames), x + coin_sprite_rel_x, by, coin_scale, coin_scale, 0,
                        c_white, image_alpha);
    if (show_twox_coin_sprite)
        gfx.draw_sprite_ext(twox_coin_sprite, 0, x + twox_coin_rel_x, by, twox_coin_scale, twox_coin_scale, 0, c_white,
                            image_alpha);
    // The text and its alpha are set on the shared graphics state, so full opacity is put back for
    // whatever draws next.
    gfx.set_alpha(1);
}

void window_new_game::on_destroy() {
    global_window::on_destroy();
    Engine& e = engine();
    // The controls are instances of their own and would stay in the room if the window didn't
    // destroy them here.
    e.destroy(close_button);
    e.destroy(option[0]);
    e.destroy(option[1]);
    e.destroy(tick_box);
    e.destroy(button[0]);
    e.destroy(button[1]);
}

WindowReopen window_new_game::reopen_after_resize() const {
    Engine& e = engine();
    const option_switch_new_game* draw = e.get(option[0]);
    const option_switch_new_game* mode = e.get(option[1]);
    const tick_box_new_game_reset_cumulative* tick = e.get(tick_box);
    const int draw_section = draw ? draw->enabled_option_index : 0;
    const int mode_section = mode ? mode->enabled_option_index : 0;
    const bool reset = tick && tick->turned_on;
    // The lambda holds plain copies of the choices and no pointer to this window or its controls,
    // so it stays valid after they are destroyed.
    return reopen_as<window_new_game>(
        [=](window_new_game& w) { w.restore_choices(draw_section, mode_section, reset); });
}

// The switches at the kept sections, and the rows and the tick box where the mode switch puts them.
void window_new_game::restore_choices(int draw_section, int mode_section, bool reset_cumulative) {
    Engine& e = engine();
    option_switch_new_game* draw = e.get(option[0]);
    option_switch_new_game* mode = e.get(option[1]);
    tick_box_new_game_reset_cumulative* tick = e.get(tick_box);
    if (!draw || !mode || !tick) return;
    // Keeps the index inside the new switch's sections, since value() indexes the options with it
    // unchecked.
    draw->enabled_option_index = std::clamp(draw_section, 0, draw->total_options - 1);
    mode->enabled_option_index = std::clamp(mode_section, 0, mode->total_options - 1);
    const bool cumulative = mode->enabled_option_index == kGameModeCumulativeSection;
    // lay_out placed the rows by the stored scoring mode, which may differ from the section the
    // player had chosen, so they are set again from the switch. They go straight to their end
    // state without an animation.
    option_rel_y = cumulative ? option_rel_y_vegas : option_rel_y_normal;
    tick->image_alpha = tick->image_xscale = tick->image_yscale = cumulative ? 1 : 0;
    tick->turned_on = reset_cumulative;
    place_children();
}

void create_new_game_window(Runtime& rt) { open_window<window_new_game>(rt, WindowSlide::open_from_below); }

void close_new_game_window_over_next_deal(Runtime& rt) {
    // The window must be marked before the slide is started. With no window open both calls do
    // nothing, so the caller needn't check.
    if (window_new_game* w = rt.engine().first<window_new_game>()) w->outlive_room_entry();
    close_new_game_window(rt);
}

void close_new_game_window(Runtime& rt) {
    Engine& e = rt.engine();
    window_new_game* w = e.first<window_new_game>();
    if (!w) return;
    close_window_once(rt, w->handle<global_window>(), WindowSlide::close_downward,
                      CurveRef{curve_window_slide, "movement_close"});
}

} // namespace kl
