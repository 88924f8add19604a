/*
 * Turns one section of the saved statistics into ready-to-show texts and lays them out as the five
 * boxed items of a statistics page. stats_page_figures does the reading and formatting, and the
 * create_stat_section_* functions take its results. Each of them gets a new item from make_item,
 * measures the texts in the current language's font, sets the item's height and stores places
 * relative to the item's centre. The draw_in_list methods later add the centre they are given and
 * measure no text, so an item shows the figures and language it was made with, and a change of
 * either needs a new item.
 */
#include "settings/stats_items.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "assets/generator/asset_names.hpp"
#include "core/counters.hpp"
#include "engine/engine.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "settings/statistics.hpp"
#include "texts/labels.hpp"
#include "texts/language.hpp"
#include "ui/drawing.hpp"

namespace kl {

namespace {

// Stands both for a figure that has no game behind it and for a value that is not finite, so
// neither can be mistaken for a real 0.
constexpr const char* kNoData = "-";

// Scales and gaps of the five items.
struct OverallLayout {
    // Scales multiply a text's or sprite's natural size, while insets and gaps are used as they
    // are, so a gap stays the same when a label is scaled down.
    static constexpr double kLabelScale = 1.25, kValueScale = 1.4, kIconScale = 0.4;
    static constexpr double kColumnsInset = 20, kIconGap = 8;
    static constexpr double kTop = 55, kLineGap = 15, kBottom = 35;
};
// kSpan is the share of the item's width that the outer columns may use. The negative
// kLabelOverlap is added like the other gaps and so pulls the "Won" and "Lost" labels up by 10,
// which works because they stand at the two ends and not under the centred count.
struct CountLayout {
    static constexpr double kTitleScale = 1.3, kValueScale = 1.4, kLabelScale = 1, kPercentScale = 0.9;
    static constexpr double kSpan = 0.92, kBarInset = 30, kBarHeight = 20, kPercentInset = 10, kPercentGap = 1;
    static constexpr double kTop = 45, kTitleGap = 2, kLabelOverlap = -10, kLabelGap = 2, kBottom = 36;
};
// The block of lines may take 90% of the width but at most 1000: a width of 600 gives 540, and
// 1200 gives 1000 instead of 1080.
struct StreakLayout {
    static constexpr double kScale = 1.15, kSpan = 0.9, kMaxSpan = 1000, kDrop = 14, kMargin = 50;
    static constexpr double kMinGap = 30; // between the widest label and the widest count
};
// kTop, kTitleGap, kRowGap and kBottom go into both the height and the row places in the maker, so
// a new gap must be added to both sums or the rows leave their box.
struct BestLayout {
    static constexpr double kTitleScale = 1.15, kValueScale = 1.3, kIconScale = 0.4, kIconGap = 12;
    static constexpr double kTop = 45, kTitleGap = 15, kRowGap = 5, kBottom = 35;
    static constexpr double kBoxGap = 6; // the two boxes stand apart by twice this
};
// kTop to kBottom describe one of the two sections, not the whole item, whose height is twice
// their sum.
struct GeneralLayout {
    static constexpr double kTitleScale = 0.9, kTextScale = 1.1, kIconScale = 0.45;
    static constexpr double kSpan = 0.92, kMaxSpan = 1200, kIndent = 12, kStartGap = 20;
    static constexpr double kTop = 60, kIconGap = 24, kLineGap = 12, kBottom = 38;
};

double text_width(Graphics& g, const std::string& s, double scale) { return scale * g.string_width(s); }
double line_height(Graphics& g, const std::string& s, double scale) { return scale * g.string_height(s); }
double sprite_w(Graphics& g, int sprite, double scale) { return scale * g.sprite_width(sprite); }
double sprite_h(Graphics& g, int sprite, double scale) { return scale * g.sprite_height(sprite); }

// The common fields of every item, before its own layout.
template <class Item>
Item& make_item(Runtime& rt, Handle<Item>& h, double x, double y, double width) {
    // The height is not set here: it depends on measured texts, so each maker sets it before
    // working out places from it. The handle is filled through h, and the returned reference is
    // for use while the maker runs.
    Engine& e = rt.engine();
    h = e.create<Item>(x, y, stats_page_item_generic::kDepth);
    Item& item = *e.get(h);
    item.width = width;
    item.font = get_language_font(rt);
    // The offsets are for text at scale 1. The makers multiply them by a text's own scale before
    // adding them to its place, so text of different sizes gets the same relative correction.
    item.font_offset_x = get_font_offset_x(item.font);
    item.font_offset_y = get_font_offset_y(item.font);
    item.right_to_left = lan_is_right_to_left(rt);
    // Text is measured in the font last set, so this has to come before any string_width or
    // string_height call in the makers. Without it the layout would be worked out for whatever
    // font was in use before.
    e.gfx().set_font(item.font);
    return item;
}

// A value read with default 0; the text of a figure whose data is missing is "-".
struct Section {
    // Holds a reference and a view, not copies, so a Section must not outlive the file or the
    // section name. It reads with 0 and not with the writer's defaults, so an absent best comes
    // out as 0 and not as a figure like -999999999999. The callers must therefore decide from the
    // game counts whether a 0 is real.
    const IniFile& file;
    std::string_view name;
    double operator()(StatKey key) const { return file.read_real(name, stat_key_name(key), 0.0); }
};

// The value is worked out by the caller before this call even when none is true, so a quotient
// passed in must be guarded against a zero divisor at the call itself.
std::string number_or_none(bool none, double value) { return none ? kNoData : stat_number_text(value); }
std::string time_or_none(bool none, double value) { return none ? kNoData : stat_time_text(value); }

} // namespace

// ---- Figures ------------------------------------------------------------------------------------------

std::string stat_number_text(double value) {
    // Infinity and NaN would otherwise be printed as words such as "inf" or "nan".
    if (!std::isfinite(value)) return kNoData;
    char buf[64];
    // Two decimals at most: averages are plain quotients; whole figures show no decimals.
    if (std::abs(value) < 1e15) std::snprintf(buf, sizeof buf, "%.2f", value);
    else std::snprintf(buf, sizeof buf, "%.0f", value);
    std::string s = buf;
    // Zeros are stripped only after a decimal point is found: 12.5 goes "12.50" to "12.5", and 40
    // goes "40.00" to "40." to "40". Without the test, a value of 1e15, printed with no decimals,
    // would lose its zeros and read "1".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value such as -0.001 prints as "-0.00" and is stripped to "-0", so the sign
    // is dropped here.
    return s == "-0" ? "0" : s;
}

std::string stat_time_text(double microseconds) {
    // This has to come before the clamp: std::clamp passes NaN through unchanged, and converting
    // NaN to an integer is undefined.
    if (!std::isfinite(microseconds)) return kNoData;
    // A value beyond the clock's range is shown at its end rather than converted out of range.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    // The limit is half the 64-bit range because the maximum itself rounds up to 2^63 as a double,
    // which no longer fits the integer type. Half of it converts without trouble in both
    // directions.
    return string_ms_to_game_time(static_cast<std::int64_t>(std::clamp(microseconds, -kLimit, kLimit)));
}

// With no games played the ratio is 0.5, so an empty page shows an evenly split bar with 50% on
// both sides. The ratio is not limited to 0..1 here; the bar is clamped when drawn, but the
// percentages are not.
WinLossShare stats_win_loss(double games_played, double games_won) {
    WinLossShare s;
    s.ratio = games_played > 0 ? games_won / games_played : 0.5;
    if (!std::isfinite(s.ratio)) s.ratio = 0.5;
    s.win_percent = std::round(s.ratio * 100); // halves away from zero, as every shown figure
    // Taken from the rounded win share, not rounded by itself, so the two add up to 100. With 1
    // win in 8 games the ratio is 0.125 and the shares are 13 and 87; rounding 87.5 separately
    // would give 88 and a sum of 101.
    s.loss_percent = 100 - s.win_percent;
    return s;
}

// The counts are kept as numbers for the bar as well as formatted, since the texts cannot be used
// to work out a share. cumulative_best changes only where the best score is read from; the other
// figures come from the same keys either way.
StatsPageFigures stats_page_figures(const IniFile& file, std::string_view section, bool cumulative_best) {
    const Section v{file, section};
    StatsPageFigures f;
    const double played = v(StatKey::STAT_GAMES_PLAYED), won = v(StatKey::STAT_GAMES_WON);
    // These two flags decide which figures show "-". Totals over all games depend on no_game,
    // while bests, the best and last won games and the won totals depend on no_win, so after three
    // losses the averages appear but the bests do not.
    const bool no_game = played == 0, no_win = won == 0;
    f.games_played = played;
    f.games_won = won;
    f.played = stat_number_text(played);
    f.won = stat_number_text(won);
    f.lost = stat_number_text(no_game ? 0 : played - won);
    f.current_winning = stat_number_text(v(StatKey::STAT_CURRENT_WINNING_STREAK));
    f.longest_winning = stat_number_text(v(StatKey::STAT_LONGEST_WINNING_STREAK));
    f.current_losing = stat_number_text(v(StatKey::STAT_CURRENT_LOSING_STREAK));
    f.longest_losing = stat_number_text(v(StatKey::STAT_LONGEST_LOSING_STREAK));
    // The cumulative best has its own game counter as its test, so it can be shown on a page
    // without a win, and it stays "-" after ordinary games that left that counter at 0.
    f.best_score = cumulative_best
                       ? number_or_none(v(StatKey::STAT_GAMES_PLAYED_CUMULATIVE) == 0, v(StatKey::STAT_BEST_SCORE_CUMULATIVE))
                       : number_or_none(no_win, v(StatKey::STAT_BEST_SCORE));
    f.best_time = time_or_none(no_win, v(StatKey::STAT_BEST_TIME));
    f.least_moves = number_or_none(no_win, v(StatKey::STAT_LEAST_MOVES));
    f.best_game_score = number_or_none(no_win, v(StatKey::STAT_BEST_GAME_SCORE));
    f.best_game_time = time_or_none(no_win, v(StatKey::STAT_BEST_GAME_TIME));
    f.best_game_moves = number_or_none(no_win, v(StatKey::STAT_BEST_GAME_MOVES));
    // The PREV_GAME keys hold the last won game, hence no_win and not no_game: a page with losses
    // alone has no such game to show.
    f.last_game_score = number_or_none(no_win, v(StatKey::STAT_PREV_GAME_SCORE));
    f.last_game_time = time_or_none(no_win, v(StatKey::STAT_PREV_GAME_TIME));
    f.last_game_moves = number_or_none(no_win, v(StatKey::STAT_PREV_GAME_MOVES));
    // Averages only where their divisor is not 0: "-" stands for a page without games or wins.
    const auto all = [&](StatKey total, bool is_time) {
        // Gives the pair average, total. The inner test avoids dividing by 0, since the argument
        // is evaluated even when "-" will be shown. A total of 500 over 8 games gives 62.5 and
        // 500.
        const double t = v(total);
        return is_time ? std::array{time_or_none(no_game, no_game ? 0 : t / played), time_or_none(no_game, t)}
                       : std::array{number_or_none(no_game, no_game ? 0 : t / played), number_or_none(no_game, t)};
    };
    // Like the pair above, but divided by games won, so its totals must be the ones kept for won
    // games.
    const auto wins = [&](StatKey total, bool is_time) {
        const double t = v(total);
        return is_time ? std::array{time_or_none(no_win, no_win ? 0 : t / won), time_or_none(no_win, t)}
                       : std::array{number_or_none(no_win, no_win ? 0 : t / won), number_or_none(no_win, t)};
    };
    // The order is a contract with create_stat_section_general_stats, which finds a figure by its
    // position alone. Swapping two rows here would put figures under the wrong icon or in the
    // wrong section without any error.
    const std::array<std::array<std::string, 2>, 6> parts = {
        all(StatKey::STAT_TOTAL_SCORE, false), wins(StatKey::STAT_TOTAL_SCORE_WON, false),
        all(StatKey::STAT_TOTAL_TIME, true),   wins(StatKey::STAT_TOTAL_TIME_WON, true),
        all(StatKey::STAT_TOTAL_MOVES, false), wins(StatKey::STAT_TOTAL_MOVES_WON, false),
    };
    // Flattens the pairs into twelve texts, with the average at the even place and the total after
    // it. The fourth pair, i = 3, holds the time of won games and fills places 6 and 7.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        f.general[2 * i] = parts[i][0];
        f.general[2 * i + 1] = parts[i][1];
    }
    return f;
}

// ---- Drawing ------------------------------------------------------------------------------------------

void stats_page_item_generic::add_text(std::string text, double tx, double ty, double scale, int align) {
    // The place is relative to the item's centre and should already include the font offset,
    // because drawing adds nothing but the centre. The sign of align picks the side: negative
    // left, 0 centred, positive right.
    texts.push_back({std::move(text), tx, ty, scale, align});
}

void stats_page_item_generic::add_icon(int sprite, double ix, double iy, double scale) {
    icons.push_back({sprite, ix, iy, scale});
}

// Draws on top of whatever is already there, so the callers draw their boxes and bars first. The
// item's own image_alpha is applied to icons and texts alike, letting the whole item fade
// together.
void stats_page_item_generic::draw_texts_and_icons(Graphics& g, double cx, double cy) const {
    const double a = image_alpha;
    for (const ItemIcon& i : icons) g.draw_sprite_ext(i.sprite, 0, cx + i.x, cy + i.y, i.scale, i.scale, 0, c_white, a);
    // Alignment is set anew for each text because one item can mix them: the count item has
    // centred labels next to a left-aligned and a right-aligned percentage.
    for (const ItemText& t : texts) {
        const HAlign align = t.align < 0 ? HAlign::left : t.align > 0 ? HAlign::right : HAlign::center;
        draw_set_text_properties(g, font, align, VAlign::middle, c_white, a);
        g.draw_text_transformed(cx + t.x, cy + t.y, t.text, t.scale, t.scale, 0);
    }
    draw_reset_alpha(g);
}

// The given point is the middle of the item, so the box reaches half the width and half the height
// to either side, which matches the centre-based places from the makers.
void stats_page_item_generic::draw_in_list(Graphics& g, double cx, double cy) const {
    draw_window_item_blue(g, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, image_alpha);
    draw_texts_and_icons(g, cx, cy);
}

void stats_page_item_overall::draw_in_list(Graphics& g, double cx, double cy) const {
    stats_page_item_generic::draw_in_list(g, cx, cy);
}

// The box, then the bar's two parts (clamped to the bar, whatever the figures), then the texts.
void stats_page_item_count::draw_in_list(Graphics& g, double cx, double cy) const {
    draw_window_item_blue(g, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, image_alpha);
    const double left = cx + bar_left, right = cx + std::max(bar_left, bar_right);
    // The win part ends and the loss part begins at this one x, so they meet without a gap. With a
    // bar from -100 to 100 and a ratio of 0.25 the split is at -50.
    const double split = left + std::clamp(share.ratio, 0.0, 1.0) * (right - left);
    const double top = cy + bar_y - bar_height / 2, bottom = top + bar_height;
    constexpr double kCorner = 6;
    // A part without any share is skipped, as it would be a nine-slice of zero width: no win part
    // at ratio 0 and no loss part at ratio 1.
    if (share.ratio > 0)
        draw_nine_slice(g, ui_sprite(g, asset_names::kStatsBarWin), 0, left, top, split, bottom, image_alpha, c_white, kCorner);
    if (share.ratio < 1)
        draw_nine_slice(g, ui_sprite(g, asset_names::kStatsBarLoss), 0, split, top, right, bottom, image_alpha, c_white,
                        kCorner);
    draw_texts_and_icons(g, cx, cy);
}

void stats_page_item_streak::draw_in_list(Graphics& g, double cx, double cy) const {
    draw_window_item_blue(g, cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, image_alpha);
    // Both columns are anchored at their outer edges and grow inwards. For right-to-left languages
    // the maker swaps the two x places, and the alignments have to swap with them or the texts
    // would run out of the box.
    const HAlign labels_align = right_to_left ? HAlign::right : HAlign::left;
    const HAlign values_align = right_to_left ? HAlign::left : HAlign::right;
    draw_set_text_properties(g, font, labels_align, VAlign::middle, c_white, image_alpha);
    // Labels and counts are drawn as two blocks of four lines. Their lines meet only because both
    // calls share block_y, line_sep, wrap_width and block_scale; changing one of these in a single
    // call would shift the counts against their labels.
    g.draw_text_ext_transformed(cx + labels_x, cy + block_y, labels, line_sep, wrap_width, block_scale, block_scale, 0);
    draw_set_text_properties(g, font, values_align, VAlign::middle, c_white, image_alpha);
    g.draw_text_ext_transformed(cx + values_x, cy + block_y, values, line_sep, wrap_width, block_scale, block_scale, 0);
    draw_reset_alpha(g);
}

// One box over each half.
void stats_page_item_best_for_games::draw_in_list(Graphics& g, double cx, double cy) const {
    const double top = cy - height / 2, bottom = cy + height / 2, gap = BestLayout::kBoxGap;
    draw_window_item_blue(g, cx - width / 2, top, cx - gap, bottom, image_alpha);
    draw_window_item_blue(g, cx + gap, top, cx + width / 2, bottom, image_alpha);
    draw_texts_and_icons(g, cx, cy);
}

// One box over each section.
void stats_page_item_general_stats::draw_in_list(Graphics& g, double cx, double cy) const {
    const double top = cy - height / 2;
    constexpr double kGap = 6;
    // section_height is the seam between the two sections. Each box stops 6 short of it, leaving
    // 12 between them, while the outer edges keep to the item's full height.
    draw_window_item_blue(g, cx - width / 2, top, cx + width / 2, top + section_height - kGap, image_alpha);
    draw_window_item_blue(g, cx - width / 2, top + section_height + kGap, cx + width / 2, top + height, image_alpha);
    draw_texts_and_icons(g, cx, cy);
}

// ---- Makers -------------------------------------------------------------------------------------------

// Three columns, each an icon beside its label over the value; the icon follows the reading direction.
Handle<stats_page_item_overall> create_stat_section_overall(Runtime& rt, double x, double y, double width,
                                                            const std::string& best_score, const std::string& best_time,
                                                            const std::string& least_moves) {
    using L = OverallLayout;
    Handle<stats_page_item_overall> h;
    stats_page_item_overall& item = make_item(rt, h, x, y, width);
    Graphics& g = rt.engine().gfx();
    const int language = get_language(rt);
    const std::array<std::string, 3> labels = {lan_info_element_points(language), lan_info_element_time(language),
                                               lan_info_element_moves(language)};
    const std::array<std::string, 3> values = {best_score, best_time, least_moves};
    const std::array<int, 3> sprites = {ui_sprite(g, asset_names::kStatsIconScore), ui_sprite(g, asset_names::kStatsIconTime),
                                        ui_sprite(g, asset_names::kStatsIconMoves)};
    // The tallest label and the tallest value set the two row heights, so the three columns share
    // the same lines.
    double label_h = 0, value_h = 0;
    for (int i = 0; i < 3; ++i) {
        label_h = std::max(label_h, line_height(g, labels[i], L::kLabelScale));
        value_h = std::max(value_h, line_height(g, values[i], L::kValueScale));
    }
    // The sum runs through the same steps as the places below it, which start from -height / 2. A
    // gap changed in one and not in the other leaves the content off its place in the box.
    item.height = L::kTop + label_h + L::kLineGap + value_h + L::kBottom;
    const double label_y = -item.height / 2 + L::kTop + label_h / 2;
    const double value_y = label_y + label_h / 2 + L::kLineGap + value_h / 2;
    const double inner = width - L::kColumnsInset, column = inner / 3;
    for (int i = 0; i < 3; ++i) {
        // Centres of three equal columns: a width of 620 leaves 600 inside, so columns of 200
        // centred at -200, 0 and 200. Their order is the same in right-to-left languages; only the
        // icon changes sides.
        const double cx = -inner / 2 + column / 2 + i * column;
        // A label too long for its column is scaled down to it.
        const double icon_w = sprite_w(g, sprites[i], L::kIconScale);
        double label_scale = L::kLabelScale;
        const double room = column - icon_w - L::kIconGap;
        // With a column of 200 and an icon 40 wide the room is 152. A label 160 wide needs 200 at
        // scale 1.25, so it is drawn at 152 / 160 = 0.95. The divisor is kept at 1 or more against
        // an empty label. The row height is not reduced with it.
        if (text_width(g, labels[i], label_scale) > room) label_scale = room / std::max(1.0, g.string_width(labels[i]));
        const double pair = icon_w + L::kIconGap + text_width(g, labels[i], label_scale);
        const double side = item.right_to_left ? 1 : -1; // where the icon stands
        // Icon, gap and label are centred as one group: the icon is pushed to one end of it and
        // the label to the other, both measured from the column's centre.
        item.add_icon(sprites[i], cx + side * (pair / 2 - icon_w / 2), label_y, L::kIconScale);
        const double label_cx = cx - side * (pair / 2 - text_width(g, labels[i], label_scale) / 2);
        item.add_text(labels[i], label_cx + label_scale * item.font_offset_x, label_y + label_scale * item.font_offset_y,
                      label_scale, 0);
        item.add_text(values[i], cx + L::kValueScale * item.font_offset_x, value_y + L::kValueScale * item.font_offset_y,
                      L::kValueScale, 0);
    }
    return h;
}

// "Games Played" over its count; "Won" and "Lost" at the two ends over theirs, the bar between them with
// the two percentages over it. Not mirrored for right-to-left languages.
Handle<stats_page_item_count> create_stat_section_count(Runtime& rt, double x, double y, double width,
                                                        double games_played, double games_won,
                                                        const StatsPageFigures& figures) {
    using L = CountLayout;
    Handle<stats_page_item_count> h;
    stats_page_item_count& item = make_item(rt, h, x, y, width);
    Graphics& g = rt.engine().gfx();
    const int language = get_language(rt);
    const std::string title = lan_stats_section_count_games_played(language);
    const std::string won_label = lan_stats_section_count_games_won(language);
    const std::string lost_label = lan_stats_section_count_games_lost(language);
    const double fx = item.font_offset_x, fy = item.font_offset_y;
    const double title_h = line_height(g, title, L::kTitleScale), value_h = line_height(g, figures.played, L::kValueScale);
    const double label_h = line_height(g, won_label, L::kLabelScale);
    const double label_value_h = line_height(g, figures.won, L::kValueScale);
    item.height = L::kTop + title_h + L::kTitleGap + value_h + L::kLabelOverlap + label_h + L::kLabelGap +
                  label_value_h + L::kBottom;
    const double title_y = -item.height / 2 + L::kTop + title_h / 2;
    const double value_y = title_y + title_h / 2 + L::kTitleGap + value_h / 2;
    const double label_y = value_y + value_h / 2 + L::kLabelOverlap + label_h / 2;
    const double label_value_y = label_y + label_h / 2 + L::kLabelGap + label_value_h / 2;
    // The widest of the four texts at the ends sets one width for both sides, which keeps the bar
    // centred however different the won and lost counts are.
    const double column = std::max({text_width(g, won_label, L::kLabelScale), text_width(g, lost_label, L::kLabelScale),
                                    text_width(g, figures.won, L::kValueScale), text_width(g, figures.lost, L::kValueScale)});
    const double span = L::kSpan * width;
    // Column centres, placed so that their outer edges touch the span. At a width of 1000 the span
    // is 920, and with a column of 120 the centres are -400 and 400.
    const double left_x = -span / 2 + column / 2, right_x = span / 2 - column / 2;
    item.add_text(title, fx * L::kTitleScale, title_y + L::kTitleScale * fy, L::kTitleScale, 0);
    item.add_text(figures.played, fx * L::kValueScale, value_y + L::kValueScale * fy, L::kValueScale, 0);
    item.add_text(won_label, left_x + fx * L::kLabelScale, label_y + L::kLabelScale * fy, L::kLabelScale, 0);
    item.add_text(lost_label, right_x + fx * L::kLabelScale, label_y + L::kLabelScale * fy, L::kLabelScale, 0);
    item.add_text(figures.won, left_x + fx * L::kValueScale, label_value_y + L::kValueScale * fy, L::kValueScale, 0);
    item.add_text(figures.lost, right_x + fx * L::kValueScale, label_value_y + L::kValueScale * fy, L::kValueScale, 0);

    item.share = stats_win_loss(games_played, games_won);
    item.bar_height = L::kBarHeight;
    item.bar_left = left_x + column / 2 + L::kBarInset;
    // The bar starts 30 beyond the inner edge of a column: from the centres -400 and 400 with
    // columns of 120 it runs from -310 to 310. In a very narrow item the ends would cross, so the
    // right one is held at the left and the bar has no width.
    item.bar_right = std::max(item.bar_left, right_x - column / 2 - L::kBarInset);
    const std::string win = stat_number_text(item.share.win_percent) + "%";
    const std::string loss = stat_number_text(item.share.loss_percent) + "%";
    const double percent_h = line_height(g, win, L::kPercentScale);
    const double block_h = percent_h + L::kPercentGap + L::kBarHeight;
    // Percentages and bar form one block centred between the label line and the count line. With a
    // percentage 29 high the block is 50, so the percentages are centred 10.5 above this point and
    // the bar 15 below it, 1 apart.
    const double block_y = (label_y + label_value_y) / 2;
    const double percent_y = block_y - block_h / 2 + percent_h / 2;
    item.bar_y = block_y + block_h / 2 - L::kBarHeight / 2;
    // The win percentage is left-aligned at the bar's left end and the loss percentage
    // right-aligned at its right end, so longer numbers grow towards the middle and stay over the
    // bar.
    item.add_text(win, item.bar_left + L::kPercentInset + fx * L::kPercentScale, percent_y + L::kPercentScale * fy,
                  L::kPercentScale, -1);
    item.add_text(loss, item.bar_right - L::kPercentInset + fx * L::kPercentScale, percent_y + L::kPercentScale * fy,
                  L::kPercentScale, 1);
    return h;
}

// Four labels in one column and their counts in another, on the same lines: current winning, current
// losing, longest winning, longest losing.
Handle<stats_page_item_streak> create_stat_section_streak(Runtime& rt, double x, double y, double width,
                                                          const std::string& current_winning,
                                                          const std::string& longest_winning,
                                                          const std::string& current_losing,
                                                          const std::string& longest_losing) {
    using L = StreakLayout;
    Handle<stats_page_item_streak> h;
    stats_page_item_streak& item = make_item(rt, h, x, y, width);
    Graphics& g = rt.engine().gfx();
    const int language = get_language(rt);
    const std::array<std::string, 4> labels = {
        lan_stats_section_streak_cur_win(language), lan_stats_section_streak_cur_lose(language),
        lan_stats_section_streak_long_win(language), lan_stats_section_streak_long_lose(language)};
    // Current figures come before longest ones, unlike the parameter order, to match the labels
    // above. The two arrays must stay in step, as a count is tied to its label by line number
    // alone.
    const std::array<std::string, 4> values = {current_winning, current_losing, longest_winning, longest_losing};
    item.labels = labels[0] + "\n" + labels[1] + "\n" + labels[2] + "\n" + labels[3];
    item.values = values[0] + "\n" + values[1] + "\n" + values[2] + "\n" + values[3];
    const double span = std::min(L::kSpan * width, L::kMaxSpan);
    double widest_label = 0, widest_value = 0;
    for (int i = 0; i < 4; ++i) {
        widest_label = std::max(widest_label, g.string_width(labels[i]));
        widest_value = std::max(widest_value, g.string_width(values[i]));
    }
    // A label and its count always share one line: the block shrinks when a long label would reach the count.
    item.block_scale = L::kScale;
    // Widths are measured unscaled, so the scale can be solved for directly. With a span of 540, a
    // label of 400 and a count of 100, the block needs 1.15 * 500 + 30 = 605, so the scale becomes
    // 510 / 500 = 1.02. It does not go below 0.1, which keeps it positive when the span is tiny.
    if (L::kScale * (widest_label + widest_value) + L::kMinGap > span)
        item.block_scale = std::max(0.1, (span - L::kMinGap) / std::max(1.0, widest_label + widest_value));
    // The separation already includes kScale, and block_h multiplies it by block_scale again: a
    // text height of 40 gives 46, and at 1.15 a block of 1.15 * 4 * 46 = 211.6. When the block
    // shrinks, the line spacing and the item's height shrink with it.
    item.line_sep = g.string_height(labels[0]) * L::kScale;
    item.wrap_width = -1; // lines break only where the labels do
    const double block_h = item.block_scale * 4 * item.line_sep;
    item.height = L::kMargin + block_h + L::kMargin;
    // The block is centred 14 below the item's middle. The height does not count this drop, so the
    // space above the lines is larger than the space below.
    item.block_y = L::kDrop + item.block_scale * item.font_offset_y;
    const double side = item.right_to_left ? -1 : 1;
    item.labels_x = -side * span / 2 + item.block_scale * item.font_offset_x;
    item.values_x = side * span / 2 + item.block_scale * item.font_offset_x;
    return h;
}

// The best game on the left and the last won game on the right, each its title over three rows of an
// icon beside its value; the icons follow the reading direction inside their half.
Handle<stats_page_item_best_for_games> create_stat_section_best_for_games(Runtime& rt, double x, double y,
                                                                          double width,
                                                                          const StatsPageFigures& f) {
    using L = BestLayout;
    Handle<stats_page_item_best_for_games> h;
    stats_page_item_best_for_games& item = make_item(rt, h, x, y, width);
    Graphics& g = rt.engine().gfx();
    const int language = get_language(rt);
    const std::array<std::string, 2> titles = {lan_stats_section_best_game_title(language),
                                               lan_stats_section_last_game_title(language)};
    const std::array<std::array<std::string, 3>, 2> values = {{{f.best_game_score, f.best_game_time, f.best_game_moves},
                                                               {f.last_game_score, f.last_game_time, f.last_game_moves}}};
    const std::array<int, 3> sprites = {ui_sprite(g, asset_names::kStatsIconScore), ui_sprite(g, asset_names::kStatsIconTime),
                                        ui_sprite(g, asset_names::kStatsIconMoves)};
    // The row height is measured from a sample digit and not from the values, so the item is
    // equally tall whether it shows numbers, times or "-".
    const double title_h = line_height(g, titles[0], L::kTitleScale), value_h = line_height(g, "0", L::kValueScale);
    item.height = L::kTop + title_h + L::kTitleGap + 3 * value_h + 2 * L::kRowGap + L::kBottom;
    const double title_y = -item.height / 2 + L::kTop + title_h / 2;
    const double fx = item.font_offset_x, fy = item.font_offset_y;
    for (int half = 0; half < 2; ++half) {
        // The middle of each half, a quarter of the width from the centre. The best game stays on
        // the left in right-to-left languages too.
        const double cx = (half == 0 ? -1 : 1) * width / 4;
        item.add_text(titles[half], cx + L::kTitleScale * fx, title_y + L::kTitleScale * fy, L::kTitleScale, 0);
        for (int row = 0; row < 3; ++row) {
            const double ry = title_y + title_h / 2 + L::kTitleGap + value_h / 2 + row * (value_h + L::kRowGap);
            const std::string& value = values[half][row];
            const double icon_w = sprite_w(g, sprites[row], L::kIconScale), value_w = text_width(g, value, L::kValueScale);
            const double pair = icon_w + L::kIconGap + value_w;
            const double side = item.right_to_left ? 1 : -1;
            // The pair is centred in its half by its total width, so rows with values of different
            // lengths have their icons at different x. With an icon of 40 and a value of 100 the
            // pair is 152, and left to right the icon is centred at -56 and the value at 26 from
            // the middle of the half.
            item.add_icon(sprites[row], cx + side * (pair / 2 - icon_w / 2), ry, L::kIconScale);
            item.add_text(value, cx - side * (pair / 2 - value_w / 2) + L::kValueScale * fx, ry + L::kValueScale * fy,
                          L::kValueScale, 0);
        }
    }
    return h;
}

// Two sections, all games over won games: each a title with the three icons over their columns, then the
// "Average" and "Total" rows. Right-to-left languages mirror the whole grid.
Handle<stats_page_item_general_stats> create_stat_section_general_stats(Runtime& rt, double x, double y, double width,
                                                                        const std::array<std::string, 12>& fig) {
    using L = GeneralLayout;
    Handle<stats_page_item_general_stats> h;
    stats_page_item_general_stats& item = make_item(rt, h, x, y, width);
    Graphics& g = rt.engine().gfx();
    const int language = get_language(rt);
    const std::array<std::string, 2> titles = {lan_stats_section_all_games(language), lan_stats_section_games_won(language)};
    const std::array<std::string, 2> labels = {lan_stats_section_average(language), lan_stats_section_total(language)};
    const std::array<int, 3> sprites = {ui_sprite(g, asset_names::kStatsIconScore), ui_sprite(g, asset_names::kStatsIconTime),
                                        ui_sprite(g, asset_names::kStatsIconMoves)};
    // values[section][line][column]: the figures come as score, time, moves, each average, total, average
    // won, total won.
    std::array<std::array<std::array<std::string, 3>, 2>, 2> values;
    for (int column = 0; column < 3; ++column)
        for (int section = 0; section < 2; ++section)
            for (int line = 0; line < 2; ++line) values[section][line][column] = fig[column * 4 + section * 2 + line];
    const double icon_h = sprite_h(g, sprites[0], L::kIconScale);
    const double line_h = line_height(g, labels[0], L::kTextScale);
    item.section_height = L::kTop + icon_h + L::kIconGap + line_h + L::kLineGap + line_h + L::kBottom;
    item.height = 2 * item.section_height;

    const double span = std::min(L::kSpan * width, L::kMaxSpan);
    // The moves column must be wide enough for its icon as well as its four values, and the text
    // column for the titles and the indented row labels. Both are measured over the two sections
    // together, so the sections share one grid.
    double widest_moves = sprite_w(g, sprites[2], L::kIconScale), widest_text = 0;
    for (int section = 0; section < 2; ++section) {
        widest_text = std::max(widest_text, text_width(g, titles[section], L::kTitleScale));
        for (int line = 0; line < 2; ++line) {
            widest_moves = std::max(widest_moves, text_width(g, values[section][line][2], L::kTextScale));
            widest_text = std::max(widest_text, L::kIndent + text_width(g, labels[line], L::kTextScale));
        }
    }
    // The last column's texts are centred, so its centre is held back by half the widest one to
    // end at the span's edge.
    const double moves_x = span / 2 - widest_moves / 2;
    const double start = -span / 2 + widest_text / 2 + L::kStartGap;
    const double m = item.right_to_left ? -1 : 1; // mirrors every horizontal place
    // Text at the mirrored edge must also grow the other way, so the alignment flips together with
    // m.
    const int text_align = item.right_to_left ? 1 : -1;
    const double fx = item.font_offset_x, fy = item.font_offset_y;
    for (int section = 0; section < 2; ++section) {
        const double top = -item.height / 2 + section * item.section_height;
        const double icon_y = top + L::kTop + icon_h / 2;
        const double line_y[2] = {icon_y + icon_h / 2 + L::kIconGap + line_h / 2,
                                  icon_y + icon_h / 2 + L::kIconGap + line_h + L::kLineGap + line_h / 2};
        item.add_text(titles[section], m * (-span / 2) + L::kTitleScale * fx, icon_y + L::kTitleScale * fy, L::kTitleScale,
                      text_align);
        for (int column = 0; column < 3; ++column) {
            // Divides the way from start to moves_x into three steps, so the third column lands
            // exactly on moves_x. With start at -470 and moves_x at 550 the columns are at -130,
            // 210 and 550, and mirrored at 130, -210 and -550. Font offsets are added after the
            // mirroring, because they correct the font and keep their sign.
            const double cx = m * (start + (column + 1) * (moves_x - start) / 3);
            item.add_icon(sprites[column], cx, icon_y, L::kIconScale);
            for (int line = 0; line < 2; ++line)
                item.add_text(values[section][line][column], cx + L::kTextScale * fx, line_y[line] + L::kTextScale * fy,
                              L::kTextScale, 0);
        }
        // Row labels start 12 further in than the section's title. The indent is inside the
        // mirrored part, so it points towards the middle in both reading directions.
        for (int line = 0; line < 2; ++line)
            item.add_text(labels[line], m * (-span / 2 + L::kIndent) + L::kTextScale * fx, line_y[line] + L::kTextScale * fy,
                          L::kTextScale, text_align);
    }
    return h;
}

} // namespace kl
