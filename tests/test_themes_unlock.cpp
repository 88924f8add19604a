// The theme preview, the purchase with coins (one commit of the save file, across a kill at any moment)
// and the unlock show that carries the bought theme into its tile.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "core/save_file.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/ini.hpp"
#include "engine/random.hpp"
#include "engine/setup.hpp"
#include "screen/orientation_checker.hpp"
#include "themes/theme_catalogue.hpp"
#include "themes/theme_item.hpp"
#include "themes/theme_unlock.hpp"
#include "themes/theme_unlock_animation.hpp"
#include "themes/unlockables.hpp"
#include "themes/window_theme_preview.hpp"
#include "themes/window_themes.hpp"
#include "ui/window_queries.hpp"
#include "test_themes_support.hpp"

namespace kl {
namespace {

using namespace test;

// Reaches the preview the way a player does, through the themes window and a tap on a locked tile,
// so its tests also cover that path. The preview and its unlock button are looked up anew on each
// call, because the window can close between steps.
class ThemePreview : public ThemesWindowTest {
protected:
    window_theme_preview* preview() { return engine().first<window_theme_preview>(); }
    button_theme_preview_unlock& unlock_button() {
        // The window keeps its buttons by position: 0 is the close button and 1 the unlock button.
        return must(engine().get<button_theme_preview_unlock>(must(preview()).button[1]), "unlock button");
    }
    // Opens the themes window and the preview of a locked theme, and lets the preview grow.
    void open_preview(const char* id) {
        open_themes();
        // A tile outside the list area could not be tapped, so it is brought to the middle before
        // its position is read.
        scroll_to_tile(id);
        const theme_item& t = tile(id);
        tap(t.x, t.y);
        // One step more than the growth takes, so the window is at full size and its button at its
        // final place. The sound log is cleared afterwards, so a test counts only what its own
        // actions play.
        idle(kPreviewSteps + 1);
        backend().clear_sound_log();
    }
    void tap_unlock() { tap(unlock_button().x, unlock_button().y); }
    std::string listed() { return save_text().substr(save_text().find("UNLOCKABLES_SAVE_THEME")); }
};

// ---- The preview ----------------------------------------------------------------------------------------

TEST_F(ThemePreview, GrowsFromItsTileShowsTheTilesFaceCardsAndShrinksBackIntoIt) {
    open_themes();
    theme_item& t = tile("sunflower");
    const double scroll = themes().scroller._scroll_y;
    backend().clear_sound_log();
    tap(t.x, t.y);
    window_theme_preview& p = must(preview());
    EXPECT_NEAR(p.x, t.x, 1e-9);
    EXPECT_NEAR(p.image_xscale, 0.1, 0.02) << "a tenth of its size";
    EXPECT_EQ(sound_count("snd_window_swoosh"), 1);
    idle(kPreviewSteps + 1);
    EXPECT_DOUBLE_EQ(p.x, engine().room_width() / 2);
    EXPECT_DOUBLE_EQ(p.image_xscale, 1);
    EXPECT_DOUBLE_EQ(p.image_alpha, 1);
    EXPECT_DOUBLE_EQ(must(p.backdrop()).image_alpha, 0.4);
    EXPECT_TRUE(is_any_popup_window_open(rt()));
    EXPECT_EQ(p.theme_id, "sunflower");
    // Lane i has its face-up card at index i, so these are the top cards of lanes 1, 4 and 6. They
    // show the same king, queen and jack as the tile that was tapped.
    EXPECT_EQ(p.tableau_sprite_image[1][1], t.king_index);
    EXPECT_EQ(p.tableau_sprite_image[4][4], t.queen_index);
    EXPECT_EQ(p.tableau_sprite_image[6][6], t.jack_index);

    // While it is open the list neither scrolls nor takes presses, and the back key closes the preview alone.
    down(t.x, t.y + 200);
    // A drag of 200 px upwards in five moves of 40, which would scroll the list if the preview let
    // the press through.
    for (int i = 1; i <= 5; ++i) hold(t.x, t.y + 200 - 40 * i);
    up(t.x, t.y);
    EXPECT_DOUBLE_EQ(themes().scroller._scroll_y, scroll);
    press_back();
    idle(kPreviewSteps);
    EXPECT_EQ(preview(), nullptr);
    // One press of the back key must close one window: the preview goes and the themes window
    // under it stays.
    EXPECT_TRUE(engine().any<window_themes>());
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_DOUBLE_EQ(themes().scroller._scroll_y, scroll);
}

struct BoardCase {
    const char* name;
    bool left_handed;
};
class PreviewBoard : public ThemePreview, public ::testing::WithParamInterface<BoardCase> {};

// Foundation i stands over lane i, the stock's card over lane 6 and the fan's top card over lane 5; the
// left hand mirrors all of it, the fan still spreading to the right.
TEST_P(PreviewBoard, LaysTheMiniTableOutForTheHand) {
    // The hand is chosen before the preview opens, so the window is laid out for it from the
    // start.
    set_playing_hand(rt(), GetParam().left_handed);
    open_preview("western");
    const window_theme_preview& p = must(preview());
    // Foundation positions are relative to foundation_x, while lane positions are relative to the
    // window's middle, so the two offsets are added before comparing.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(p.foundation_x + p.foundation_rel_x[static_cast<std::size_t>(i)], p.tableau_sprite_x[static_cast<std::size_t>(i)], 1e-9) << i;
    EXPECT_NEAR(p.waste_x, p.tableau_sprite_x[6], 1e-9);
    // Its top card over lane 5, or (mirrored, beside the stock on the left) its bottom card.
    EXPECT_NEAR(p.open_deck_x + p.open_deck_rel_x[GetParam().left_handed ? 0 : 2], p.tableau_sprite_x[5], 1e-9);
    EXPECT_GT(p.open_deck_rel_x[2], p.open_deck_rel_x[0]);
    EXPECT_EQ(p.tableau_sprite_x[0] > 0, GetParam().left_handed) << "lane 0 at the far right when left-handed";
    EXPECT_NEAR(p.tableau_width, p.width - 72, 1e-9);
    // Seven cards and six gaps of 8 px fill the table, so the card width is (window width - 72 -
    // 48) / 7. Changing the gap or the margin changes the size of the cards as well.
    EXPECT_NEAR(7 * p.card_w + 6 * 8, p.tableau_width, 1e-9) << "the seven lanes fill the table";
    // 0.25 belongs to western. The selected card back is still main's, with a strength of 1, so
    // the preview must not take the value from the selection.
    EXPECT_DOUBLE_EQ(p.back_shadow_alpha, 0.25) << "the previewed theme's card back";
    // This lookup takes a rank, 13 for the king and 11 for the jack, and returns a room position.
    // The index lookup below takes a card id instead, where 51 is a king, and gives -1 for a card
    // that is not one of the three faces.
    EXPECT_DOUBLE_EQ(p.theme_preview_get_deck_card_x(13), p.x + p.tableau_sprite_x[1]);
    EXPECT_DOUBLE_EQ(p.theme_preview_get_deck_card_x(11), p.x + p.tableau_sprite_x[6]);
    EXPECT_EQ(p.theme_preview_deck_card_index(51), 1) << "a king of any suit: the preview's king";
    EXPECT_EQ(p.theme_preview_deck_card_index(5), -1);
    // The close button changes sides with the hand: left of the middle for the left hand,
    // otherwise right of it.
    const Instance& close = must(engine().get_instance(p.button[0]));
    EXPECT_EQ(close.x < p.x, GetParam().left_handed);
}
const BoardCase kHands[] = {{"right", false}, {"left", true}};
INSTANTIATE_TEST_SUITE_P(Themes, PreviewBoard, ::testing::ValuesIn(kHands),
                         [](const auto& info) { return std::string(info.param.name); });

// In portrait the unlock button stands 500 px above the window's bottom; a landscape window is too low for
// that, so the board starts under the title band and the button stands below the lanes, inside the window.
TEST_F(ThemePreview, TheUnlockButtonNeverCoversTheTableInEitherOrientation) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait);
        set_screen_orientation(rt(), portrait ? ScreenOrientation::portrait : ScreenOrientation::landscape);
        // The room is rebuilt before the preview is created, since the layout depends on the
        // room's size.
        rebuild_room_for_orientation(rt());
        idle(5);
        // No themes window is open here, so the preview gets its start point and its king, queen
        // and jack directly instead of from a tile.
        create_theme_preview_window(rt(), "sunflower", engine().room_width() / 2, engine().room_height() / 2, 51, 37, 23);
        idle(kPreviewSteps + 1);
        const window_theme_preview& p = must(preview());
        const button_theme_preview_unlock& b = unlock_button();
        // Lane 6 is the longest. Adding half a card's height to the middle of its lowest card
        // gives the lower edge that the button must stay clear of.
        const double lanes_bottom = p.y + p.tableau_y + p.tableau_sprite_y[6] + p.card_h / 2;
        const double button_top = b.y - b.button_height / 2;
        if (portrait) {
            EXPECT_DOUBLE_EQ(b.y, p.y + p.height / 2 - 500);
        }
        EXPECT_GT(button_top, lanes_bottom);
        EXPECT_LT(b.y + b.button_height / 2, p.y + p.height / 2 - p.height_inner_margin);
        // The preview is fetched as the first of its type, so the old one has to go before the
        // next orientation opens its own.
        engine().destroy_all<window_theme_preview>();
        idle();
    }
}

TEST_F(ThemePreview, TheUnlockButtonIsGreenWithEnoughCoinsAndTurnsSoOnTheStepTheyArrive) {
    // One coin below sunflower's price of 100, so the step to exactly 100 tests the boundary
    // itself.
    set_total_coins(rt(), 99);
    open_preview("sunflower");
    button_theme_preview_unlock& b = unlock_button();
    EXPECT_FALSE(b.affordable_bool);
    EXPECT_EQ(b.button_sprite, sprite(asset_names::kButtonUnlockGray));
    EXPECT_EQ(b.press_anim_time_lim, 70000) << "the short dull press";
    set_total_coins(rt(), 100);
    // One step is enough, without reopening the window: the button compares the coins with the
    // price while it is shown.
    idle();
    EXPECT_TRUE(b.affordable_bool) << "exactly the price is enough";
    EXPECT_EQ(b.button_sprite, sprite(asset_names::kButtonUnlockGreen));
    EXPECT_GE(b.width, 550);
    // The button's height is that of its sprite, 120 in the fixture's art, and 40 more.
    EXPECT_DOUBLE_EQ(b.height, 120 + 40);
}

// ---- The purchase ---------------------------------------------------------------------------------------

// Counts the commits of the save file (each ends in one rename).
class CountingDisk : public UnflushedDisk {
public:
    // The method is const, so the count lives behind a shared pointer, which lets it be raised
    // here.
    std::string rename(const std::string& from, const std::string& to) const override {
        ++*m_renames;
        return UnflushedDisk::rename(from, to);
    }
    int commits() const { return *m_renames; }

private:
    std::shared_ptr<int> m_renames = std::make_shared<int>(0);
};

// Coins at the press, whether the theme is already in the stored list, the coins expected
// afterwards, and whether the unlock show plays.
struct PurchaseCase {
    const char* name;
    double coins;
    bool listed_before;
    double coins_after;
    bool show;
};
class Purchase : public ThemePreview, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, TakesExactlyThePriceAndAddsTheThemeOnceInOneCommit) {
    const PurchaseCase& c = GetParam();
    set_total_coins(rt(), c.coins);
    open_preview("sunflower");
    // Listed only after the preview has opened, so the window still offers the theme for sale. The
    // press then has to go by the stored list and charge nothing.
    if (c.listed_before) set_theme_unlock_status(rt(), "sunflower"); // bought elsewhere since the window opened
    // The counting disk is put in after the setup's own writes, so the count covers the press
    // alone.
    auto disk = std::make_shared<CountingDisk>();
    set_save_file_disk(rt(), disk);
    const std::string before = save_text();
    tap_unlock();
    EXPECT_DOUBLE_EQ(get_total_coins(rt()), c.coins_after);
    const ThemeList list = read_theme_unlock_list(rt()).value_or(ThemeList{});
    // The theme is listed once if it could be paid for or was there already. With 99 coins and no
    // earlier entry it must be absent.
    EXPECT_EQ(std::count(list.begin(), list.end(), "sunflower"), c.coins >= 100 || c.listed_before ? 1 : 0);
    EXPECT_EQ(is_theme_unlock_animation_playing(rt()), c.show);
    EXPECT_EQ(sound_count("snd_unlock"), c.show ? 1 : 0);
    EXPECT_EQ(sound_count("snd_click"), 1);
    // An owned theme also unlocks its tile and plays the show, though no coins move. A refused
    // purchase does neither.
    EXPECT_EQ(tile("sunflower").unlocked, c.show);
    EXPECT_EQ(get_current_deck_id(rt()), "main") << "buying chooses nothing";
    // Covers both the refusal and the theme owned already: where no coins move, the file must stay
    // the same to the last character.
    if (c.coins_after == c.coins) {
        EXPECT_EQ(save_text(), before) << "nothing written";
    } else {
        // Two commits would leave a moment in which a kill keeps the payment but loses the theme,
        // or the reverse.
        EXPECT_EQ(disk->commits(), 1) << "coins and list in one commit";
        const std::string text = save_text();
        EXPECT_NE(text.find("CURRENCY_GLOBAL_COINS=" + std::to_string(static_cast<int>(c.coins_after))), std::string::npos);
    }
}
const PurchaseCase kPurchases[] = {
    {"exactly_enough", 100, false, 0, true},
    {"plenty", 1000, false, 900, true},
    {"one_short", 99, false, 99, false},
    {"owned_already", 100, true, 100, true},
};
INSTANTIATE_TEST_SUITE_P(Themes, Purchase, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemePreview, AStoredListThatCannotBeReadRefusesThePurchaseAndKeepsTheCoins) {
    set_total_coins(rt(), 500);
    open_preview("sunflower");
    // The list is spoiled after the preview has opened, so the purchase has to read it again at
    // the time of buying. Taking the coins without being able to add the theme would lose them.
    OPEN_SAVE_FILE(rt()).write_string(kSaveSectionGlobal, kUnlockablesThemeKey, "not a list");
    CLOSE_SAVE_FILE(rt());
    EXPECT_FALSE(theme_preview_purchase(rt(), "sunflower"));
    EXPECT_DOUBLE_EQ(get_total_coins(rt()), 500);
    EXPECT_FALSE(is_theme_unlock_animation_playing(rt()));
}

// A child buys every priced theme, one a frame, each frame committed to the disk, and is killed at a
// random moment; whatever the moment, the file holds the coins and the list of the same purchases.
[[noreturn]] void buy_everything(const std::string& dir) {
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The child builds its own runtime on the shared folder, so the save file is the only thing
    // the two processes have in common.
    Runtime rt(RuntimeConfig{dir, OsType::desktop});
    attach_headless_engine(rt, false);
    load_settings(rt);
    for (std::string_view id : kThemeCatalogue) {
        // Free themes are skipped: "main" and "roses" are already in the starting list.
        if (get_theme_price(id) <= 0) continue;
        // The purchase is queued and then carried out by the frame run on the next line. One
        // purchase a frame gives each its own commit, so a kill can fall between two of them.
        run_in_next_frame(rt.engine(), [&rt, id] { theme_preview_purchase(rt, id); });
        rt.engine().run_frame(false);
    }
    ::_exit(0);
}

TEST(ThemePurchaseKill, CoinsAndTheUnlockListAgreeAfterAKillAtAnyMoment) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string save = (dir.path() / "save.ini").string();
    // The prices checked in the catalogue test add up to less than 11000, so no purchase is
    // refused for want of coins.
    constexpr int kCoins = 100000;
    const std::string start = "[SECTION_PLAYER_STATS]\nCURRENCY_GLOBAL_COINS=" + std::to_string(kCoins) +
                              "\n[SAVE_SECTION_GLOBAL]\nUNLOCKABLES_SAVE_THEME=\"[\\\"main\\\",\\\"roses\\\"]\"\n";
    // A fixed seed repeats the same delays. Where a kill lands still varies with the speed of the
    // child.
    Random rng(20261227);
    // The loop ends after 150 kills or six seconds, whichever comes first, so a slow machine does
    // fewer rounds instead of running on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int kills = 0, partial = 0;
    for (; kills < 150 && std::chrono::steady_clock::now() < deadline; ++kills) {
        std::error_code ec;
        // Clears the whole folder, because a killed commit can leave other files beside the save
        // file. The error code keeps a failed removal from throwing.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ec)) std::filesystem::remove_all(entry, ec);
        write_text(save, start);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child never comes back from this call. It ends in _exit, so it runs neither the rest
        // of the test nor the parent's exit handlers.
        if (pid == 0) buy_everything(dir.str());
        // Waits up to 0.2 s before the kill. The child may have finished by then, but it keeps its
        // process id until waitpid collects it, so the signal cannot reach another process.
        // Waiting for it also means that nothing writes the file any more when it is read.
        std::this_thread::sleep_for(std::chrono::microseconds(rng.range(0, 200000)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        IniFile file;
        ASSERT_TRUE(file.load(save)) << kills;
        // The default of -1 makes a missing coin entry break the sum below instead of passing as
        // zero coins.
        const double coins = file.read_real("SECTION_PLAYER_STATS", "CURRENCY_GLOBAL_COINS", -1);
        const std::optional<ThemeList> list = parse_theme_list(file.read_string(kSaveSectionGlobal, kUnlockablesThemeKey, ""));
        ASSERT_TRUE(list.has_value()) << kills;
        double paid = 0;
        for (const std::string& id : *list) {
            EXPECT_EQ(std::count(list->begin(), list->end(), id), 1) << id;
            paid += get_theme_price(id);
        }
        // Coins left and prices paid must add up to the start. With only sunflower bought that is
        // 99900 + 100. Had the coins been stored without the list, the sum would be 99900.
        ASSERT_DOUBLE_EQ(coins + paid, kCoins) << "kill " << kills << ": " << list->size() << " themes";
        // Counts the kills that left more than the two starting themes but not yet the whole
        // catalogue.
        partial += list->size() > 2 && list->size() < kThemeCatalogue.size();
    }
    // Without this the test could pass with all kills falling before the first purchase or after
    // the last, where the two entries agree trivially.
    EXPECT_GT(partial, 0) << "no kill landed between two purchases";
}

// ---- The unlock show ------------------------------------------------------------------------------------

TEST(UnlockTrack, AStageWithoutADurationEndsAsSoonAsItsWaitDoes) {
    UnlockTrack t;
    // Each stage is a wait followed by a duration. At 10000 a step the first stage takes 100000 /
    // 10000 = 10 steps, the second has only a wait, and the third has neither.
    t.timing = {{{0, 100000}, {25000, 0}, {0, 0}}};
    int steps = 0;
    while (t.stage == unlock_stage_pop) {
        const UnlockTrack::Step s = t.advance(10000);
        ++steps;
        EXPECT_TRUE(std::isfinite(s.ratio));
        // advance() reports that a stage has ended but does not leave it. The caller moves on with
        // next().
        if (s.stage_ended) t.next();
    }
    EXPECT_EQ(steps, 10);
    UnlockTrack::Step s;
    // The wait of 25000 is not a multiple of the step, so it ends in the third step, at 30000. The
    // loop allows no more than those three.
    for (int i = 0; i < 3 && !s.stage_ended; ++i) s = t.advance(10000);
    EXPECT_TRUE(s.wait_ended);
    EXPECT_TRUE(s.stage_ended);
    EXPECT_DOUBLE_EQ(s.ratio, 1) << "no division by a zero duration";
    t.next();
    EXPECT_TRUE(t.advance(10000).stage_ended) << "no wait, no duration: done in one step";
    t.next();
    EXPECT_TRUE(t.idle());
}

class UnlockShow : public ThemePreview {
protected:
    void SetUp() override {
        ThemePreview::SetUp();
        // The price box fades, so this curve runs from 1 down to 0. It is set after the base class
        // has prepared the engine and its other curves.
        linear_curve(curve_background_unlock, "price_alpha", 1, 0);
    }
    void buy(const char* id) {
        // 5000 covers the dearest theme, which costs 1800, so the purchase cannot fail for want of
        // coins.
        set_total_coins(rt(), 5000);
        open_preview(id);
        tap_unlock();
        ASSERT_TRUE(is_theme_unlock_animation_playing(rt()));
    }
};

// With straight curves and 10-ms steps the show keeps its timeline, within a step for each stage change.
TEST_F(UnlockShow, CarriesTheThemeIntoItsTileAndReleasesTheLockAtTheEnd) {
    buy("neon");
    theme_item& t = tile("neon");
    // Ownership and looks are kept apart: unlocked follows the stored list at once, while
    // price_alpha waits for the show. Closing the game during the show therefore loses nothing.
    EXPECT_TRUE(t.unlocked) << "owned from the press on";
    EXPECT_EQ(t.price_alpha, 1) << "its look stays locked until the parts land";
    // -1 means not seen yet. Each time is recorded at the first step that shows its event and then
    // left alone.
    double preview_gone = -1, background_lands = -1, back_lands = -1, jack_lands = -1, end = -1;
    double king_lifted = -1;
    // At 10 ms a step the limit of 600 is six seconds, so a show that never ends fails the time
    // checks instead of hanging the test.
    for (int step = 1; step <= 600 && end < 0; ++step) {
        idle();
        const double now = step * 0.01;
        // Fetched again on each step, because the show removes itself at its end and a kept
        // pointer would dangle.
        const window_animation_theme_preview_unlock* a = engine().first<window_animation_theme_preview_unlock>();
        if (king_lifted < 0 && a && a->deck_card[0].draw) king_lifted = now;
        if (preview_gone < 0 && !preview()) preview_gone = now;
        if (background_lands < 0 && t.feedback[static_cast<std::size_t>(ThemeTarget::background)].stage == anim_stage_unlock)
            background_lands = now;
        if (back_lands < 0 && t.feedback[static_cast<std::size_t>(ThemeTarget::cardback)].stage == anim_stage_unlock)
            back_lands = now;
        // The deck's three cards have separate stages in the order king, queen, jack. Index 2 is
        // the jack, the last part to land.
        if (jack_lands < 0 && t.anim_stage_deck_unlock[2] == anim_stage_unlock) jack_lands = now;
        if (a) {
            EXPECT_TRUE(std::isfinite(a->black_alpha + a->black_alpha_second));
        }
        if (!a) end = now;
        // The window lock has to hold for as long as the show exists. Held longer it would block
        // the windows, and released sooner it would let presses into a moving scene.
        EXPECT_EQ(is_window_animation_playing(rt()), a != nullptr);
    }
    EXPECT_NEAR(king_lifted, 0.01, 0.011);
    EXPECT_NEAR(preview_gone, 0.48, 0.03);
    EXPECT_NEAR(background_lands, 3.96, 0.06);
    EXPECT_NEAR(back_lands, 4.23, 0.06);
    EXPECT_NEAR(jack_lands, 4.75, 0.08);
    EXPECT_NEAR(end, jack_lands, 0.011) << "the show ends as the jack lands";
    EXPECT_TRUE(t.unlocked);
    // The jack's own motion goes on for 0.32 s after the show has ended, so 33 steps of 10 ms see
    // it through.
    idle(33);
    EXPECT_EQ(t.price_alpha, 0) << "the price box faded with the background's motion";
    EXPECT_DOUBLE_EQ(t.deck_scale, t.deck_scale_max) << "the fan rests at its owned place";
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_TRUE(engine().any<window_themes>()) << "the themes window stays open";
}

// Each flying piece is painted once, unturned, and turned as one picture: nothing is turned on the screen
// but pictures, and the pictures go with the show.
TEST_F(UnlockShow, TurnsEachPieceAsOnePictureAndFreesThePicturesAtItsEnd) {
    buy("neon");
    std::vector<int> pictures;
    int turned_pictures = 0;
    while (const window_animation_theme_preview_unlock* a = engine().first<window_animation_theme_preview_unlock>()) {
        // Pictures are collected before each step, since the coming step may be the one that frees
        // them. The same picture is collected many times, which does no harm.
        for (const auto& c : a->deck_card)
            if (c.picture >= 0) pictures.push_back(c.picture);
        if (a->card_back.picture >= 0) pictures.push_back(a->card_back.picture);
        if (a->surf >= 0) pictures.push_back(a->surf);
        idle();
        for (const RecordedDraw& d : backend().draws()) {
            // Only turned draws on the screen matter. A draw into a surface is a piece being
            // painted into its picture.
            if (d.target != -1 || d.angle == 0) continue;
            EXPECT_EQ(d.kind, RecordedDraw::Kind::surface) << "a sprite or a ring turned on the screen";
            ++turned_pictures;
        }
    }
    // Guards against an empty pass: if nothing had turned, the check inside the loop would never
    // have run.
    EXPECT_GT(turned_pictures, 0);
    ASSERT_FALSE(pictures.empty());
    for (int surface : pictures) EXPECT_FALSE(engine().gfx().surface_exists(surface));
}

TEST_F(UnlockShow, EndsAndFreesTheLockWhenTheThemesWindowGoes) {
    buy("sunflower");
    // One second in, the show is well under way: on the timeline above the preview goes at 0.48 s
    // and the first part lands at 3.96 s.
    idle(100);
    rebuild_room_for_orientation(rt()); // a turn of the device rebuilds the room
    idle(2);
    EXPECT_FALSE(is_theme_unlock_animation_playing(rt()));
    EXPECT_FALSE(is_window_animation_playing(rt()));
    EXPECT_EQ(preview(), nullptr);
    // The theme was stored at the press, so cutting the show short cannot undo the purchase.
    EXPECT_EQ(read_theme_unlock_list(rt()).value_or(ThemeList{}).back(), "sunflower") << "the purchase stays";
}

TEST_F(UnlockShow, EndsWhenItsTileGoesWhileTheWindowStays) {
    buy("western");
    idle(200);
    // Only the target of the flight goes here, not the window. The show must notice this on its
    // next step, since it would otherwise go on using a tile that no longer exists and hold the
    // lock.
    engine().destroy(tile("western").id());
    idle(1);
    EXPECT_FALSE(is_theme_unlock_animation_playing(rt()));
    EXPECT_FALSE(is_window_animation_playing(rt()));
}

TEST_F(UnlockShow, APressOnAPartStillMovingIntoItsOwnedLookIsIgnored) {
    buy("neon");
    theme_item& t = tile("neon");
    while (is_theme_unlock_animation_playing(rt())) idle();
    // The show ends as the jack lands, and that landing starts the jack's motion into its owned
    // place. For a moment the lock is free while the deck is still moving, so the tile itself has
    // to refuse the press.
    ASSERT_TRUE(t.unlock_motion_running(ThemeTarget::deck)) << "the jack's motion runs on for 0.32 s";
    tap_part(t, ThemeTarget::deck);
    EXPECT_FALSE(t.deck_selected);
    EXPECT_EQ(get_current_deck_id(rt()), "main");
    // Once the motion has run out, the same tap on the same part selects the deck, so the refusal
    // came from the motion alone.
    idle(33);
    tap_part(t, ThemeTarget::deck);
    EXPECT_TRUE(t.deck_selected);
    EXPECT_EQ(get_current_deck_id(rt()), "neon");
}

TEST_F(ThemePreview, ACloudMergeTurnsALockedTileOwnedWithAllFiveMotionsAtOnce) {
    // The falling price curve is set here because this test uses the plain preview fixture, which
    // does not set it.
    linear_curve(curve_background_unlock, "price_alpha", 1, 0);
    open_themes();
    theme_item& t = tile("neon");
    // No purchase and no show take place: the tile learns from the list that it is owned. The five
    // motions are the three deck cards, the card back and the background. They start together, so
    // 33 steps finish them all, where the show starts them one after another.
    theme_items_mark_owned(rt(), {"main", "neon"});
    EXPECT_TRUE(t.unlocked);
    EXPECT_TRUE(t.unlock_motion_running(ThemeTarget::deck));
    EXPECT_TRUE(t.unlock_motion_running(ThemeTarget::cardback));
    EXPECT_TRUE(t.unlock_motion_running(ThemeTarget::background));
    idle(33);
    EXPECT_FALSE(t.unlock_motion_running(ThemeTarget::deck));
    EXPECT_DOUBLE_EQ(t.cardback_rel_x, t.cardback_rel_x_max);
    EXPECT_EQ(t.price_alpha, 0);
}

} // namespace
} // namespace kl
