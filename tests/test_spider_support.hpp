#pragma once
// A Spider table on the headless backend, reached the way the screenshot tool reaches it: the game is
// launched (a Klondike table in the game room) and a Spider table is put in its place. Stand-in art of
// the real card size, 142-px and 150-px bars, 10 ms frames, a linear "movement" curve, every sound.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board_notation.hpp"
#include "core/card_input.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "launch_folder.hpp"
#include "screen/controls_overlay.hpp"
#include "spider/spider_animation.hpp"
#include "spider/spider_game.hpp"
#include "spider/spider_history.hpp"
#include "spider/spider_layout.hpp"
#include "spider/spider_saves.hpp"

namespace kl::test {

struct SpiderOptions {
    int suits = 2;
    bool left_handed = false;
    ScreenOrientation orientation = ScreenOrientation::portrait;
    bool tap_to_move = true;
};

// Every entry of the save file outside the two Spider sections, by section and key.
using SaveEntries = std::map<std::pair<std::string, std::string>, std::string>;

class SpiderTable : public ::testing::Test, public PointerFolder {
protected:
    void start(SpiderOptions o = {}) {
        skip_language_prompt();
        launch_headless();
        load_stand_ins(StandInAssets()
                           .sprite("deck_main", 52, 144, 200)
                           .sprite("cardback_main", 1, 144, 200)
                           .sprite("cardplaceholder_main", 1, 144, 200)
                           .sprite("card_shadow", 1, 90, 90)
                           .sprite("card_back_shadow", 1, 144, 29)
                           .sprite("topbar_main", 1, 1536, 142)
                           .sprite("bottombar_main", 1, 1536, 150)
                           .every_sound());
        backend().set_step_us(10000);
        set_linear_movement_curve(engine());
        launch_game(rt());
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, o.left_handed ? 1 : 0);
        set_setting_value(rt(), SettingKey::SETTING_KLONDIKE_TAP_TO_MOVE, o.tap_to_move ? 1 : 0);
        if (o.orientation != get_screen_orientation(rt())) {
            set_screen_orientation(rt(), o.orientation);
            engine().destroy_all<Controls_Overlay>();
            go_to_room(rt(), game_room);
        }
        frame(false, 0, 0);
        start_spider_game(rt(), o.suits);
        frame(false, 0, 0);
        backend().clear_sound_log();
    }

    Game_spider& spider() { return must(get_game_spider(rt()), "Spider table"); }
    Card& card(Handle<Card> h) { return must(engine().get(h), "card"); }

    // ---- The pointer and the keys, one frame each ----
    void key(int code) {
        backend().press_key(code);
        hold_frame(false);
        backend().release_key(code);
    }
    void settle() {
        for (int i = 0; i < 300 && spd_is_card_animation_playing(rt()); ++i) hold_frame(false);
    }
    // Where a tap takes the top card of a lane: the middle of its face.
    std::pair<double, double> top_of(int lane) {
        const Card& top = card(spider().tableau_list[lane].back());
        return {top.x, top.y};
    }
    void tap_top(int lane) {
        const auto [x, y] = top_of(lane);
        tap(x, y);
    }
    double stock_x() { return spider().deck_x; }
    double stock_y() { return spider().deck_y; }

    // ---- Tables set by the test ----
    // Lane cards from notation ("KS 7H* ..."); the other cards of a deal of the suits are left out, so the
    // table is for play only, not for the save check. Unique ids count up from 0 in lane order.
    void set_table(const std::vector<const char*>& lanes, const std::vector<const char*>& piles = {}, int stock_groups = 0) {
        SpiderSavedGame saved;
        int next = 0;
        auto convert = [&](const char* text) {
            SpiderPile pile;
            for (const BoardCard& c : notation::pile(text)) pile.push_back({next++, c.id, c.orientation});
            return pile;
        };
        for (std::size_t i = 0; i < lanes.size() && i < saved.lanes.size(); ++i) saved.lanes[i] = convert(lanes[i]);
        for (const char* pile : piles) saved.piles.push_back(convert(pile));
        for (int g = 0; g < stock_groups; ++g) {
            SpiderStockGroup group;
            for (int i = 0; i < kSpiderGroupSize; ++i, ++next) group.push_back({next, spider_card_id(next, 4)});
            saved.stock.push_back(group);
        }
        spd_terminate_card_animations(rt());
        fill_spider_game(spider(), saved, 4);
        spd_set_position_variables(spider(), spider().board_x, spider().board_y);
        spd_set_all_card_positions(spider());
        set_game_phase(rt(), GamePhase::dealt);
    }
    std::vector<int> ids(const CardList& list) {
        std::vector<int> out;
        for (Handle<Card> h : list) out.push_back(card(h).card_id);
        return out;
    }
    bool wiggling() { return engine().any<spd_card_wiggle>(); }

    // ---- The save file ----
    SaveEntries entries_outside_spider() const {
        IniFile file;
        file.load(save_path());
        SaveEntries out;
        file.for_each_entry([&](std::string_view section, std::string_view key) {
            if (section == kSpiderSection || section == kSpiderReplaySection) return;
            out[{std::string(section), std::string(key)}] = file.read_string(section, key, "");
        });
        return out;
    }
    std::map<std::string, std::string> section(std::string_view name) const {
        IniFile file;
        file.load(save_path());
        std::map<std::string, std::string> out;
        file.for_each_entry([&](std::string_view s, std::string_view key) {
            if (s == name) out[std::string(key)] = file.read_string(s, key, "");
        });
        return out;
    }
};

} // namespace kl::test
