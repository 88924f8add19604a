/*
 * Builds, animates and draws the results window shown after a won deal, and holds the base class
 * that the challenge-completed window shares. A derived on_create calls build, which gathers the
 * results, creates the reveal, the buttons and the title and computes the layout; it then creates
 * its animated layers and calls fit_with_art, which needs that layout. On each step EndWindow
 * advances its clock, the derived class's layers, the title and the reveal, and only then places
 * the child objects. Drawing reads the reveal's state and the stored offsets, which are relative
 * to the window's centre or to the centre of a box in it. The free functions open the window at
 * once or through a delayer, close it, and report whether one is open or pending.
 */
#include "dialogs/window_end_game.hpp"

#include <algorithm>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "core/end_of_game.hpp"
#include "core/feedback.hpp"
#include "dialogs/window_challenge_completed.hpp"
#include "engine/engine.hpp"
#include "ui/drawing.hpp"
#include "ui/window_queries.hpp"
#include "engine/runtime.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "texts/paragraph.hpp"

namespace kl {

namespace {

using namespace asset_names;

// Vertical spacing used by lay_out, from the top edge down to the bottom margin; the window's
// height is the sum of these and the measured parts.
constexpr double kTopBand = 140, kBoxGap = 22, kButtonsGap = 26, kButtonGap = 25, kBottom = 50;
constexpr double kModeScale = 1.1, kRowScale = 1.32, kRowGap = 23;
constexpr double kTrophyScale = 0.56, kTrophyAlpha = 0.3, kTrophyAngle = -18;
constexpr double kBadgeRise = 50, kBadgeShift = 16, kBadgeTextShadow = 3;
constexpr double kCoinScale = 0.8, kCountScale = 2;
// All three are in the unit of ms_passed_since_last_step. The title runs from 250000 to 1750000,
// so the king, starting at 1167000, comes in while the title is still moving.
constexpr double kRibbonStart = 250000, kKingStart = 1167000, kTitleLength = 1500000;
constexpr double kIconSpace = 32, kTextLeft = 15, kTextRight = 30;
constexpr double kRibbonOffsetX = 5;

int sprite(Graphics& gfx, std::string_view name) { return gfx.sprite_index(std::string(name)); }

// t is not clamped: lerp(100, 160, 1.1) gives 166, so a curve that overshoots carries the item
// past its end point.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// How far the solid art of a sequence reaches above its origin at any frame (its additive light may
// spill past the room).
double sequence_reach_above(Runtime& rt, const std::string& name) {
    // An unknown sequence reaches nowhere, so the window is fitted as if it had no art above it.
    const SequenceData* d = sequence_table(rt).find(name);
    if (!d) return 0;
    Graphics& gfx = rt.engine().gfx();
    constexpr double kPi = 3.14159265358979323846;
    // Starting at 0 keeps the result from going negative: art that stays wholly below its origin
    // reaches 0 above it.
    double top = 0;
    for (const SequenceTrack& t : d->tracks) {
        const int s = gfx.sprite_index(t.sprite);
        // Additive tracks are light and may be cut off by the room's edge, so they do not count; a
        // missing sprite has no size to measure.
        if (t.additive || s < 0) continue;
        const double ox = gfx.sprite_xoffset(s), oy = gfx.sprite_yoffset(s);
        for (int f = 0; f < d->length; ++f) {
            // A track covers start up to but not including end, and a frame with no alpha shows
            // nothing, so neither may enlarge the reach.
            if (f < t.start || f >= t.end || t.value(TrackParam::alpha, f) <= 0) continue;
            const double xs = t.value(TrackParam::xscale, f), ys = t.value(TrackParam::yscale, f);
            const double a = t.value(TrackParam::angle, f) * kPi / 180;
            // The four corners are scaled and rotated about the sprite's origin, and the smallest
            // y is kept because y grows downwards. A centred 100 by 200 sprite at y -50 reaches
            // 150 when upright, but turned by 90 degrees only 100.
            for (double lx : {-ox, gfx.sprite_width(s) - ox})
                for (double ly : {-oy, gfx.sprite_height(s) - oy})
                    top = std::min(top, t.value(TrackParam::y, f) - lx * xs * std::sin(a) + ly * ys * std::cos(a));
        }
    }
    return -top;
}

} // namespace

// ---- Delayer, title, buttons and badge ---------------------------------------------------------------

void kln_window_endgame_delayer::on_step() {
    // The base step runs the wait; once perform_action answers true, the window is opened and the
    // delayer removes itself, so it acts only once.
    delayer_generic::on_step();
    if (!perform_action()) return;
    create_end_game_window(rt());
    engine().destroy(id());
}

void title_end_game::on_draw() {
    if (image_alpha <= 0) return;
    Graphics& gfx = engine().gfx();
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    // The font's offset is multiplied by the title's scale, so the correction keeps its proportion
    // while the title grows.
    gfx.draw_text_transformed(x + image_xscale * get_font_offset_x(font), y + image_yscale * get_font_offset_y(font), text,
                              image_xscale, image_yscale, image_angle);
    gfx.set_alpha(1);
}

// Fits icon and label into a fixed width of 700. With a 100 wide icon the label has 700 - 32 - 100
// - 45 = 523; a text 400 wide gets scale 523 / 400, about 1.31, while a short one stops at 1.75.
// The icon's centre is then -268 and the label's 58.5, or 268 and -58.5 in the right-to-left form.
void button_end_game_action::prepare(int icon_sprite, const std::string& label, bool right_to_left) {
    Graphics& gfx = engine().gfx();
    icon = icon_sprite;
    text = label;
    font = get_language_font(get_language(rt()));
    width = 700;
    const int blue = sprite(gfx, kButtonBlue);
    // The sprite's height includes its shadow above and below; removing both margins leaves the
    // visible button, which lay_out stacks.
    height = (gfx.sprite_exists(blue) ? gfx.sprite_height(blue) : 136) - 2 * DialogActionButton::kShadowMargin;
    // string_width measures in the current font, so the font must be set before the label is
    // measured.
    gfx.set_font(font);
    const double icon_w = gfx.sprite_exists(icon) ? gfx.sprite_width(icon) : 0;
    icon_x = -width / 2 + kIconSpace + icon_w / 2;
    const double a = width - kIconSpace - icon_w - (kTextLeft + kTextRight);
    const double tw = gfx.string_width(text);
    font_size = tw > 0 ? std::min(1.75, a / tw) : 1.75;
    title_x = right_to_left ? -width / 2 + kTextRight + a / 2 : width / 2 - kTextRight - a / 2;
    if (right_to_left) icon_x = -icon_x;
    // The font offset is added after mirroring: it corrects the glyphs themselves and keeps its
    // sign in both directions.
    title_x += font_size * get_font_offset_x(font);
    title_y = font_size * get_font_offset_y(font);
}

void button_end_game_action::on_step() {
    // Locked during the rise, like every dialog button during a window slide.
    locked = is_window_animation_playing(rt()) || image_alpha < 1;
    // Runs after locked is refreshed, so the base step works with the state of this step and not
    // of the previous one.
    Button_Global::on_step();
    if (!performAction) return;
    Runtime& r = rt();
    // The won deal was settled by end_game: the window only leaves it.
    close_end_game_window(r);
    // The same button class serves both end windows; each close call returns at once when its
    // window is not open.
    close_challenge_completed_window(r);
    if (new_deal) kln_create_new_deal(r);
    else kln_create_replay_deal(r);
}

void button_end_game_video_ad::on_create() {
    DialogButton::on_create();
    _channel_down = {17, "down"};
    _channel_up_press = {17, "up"};
    _channel_up_release = _channel_angle_release = {48, "up"};
    press_anim_time_lim = press_anim_time = 90000;
    release_anim_time_lim = release_anim_time = 200000;
    Graphics& gfx = engine().gfx();
    const int pic = sprite(gfx, kDialogShopDoubleCoins);
    // The size is fixed here from kBaseScale alone; a missing picture still leaves a 100 by 100
    // button.
    width = gfx.sprite_exists(pic) ? gfx.sprite_width(pic) * kBaseScale : 100;
    height = gfx.sprite_exists(pic) ? gfx.sprite_height(pic) * kBaseScale : 100;
}

void button_end_game_video_ad::on_draw() {
    Graphics& gfx = engine().gfx();
    // image_xscale is included in the drawing only, so a bounce changes the picture while width
    // and height stay as created.
    const double s = kBaseScale * image_xscale;
    gfx.draw_sprite_ext(sprite(gfx, kDialogShopDoubleCoins), 0, x, y, s, s, image_angle, c_white, image_alpha);
}

// ---- The shared end window -----------------------------------------------------------------------

void EndWindow::build(const std::string& ribbon_title, bool doubling, int title_depth) {
    // The order matters: fonts come before the buttons and the layout, and the badge and buttons
    // before lay_out, which reads the button height and checks whether the badge exists. The crown
    // mask and title bar are prepared after lay_out because it replaces the window's height.
    Engine& e = engine();
    Graphics& gfx = e.gfx();
    show_title = false;
    width = std::min(800.0, width);
    const int language = get_language(rt());
    font = get_language_font(language);
    title_font = get_language_title_font(language);
    game_mode_text = string_game_mode_text(rt());
    info_title = {lan_endgame_score(language), lan_endgame_time(language), lan_endgame_moves(language)};
    RevealSetup setup;
    setup.values = {get_temp_value_points(rt()), get_temp_value_time(rt()), get_temp_value_moves(rt())};
    setup.records = {get_temp_best_score_achieved(rt()), get_temp_best_time_achieved(rt()),
                     get_temp_best_moves_achieved(rt())};
    setup.coin_earnings = get_temp_value_coin_earnings(rt());
    setup.doubling = doubling;
    // The reveal is mirrored only in the doubling form; the other form always reads left to right
    // here.
    setup.right_to_left = doubling && right_to_left;
    setup.coin_frames = gfx.sprite_frames(sprite(gfx, kDialogCoin));
    setup.trophy_frames = gfx.sprite_frames(sprite(gfx, kDialogTrophy));
    m_reveal = std::make_unique<EndGameReveal>(setup);
    // With no coins earned there is nothing to double, so no badge is made and lay_out shows the
    // deal-completed message instead.
    if (doubling && setup.coin_earnings > 0) video_ad_button = e.create<button_end_game_video_ad>(x, y, kDialogControlDepth);
    for (int i = 0; i < 2; ++i) {
        auto* b = e.get(action_button[i] = e.create<button_end_game_action>(x, y, kDialogControlDepth));
        b->new_deal = i == 0;
        b->prepare(sprite(gfx, i == 0 ? kDialogIconNewDeal : kDialogIconReplay),
                   i == 0 ? lan_new_game_new_deal(language) : lan_new_game_replay_deal(language), right_to_left);
    }
    lay_out(doubling);
    window_prepare_crown_mask();
    window_prepare_title_bar();
    auto* t = e.get(m_title = e.create<title_end_game>(x, y, depth + title_depth));
    t->text = ribbon_title;
    t->font = title_font;
    // The title stays invisible until on_step passes kRibbonStart and takes its scale and alpha
    // from the curves.
    t->image_xscale = t->image_yscale = t->image_alpha = 0;
    // The badge may not have been created; the lookup then gives null and the loop skips it.
    for (InstanceId part : {video_ad_button.id, action_button[0].id, action_button[1].id, m_title.id})
        if (Instance* p = e.get_instance(part)) take_part(*p);
}

// Finds a scale and a resting height that keep panel and art on the screen. It must follow build,
// since it uses height and ribbon_y, and the layers must already exist to be measured.
void EndWindow::fit_with_art(std::initializer_list<Handle<SequenceLayer>> art) {
    Engine& e = engine();
    double reach = 0;
    for (Handle<SequenceLayer> layer : art) {
        SequenceLayer* s = e.get(layer);
        if (!s) continue;
        take_part(*s);
        // The layers overlap around one line, so the tallest one decides the space needed; their
        // reaches are not added up.
        reach = std::max(reach, sequence_reach_above(rt(), s->sequence_name()));
    }
    // The art stands on the ribbon's line, 40 above the top edge.
    const double above = std::max(0.0, -height / 2 - ribbon_y + reach);
    const double k = fit_to_room(above);
    const Box area = window_area_for_screen(rt());
    const double centre = e.room_height() / 2;
    // The panel keeps inside the window area. The art of a window at its own size may reach into the area's
    // top margin, never past the room; a window shrunk to fit keeps its art inside the area too.
    const double top = k < 1 ? area.y1 : 0;
    const double highest = top + k * (height / 2 + above), lowest = area.y2 - k * height / 2;
    // std::clamp requires its lower bound not to exceed the upper one, so a window too tall for
    // the space takes the midpoint and shares the overflow. At scale 1 with height 1200, 340 above
    // it and an area ending at 1400, highest is 940 and lowest 800, so the centre rests at 870.
    const double rest = highest <= lowest ? std::clamp(centre + kRiseBelowCentre, highest, lowest) : (highest + lowest) / 2;
    // Stored as a distance from the room's centre, not as a position in the room.
    rise_below_centre = rest - centre;
}

// Measures the texts and stacks the info box, the coin box and the two buttons. Rows are placed
// relative to the info box's centre, boxes and buttons relative to the window's centre; y grows
// downwards, so the top edge is -H / 2.
void EndWindow::lay_out(bool doubling) {
    Graphics& gfx = engine().gfx();
    gfx.set_font(font);
    const double h_m = gfx.string_height(game_mode_text), h_t = gfx.string_height(info_title[0]);
    const int video = sprite(gfx, kDialogVideo2x);
    section_coin_height = gfx.sprite_exists(video) ? gfx.sprite_height(video) : 150;
    const double B = engine().get(action_button[0])->height;
    section_info_width = width - 70;
    // With both text heights at 50 this is 40 + 55 + 42 + 198 + 46 - 5 = 376: top margin, mode
    // line, gap, three rows, two row gaps and a small trim.
    const double S = 40 + kModeScale * h_m + 42 + 3 * kRowScale * h_t + 2 * kRowGap - 5;
    section_info_height = S;
    // For S = 376, a coin box of 150 and buttons of 120 the height is 140 + 376 + 22 + 150 + 26 +
    // 265 + 50 = 1029.
    height = kTopBand + S + kBoxGap + section_coin_height + kButtonsGap + (2 * B + kButtonGap) + kBottom;
    const double H = height, W = section_info_width;
    // With those numbers the info box is centred at -186.5 and the coin box at 98.5, leaving
    // exactly kBoxGap between them.
    section_info_rel_y_end = -H / 2 + kTopBand + S / 2;
    section_coin_rel_y_end = section_info_rel_y_end + S / 2 + kBoxGap + section_coin_height / 2;
    game_mode_rel_y = -S / 2 + 40 + kModeScale * h_m / 2;
    // Row text height 50 gives a pitch of 66 + 23 = 89, so the rows of the example lie at -51, 38
    // and 127.
    for (int i = 0; i < 3; ++i) info_icon_rel_y[i] = game_mode_rel_y + kModeScale * h_m / 2 + 42 + i * (kRowScale * h_t + kRowGap);
    // Buttons are placed from the bottom up, the replay button last; in the example they are
    // centred at 404.5 and 259.5, which leaves kButtonsGap below the coin box.
    action_button_rel_y_end[1] = H / 2 - kBottom - B / 2;
    action_button_rel_y_end[0] = action_button_rel_y_end[1] - (B + kButtonGap);
    const bool mirrored = right_to_left;
    info_icon_rel_x = -W / 2 + 80;
    info_title_rel_x_start = info_icon_rel_x;
    info_title_rel_x_end = info_icon_rel_x + 60;
    info_trophy_rel_x = W / 2 - 75;
    info_value_rel_x = info_trophy_rel_x - 50;
    // Mirroring is a change of sign because the offsets are measured from the centre. At a box
    // width of 730 the icon moves from -285 to 285 and the value from 240 to -240.
    if (mirrored) {
        info_icon_rel_x = -info_icon_rel_x;
        info_title_rel_x_start = -info_title_rel_x_start;
        info_title_rel_x_end = -info_title_rel_x_end;
        info_value_rel_x = -info_value_rel_x;
        info_trophy_rel_x = -info_trophy_rel_x;
    }
    // Measured while the text font is still set; the title font chosen below would give another
    // width.
    const double score_w = gfx.string_width(std::to_string(get_temp_value_points(rt())));
    // The coins start just left of the score value: with the value at 240 and a score 100 wide,
    // 240 - 132 - 10 = 98. Mirrored, they start left of the row's title, whose end offset has
    // already changed sign.
    anim_coin_rel_x_start = mirrored ? info_title_rel_x_end - kRowScale * gfx.string_width(info_title[0]) - 10
                                     : info_value_rel_x - kRowScale * score_w - 10;
    gfx.set_font(title_font);
    const int ribbon = sprite(gfx, kDialogHighscoreRibbon);
    const double tw = gfx.string_width(lan_endgame_highscore(get_language(rt())));
    // Keeps the label within 64 percent of the ribbon less 10: a 300 wide ribbon and a 500 wide
    // label give 182 / 500, about 0.36. Without a ribbon or a label width the member keeps its
    // earlier value.
    if (tw > 0 && gfx.sprite_exists(ribbon)) highscore_font_scale_max = std::min(0.5, (0.64 * gfx.sprite_width(ribbon) - 10) / tw);
    const int coin = sprite(gfx, kDialogCoin), shop = sprite(gfx, kDialogShopDoubleCoins);
    coin_rel_x = -section_info_width / 2 + 90;
    coin_2x_rel_x = section_info_width / 2 - (gfx.sprite_exists(video) ? gfx.sprite_width(video) : 200) / 2 + 3;
    coin_text_rel_y = 2 * (get_font_offset_y(font) + 2);
    const double coin_w = gfx.sprite_exists(coin) ? gfx.sprite_width(coin) : 0;
    const double shop_w = gfx.sprite_exists(shop) ? gfx.sprite_width(shop) : 0;
    show_deal_completed = doubling && get_temp_value_coin_earnings(rt()) <= 0;
    // In the doubling form the count needs the badge, which build creates only for positive
    // earnings; the other form shows the count even at zero.
    show_count = !doubling || engine().exists(video_ad_button);
    // Centres the count between the badge's left edge and the coin icon's right edge.
    coin_text_rel_x = show_count ? ((coin_2x_rel_x - button_end_game_video_ad::kBaseScale * shop_w / 2) +
                                    (coin_rel_x + kCoinScale * coin_w / 2)) / 2
                                 : 0;
    ribbon_y = -H / 2 - 40;
    // Comes last because it divides the coin box whose width and height are set above.
    if (show_deal_completed) lay_out_deal_completed();
}

void EndWindow::lay_out_deal_completed() {
    Graphics& gfx = engine().gfx();
    const int language = get_language(rt());
    const std::string label = lan_endgame_deal_completed(language);
    const int mark = sprite(gfx, kIconDealCompleted);
    const double I = gfx.sprite_exists(mark) ? gfx.sprite_width(mark) : 96;
    const double C_w = section_info_width, C = section_coin_height;
    gfx.set_font(font);
    coin_dc_text_sep = gfx.string_height(label);
    // The wrap width is divided by 1.1 because the text is drawn at that scale. For a box of 730
    // and an icon of 96 it is 554 / 1.1, about 504.
    coin_dc_text_w = (C_w - I - 2 * 20 - 40) / 1.1;
    coin_dc_text = lan_prepare_paragraph(gfx, label, coin_dc_text_w, language);
    const double h = 1.1 * gfx.string_height_ext(coin_dc_text, coin_dc_text_sep, coin_dc_text_w);
    // Text taller than the box less 40 is scaled down to fit: in a box of 150, a height of 220
    // turns 1.1 into 1.1 * 110 / 220 = 0.55.
    coin_dc_text_scale_og = h > C - 40 ? 1.1 * (C - 40) / h : 1.1;
    const double T = coin_dc_text_scale_og * gfx.string_width_ext(coin_dc_text, coin_dc_text_sep, coin_dc_text_w);
    // The free width becomes three equal gaps: left of the text, between text and icon, and right
    // of the icon. With a box of 730, an icon of 96 and a text of 400, each is 194 / 3, about 65.
    const double g = (C_w - 2 * 20 - I - T) / 3;
    coin_dc_text_rel_x = -C_w / 2 + 20 + g + T / 2;
    coin_dc_icon_rel_x = C_w / 2 - 20 - g - I / 2;
    if (right_to_left) {
        coin_dc_text_rel_x = -coin_dc_text_rel_x;
        coin_dc_icon_rel_x = -coin_dc_icon_rel_x;
    }
}

void EndWindow::start_sequence(Handle<SequenceLayer> layer, double x_offset) {
    if (SequenceLayer* s = engine().get(layer)) {
        // The scale must be set before place_sequence is called, which ignores a layer whose scale
        // is zero or less.
        s->set_scale(1, 1);
        s->play();
    }
    place_sequence(layer, x_offset, ribbon_y);
}

void EndWindow::place_sequence(Handle<SequenceLayer> layer, double x_offset, double y_offset) {
    SequenceLayer* s = engine().get(layer);
    // A scale of zero or less marks a layer that has not started; it stays where it was created
    // until start_sequence raises the scale.
    if (!s || s->image_xscale <= 0) return;
    s->x = x + x_offset;
    s->y = y + y_offset;
}

void EndWindow::place_children() {
    Engine& e = engine();
    for (int i = 0; i < 2; ++i) {
        if (auto* b = e.get(action_button[i])) {
            b->x = x;
            // Elements 2 and 3 of the reveal are the two action buttons; the offset moves them
            // from their final places while they rise.
            b->y = y + action_button_rel_y_end[i] + m_reveal->element_offset(2 + i);
        }
    }
    if (auto* badge = e.get(video_ad_button)) {
        badge->x = x + coin_2x_rel_x;
        badge->y = y + section_coin_rel_y() + coin_2x_rel_y;
    }
    if (auto* t = e.get(m_title)) {
        t->x = x;
        // Uses the offset that on_step has just computed, so the title moves with its curve and
        // with the window in the same step.
        t->y = y + ribbon_y + m_title_gap + m_title_offset;
    }
    place_sequences();
}

// The parts inside the window move for its first seconds (the rise, the title), so they are placed
// every step, after the window's own position is final for the step.
void EndWindow::on_step() {
    global_window::on_step();
    take_position_change();
    // The clock moves before step_sequences, so a derived class compares its start times with the
    // time of this step.
    m_time += static_cast<double>(ms_passed_since_last_step);
    step_sequences();
    if (m_time >= kRibbonStart) {
        // The title has its own clock, capped at kTitleLength so the curve position never passes
        // 1; 750000 gives 0.5, and after the end the title keeps its final pose.
        m_title_time = std::min(m_title_time + static_cast<double>(ms_passed_since_last_step), kTitleLength);
    }
    if (auto* t = engine().get(m_title)) {
        const CurveTable& c = engine().curves();
        const double r = m_title_time / kTitleLength;
        // Before the ribbon starts the values are forced to 0, whatever the curves hold at their
        // beginning.
        const bool shown = m_time >= kRibbonStart;
        t->image_xscale = shown ? c.value(curve_ribbon_title, "xscale", r) * m_title_scale_max : 0;
        t->image_yscale = shown ? c.value(curve_ribbon_title, "yscale", r) * m_title_scale_max : 0;
        t->image_alpha = shown ? c.value(curve_ribbon_title, "alpha", r) : 0;
        m_title_offset = (shown ? c.value(curve_ribbon_title, "pos_y", r) : 0) * m_title_offset_max;
    }
    // The reveal reports the step in which the badge should bounce; without a badge that answer
    // has no effect.
    const bool bounce = m_reveal->step(static_cast<double>(ms_passed_since_last_step), engine().curves(), rt().random());
    if (bounce)
        if (auto* badge = engine().get(video_ad_button)) start_release_bounce(*badge);
    place_children();
}

void EndWindow::draw_rows(Graphics& gfx, double bx, double by) {
    const int icons[3] = {sprite(gfx, kIconScore), sprite(gfx, kIconTime), sprite(gfx, kIconMoves)};
    const int placeholder = sprite(gfx, kDialogTrophyPlaceholder), trophy = sprite(gfx, kDialogTrophy),
              white = sprite(gfx, kDialogTrophyWhite), badge = sprite(gfx, kDialogHighscoreRibbon);
    const HAlign title_align = right_to_left ? HAlign::right : HAlign::left;
    const HAlign value_align = right_to_left ? HAlign::left : HAlign::right;
    const std::string highscore = lan_endgame_highscore(get_language(rt()));
    for (int i = 0; i < 3; ++i) {
        const RevealRow& row = m_reveal->row(i);
        const double ry = by + info_icon_rel_y[i];
        gfx.draw_sprite_ext(icons[i], 0, bx + info_icon_rel_x, ry, row.icon_scale, row.icon_scale, row.icon_angle, c_white,
                            image_alpha);
        // The title slides between two stored offsets that lay_out has already mirrored, so the
        // same formula serves both directions.
        const double tx = lerp(info_title_rel_x_start, info_title_rel_x_end, row.title_pos);
        const double text_y = ry + kRowScale * get_font_offset_y(font);
        draw_set_text_properties(gfx, font, title_align, VAlign::middle, c_white, row.title_alpha * image_alpha);
        gfx.draw_text_transformed(bx + tx, text_y, info_title[i], row.title_scale, row.title_scale, 0);
        draw_set_text_properties(gfx, font, value_align, VAlign::middle, c_white, row.value_alpha * image_alpha);
        gfx.draw_text_transformed(bx + info_value_rel_x, text_y, row.value_text, kRowScale, kRowScale, 0);
        gfx.draw_sprite_ext(placeholder, 0, bx + info_trophy_rel_x, ry, kTrophyScale, kTrophyScale, kTrophyAngle, c_white,
                            kTrophyAlpha * image_alpha);
        // A row without a record ends here, with only the faint trophy placeholder; the ribbon and
        // the real trophy follow for records alone.
        if (!m_reveal->setup().records[i]) continue;
        const double hx = bx + info_trophy_rel_x + row.badge_pos_x * kBadgeShift;
        // A positive badge_pos_y lifts the ribbon, as y grows downwards: at 1 it stands 50 above
        // the row.
        const double hy = ry - row.badge_pos_y * kBadgeRise;
        gfx.draw_sprite_ext(badge, 0, hx, hy, row.badge_scale, row.badge_scale, row.badge_angle, c_white, row.badge_alpha);
        const double ts = row.badge_text_scale_ratio * highscore_font_scale_max;
        const double text_hy = hy + ts * get_font_offset_y(title_font);
        draw_set_text_properties(gfx, title_font, HAlign::center, VAlign::middle, c_black, row.badge_alpha);
        // The black copy is the shadow and must be drawn before the white text; at a scale of 0.5
        // it lies 1.5 lower.
        gfx.draw_text_transformed(hx, text_hy + ts * kBadgeTextShadow, highscore, ts, ts, row.badge_angle);
        draw_set_text_properties(gfx, title_font, HAlign::center, VAlign::middle, c_white, row.badge_alpha);
        gfx.draw_text_transformed(hx, text_hy, highscore, ts, ts, row.badge_angle);
        // One frame number serves both trophy sprites, so the white overlay matches the pose of
        // the trophy beneath it.
        const int frame = row.trophy_shine.draw_frame(gfx.sprite_frames(trophy));
        gfx.draw_sprite_ext(trophy, frame, bx + info_trophy_rel_x, ry, row.trophy_scale, row.trophy_scale, row.trophy_angle,
                            c_white, row.trophy_alpha);
        gfx.draw_sprite_ext(white, frame, bx + info_trophy_rel_x, ry, row.trophy_scale, row.trophy_scale, row.trophy_angle,
                            c_white, row.white_trophy_alpha);
    }
}

void EndWindow::draw_coin_box(Graphics& gfx) {
    const double cy = y + section_coin_rel_y();
    const double W = section_info_width;
    gfx.set_colour(c_white);
    draw_window_item_blue(gfx, x - W / 2, cy - section_coin_height / 2, x + W / 2, cy + section_coin_height / 2, image_alpha);
    // The message replaces the whole content of the box, so the coin, the count and the flying
    // coins are skipped by the return below.
    if (show_deal_completed) {
        const double a = image_alpha;
        const double scale = m_reveal->deal_completed_icon_scale();
        gfx.draw_sprite_ext(sprite(gfx, kIconDealCompleted), 0, x + coin_dc_icon_rel_x, cy, scale, scale, 0, c_white, a);
        const double ts = m_reveal->deal_completed_text_scale() * coin_dc_text_scale_og;
        draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, a);
        gfx.draw_text_ext_transformed(x + coin_dc_text_rel_x, cy + ts * get_font_offset_y(font), coin_dc_text,
                                      coin_dc_text_sep, coin_dc_text_w, ts, ts, 0);
        gfx.set_alpha(1);
        return;
    }
    const int coin = sprite(gfx, kDialogCoin);
    gfx.draw_sprite_ext(coin, m_reveal->coin_shine().draw_frame(gfx.sprite_frames(coin)), x + coin_rel_x, cy, kCoinScale,
                        kCoinScale, 0, c_white, image_alpha);
    // The flying coins feed the count, so without a count they are left out as well.
    if (!show_count) return;
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(x + coin_text_rel_x, cy + coin_text_rel_y, m_reveal->earned_coins_text(), kCountScale,
                              kCountScale, 0);
    // The flying coins, from the score row (first wave) or the badge (doubling wave) to the coin icon.
    const bool doubling = m_reveal->doubling_wave();
    const double bx = x, by = y + section_info_rel_y();
    const double sx = doubling ? x + coin_2x_rel_x - 48 : bx + anim_coin_rel_x_start;
    const double sy = doubling ? cy + coin_2x_rel_y - 48 : by + info_icon_rel_y[0];
    const double ex = x + coin_rel_x, ey = cy;
    for (int i = 0; i < kRevealCoins; ++i) {
        const RevealCoin& c = m_reveal->coin(i);
        if (c.alpha <= 0) continue;
        // The two axes follow separate progress values, so a coin can fly along a bend. From 268
        // to -275, a pos_x of 0.5 puts it at -3.5.
        gfx.draw_sprite_ext(coin, 0, lerp(sx, ex, c.pos_x), lerp(sy, ey, c.pos_y), c.scale, c.scale, 0, c_white, c.alpha);
    }
    gfx.set_alpha(1);
}

void EndWindow::on_draw() {
    // The base class draws the panel first; the boxes, rows and coins are drawn on top of it.
    global_window::on_draw();
    Graphics& gfx = engine().gfx();
    const double bx = x, by = y + section_info_rel_y();
    const double W = section_info_width, S = section_info_height;
    gfx.set_colour(c_white);
    draw_window_item_blue(gfx, bx - W / 2, by - S / 2, bx + W / 2, by + S / 2, image_alpha);
    draw_set_text_properties(gfx, font, HAlign::center, VAlign::middle, c_white, image_alpha);
    gfx.draw_text_transformed(bx, by + game_mode_rel_y + kModeScale * get_font_offset_y(font), game_mode_text, kModeScale,
                              kModeScale, 0);
    draw_rows(gfx, bx, by);
    draw_coin_box(gfx);
    gfx.set_alpha(1);
}

void EndWindow::on_destroy() {
    global_window::on_destroy();
    Engine& e = engine();
    e.destroy(video_ad_button);
    // Child objects belong to the engine, not to this object, so they must be destroyed by handle.
    for (const auto& b : action_button) e.destroy(b);
    // The title goes with the window, so a window ended without a room entry leaves nothing behind.
    e.destroy(m_title);
}

// ---- The end-game window ---------------------------------------------------------------------------

void window_end_game::on_create() {
    global_window::on_create();
    // Set before build, which uses it for the button layout, the offsets and the reveal.
    right_to_left = lan_is_right_to_left(get_language(rt()));
    build(lan_endgame_youwin(get_language(rt())), true, -2);
    Engine& e = engine();
    const double rw = e.room_width(), rh = e.room_height();
    king = layer_sequence_create(e, depth + 1, rw / 2, -rh / 2, std::string(kSeqEndKing));
    // The king is created behind the window's depth and the ribbon in front of it; the title, at
    // -2, lies in front of the ribbon.
    ribbon = layer_sequence_create(e, depth - 1, rw / 2, -rh / 2, std::string(kSeqEndRibbon));
    if (SequenceLayer* r = e.get(ribbon)) r->x = x + kRibbonOffsetX;
    fit_with_art({king, ribbon});
}

void window_end_game::step_sequences() {
    Engine& e = engine();
    SequenceLayer* r = e.get(ribbon);
    SequenceLayer* k = e.get(king);
    // The scale doubles as the started flag: start_sequence raises it to 1, so the condition fails
    // on later steps and the layer is not restarted.
    if (r && r->image_xscale <= 0 && m_time >= kRibbonStart) start_sequence(ribbon, kRibbonOffsetX);
    if (k && k->image_xscale <= 0 && m_time >= kKingStart) start_sequence(king, 0);
}

void window_end_game::place_sequences() {
    place_sequence(ribbon, kRibbonOffsetX, ribbon_y);
    place_sequence(king, 0, ribbon_y);
}

void window_end_game::on_destroy() {
    EndWindow::on_destroy();
    engine().destroy(king);
    engine().destroy(ribbon);
}

void create_end_game_window(Runtime& rt) {
    // When the opening is refused, neither the sound nor the log line follows.
    if (!open_window<window_end_game>(rt, WindowSlide::rise_below_centre)) return;
    aud_play_game_win(rt);
    rt.log("End-game window opened");
}

void create_end_game_window_delayed(Runtime& rt) {
    // The check also counts a waiting delayer, so repeated calls leave just one, and none is added
    // while either end window is open.
    if (does_end_game_window_exist(rt)) return;
    rt.engine().create<kln_window_endgame_delayer>(0, 0, 0);
}

void close_end_game_window(Runtime& rt) {
    Engine& e = rt.engine();
    // Pending delayers go first, even when no window is open; otherwise one could open the window
    // after it was told to close.
    e.destroy_all<kln_window_endgame_delayer>();
    window_end_game* w = e.first<window_end_game>();
    if (!w) return;
    close_window_once(rt, w->handle<global_window>(), WindowSlide::close_downward);
}

bool does_end_game_window_exist(Runtime& rt) {
    Engine& e = rt.engine();
    // A pending delayer counts as an existing window, so callers see the interval before the
    // opening as taken.
    return e.any<kln_window_endgame_delayer>() || e.any<window_end_game>() || e.any<window_challenge_completed>();
}

} // namespace kl
