#pragma once
// The figures of a statistics page and the five items that show them: the overall bests, the game counts
// with the win and loss bar, the four streaks, the best game beside the last won game, and the averages and
// totals. Each item's maker turns its figures into texts and lays out its labels, values, icons and boxes
// around the item's centre; the statistics window stacks the items and draws them into its list.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"

namespace kl {

class Graphics;
class IniFile;
class Runtime;

// ---- Figures ------------------------------------------------------------------------------------------

// A figure as shown: the number with at most two decimals (no trailing zeros), or "-" for no data.
std::string stat_number_text(double value);
// Microseconds as time text, minutes:seconds.hundredths.
std::string stat_time_text(double microseconds);

// The share of won games and the two percentages (whole numbers, halves away from zero, adding up to 100).
// Without a recorded game the share is one half.
struct WinLossShare {
    double ratio = 0.5;
    double win_percent = 50, loss_percent = 50;
};
WinLossShare stats_win_loss(double games_played, double games_won);

// Everything a page shows, in the makers' order.
struct StatsPageFigures {
    std::string best_score, best_time, least_moves;
    double games_played = 0, games_won = 0;
    std::string played, won, lost;
    std::string current_winning, longest_winning, current_losing, longest_losing;
    std::string best_game_score, best_game_time, best_game_moves;
    std::string last_game_score, last_game_time, last_game_moves;
    // For score, then time, then moves: average of all games, total of all games, average of won games,
    // total of won games.
    std::array<std::string, 12> general;
};

// Reads the figures of a section (every key with default 0). The overall best score is the best
// cumulative score when `cumulative_best` is set (a Vegas page while Vegas is being played).
StatsPageFigures stats_page_figures(const IniFile& file, std::string_view section, bool cumulative_best);

// ---- Items --------------------------------------------------------------------------------------------

// A text placed around the item's centre, drawn at its scale with its alignment.
struct ItemText {
    std::string text;
    double x = 0, y = 0, scale = 1;
    int align = 0; // -1 left, 0 centre, 1 right
};
struct ItemIcon {
    int sprite = -1;
    double x = 0, y = 0, scale = 1;
};

class stats_page_item_generic : public Instance {
public:
    static constexpr int kDepth = -825;
    static constexpr double kSideMargin = 40; // between the item and the window's sides

    void on_draw() override {}
    // The window draws the item into its list surface, centred at (cx, cy).
    virtual void draw_in_list(Graphics& g, double cx, double cy) const;

    double width = 0, height = 0;
    int font = 0;
    double font_offset_x = 0, font_offset_y = 0;
    bool right_to_left = false;

    // What the makers lay out: every text and icon but the streak blocks and the bar.
    void add_text(std::string text, double x, double y, double scale, int align);
    void add_icon(int sprite, double x, double y, double scale);
    std::vector<ItemText> texts;
    std::vector<ItemIcon> icons;

protected:
    void draw_texts_and_icons(Graphics& g, double cx, double cy) const;
};

class stats_page_item_overall : public stats_page_item_generic {
public:
    void draw_in_list(Graphics& g, double cx, double cy) const override;
};

class stats_page_item_count : public stats_page_item_generic {
public:
    void draw_in_list(Graphics& g, double cx, double cy) const override;
    WinLossShare share;
    double bar_left = 0, bar_right = 0, bar_y = 0, bar_height = 20;
};

class stats_page_item_streak : public stats_page_item_generic {
public:
    void draw_in_list(Graphics& g, double cx, double cy) const override;
    std::string labels, values; // four lines each
    double labels_x = 0, values_x = 0, block_y = 0, block_scale = 1, line_sep = 0, wrap_width = 0;
};

class stats_page_item_best_for_games : public stats_page_item_generic {
public:
    void draw_in_list(Graphics& g, double cx, double cy) const override;
};

class stats_page_item_general_stats : public stats_page_item_generic {
public:
    void draw_in_list(Graphics& g, double cx, double cy) const override;
    double section_height = 0;
};

// The makers: each makes its item at (x, y), `width` wide, in the current language.
Handle<stats_page_item_overall> create_stat_section_overall(Runtime& rt, double x, double y, double width,
                                                            const std::string& best_score, const std::string& best_time,
                                                            const std::string& least_moves);
Handle<stats_page_item_count> create_stat_section_count(Runtime& rt, double x, double y, double width,
                                                        double games_played, double games_won,
                                                        const StatsPageFigures& figures);
Handle<stats_page_item_streak> create_stat_section_streak(Runtime& rt, double x, double y, double width,
                                                          const std::string& current_winning,
                                                          const std::string& longest_winning,
                                                          const std::string& current_losing,
                                                          const std::string& longest_losing);
Handle<stats_page_item_best_for_games> create_stat_section_best_for_games(Runtime& rt, double x, double y,
                                                                          double width,
                                                                          const StatsPageFigures& figures);
Handle<stats_page_item_general_stats> create_stat_section_general_stats(Runtime& rt, double x, double y, double width,
                                                                        const std::array<std::string, 12>& figures);

} // namespace kl
