#include <gtest/gtest.h>

#include <string>

#include "core/card.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/table_layout.hpp"
#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/runtime.hpp"
#include "engine/setup.hpp"
#include "themes/theme_catalogue.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

// These have to agree with the sprite sizes in SetUp, because the expected edges are worked out
// from them. They are doubles so that halves and ratios such as 20 / 40 are not cut to whole
// numbers.
constexpr double kCardW = 144, kCardH = 200;
constexpr double kBackShadowH = 40;

// A game room whose table is emptied, so each test lays out exactly the cards it needs. The art is a
// handful of sized stand-ins: deck and backs of one card size, the 90 x 90 shadow and the back-shadow strip.
class CardObject : public test::RuntimeTest {
protected:
    CardObject() : RuntimeTest(Start::headless) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        AssetTable& assets = engine().assets();
        // The sprites are added before launch_game, so the room is built with them in the table.
        // The returned indexes are kept to recognise the recorded draws later.
        m_deck = assets.add_sprite({"deck_main", "", 52, 13, 144, 200, 72, 100});
        m_back = assets.add_sprite({"cardback_main", "", 1, 1, 144, 200, 72, 100});
        m_back_neon = assets.add_sprite({"cardback_neon", "", 1, 1, 144, 200, 72, 100});
        m_shadow = assets.add_sprite({"card_shadow", "", 1, 1, 90, 90, 45, 45});
        m_back_shadow = assets.add_sprite({"card_back_shadow", "", 1, 1, 144, 40, 72, 40});
        launch_game(rt());
        // Loading an empty board after the launch clears the table, so that cards of a deal do not
        // show up among the draws a test counts.
        game_load_board(game(), Board{});
    }

    Card& card(Handle<Card> h) { return test::must(engine().get(h)); }

    // A card made face up or down, resting at (x, y) with a depth.
    Handle<Card> place(int id, Orientation side, double x, double y, int depth) {
        // The card is not put into one of the game's lists. A test that needs a list collects the
        // returned handles itself.
        Handle<Card> h = create_card(rt(), id, side);
        set_card_position(card(h), x, y, depth);
        return h;
    }

    int m_deck = -1, m_back = -1, m_back_neon = -1, m_shadow = -1, m_back_shadow = -1;
};

// ---- Creation ----

struct IdCase {
    int id;
    int number;
    Suit suit;
    CardColor color;
};

TEST_F(CardObject, CreateCardTakesNumberSuitAndColourFromTheId) {
    // Id 23 is 13 + 10, the eleventh club. get_card_image_index goes the other way, from number
    // and suit back to the id, which is also the frame in the deck sprite.
    const IdCase cases[] = {
        {0, 1, Suit::diamonds, CardColor::red},   {12, 13, Suit::diamonds, CardColor::red},
        {13, 1, Suit::clubs, CardColor::black},   {38, 13, Suit::hearts, CardColor::red},
        {51, 13, Suit::spades, CardColor::black}, {23, 11, Suit::clubs, CardColor::black},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.id);
        const Card& made = card(create_card(rt(), c.id, Orientation::up));
        EXPECT_EQ(made.card_id, c.id);
        EXPECT_EQ(made.unique_id, c.id);
        EXPECT_EQ(made.card_number, c.number);
        EXPECT_EQ(made.card_suit, c.suit);
        EXPECT_EQ(made.card_color, c.color);
        EXPECT_EQ(get_card_image_index(c.number, c.suit), c.id);
    }
}

TEST_F(CardObject, CreateCardCopiesTheGamesRestingShadowValuesAndStandsAtTheOrigin) {
    const Card& made = card(create_card(rt(), 7, Orientation::down));
    EXPECT_EQ(made.card_orientation, Orientation::down);
    EXPECT_EQ(made.shadow_x_offset, 4);
    EXPECT_EQ(made.shadow_y_offset, 5);
    EXPECT_DOUBLE_EQ(made.shadow_alpha, 0.36);
    EXPECT_EQ(made.shadow_margin, 9);
    EXPECT_EQ(made.back_shadow_y_offset, 4);
    EXPECT_EQ(made.back_shadow_yscale, 1);
    EXPECT_EQ(made.back_shadow_alpha, 1);
    EXPECT_FALSE(made.draw_shadow) << "a new card casts no shadow before the first shadow pass";
    EXPECT_FALSE(made.draw_back_shadow);
    EXPECT_EQ(made.card_x_offset, 0);
    EXPECT_EQ(made.wiggle_offset, 0);
    // The shadow edges are measured from the card's centre, -72 on the left and 100 at the bottom,
    // so a card outside a longer run has a shadow of its own size.
    EXPECT_EQ(made.shadow_width_left, -kCardW / 2);
    EXPECT_EQ(made.shadow_height_bottom, kCardH / 2);
    EXPECT_EQ(made.x, 0);
    EXPECT_EQ(made.y, 0);
    EXPECT_EQ(made.depth, 0);
}

TEST_F(CardObject, BackShadowStrengthFollowsTheCardBackTheme) {
    // The theme has to be set before the card is made, since the strength is checked straight
    // after creation. The default back in the test above gives 1.
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, "western");
    EXPECT_DOUBLE_EQ(card(create_card(rt(), 3, Orientation::down)).back_shadow_alpha, 0.25);
}

TEST_F(CardObject, NoCardIsMadeWithoutAGameOrForAnIdOutsideTheDeck) {
    EXPECT_TRUE(create_card(rt(), 52, Orientation::up).is_none());
    EXPECT_TRUE(create_card(rt(), -1, Orientation::up).is_none());
    engine().destroy_all<Game>();
    // Counted after the game is gone, so that cards which may go with it cannot hide one made by
    // the refused call.
    const int before = engine().count<Card>();
    EXPECT_TRUE(create_card(rt(), 5, Orientation::up).is_none());
    EXPECT_EQ(engine().count<Card>(), before);
}

// ---- Pictures ----

TEST_F(CardObject, VisualShowsTheFaceAtItsIdOrTheBackWithoutChangingTheSide) {
    Card& c = card(create_card(rt(), 38, Orientation::up));
    EXPECT_EQ(c.sprite_index, m_deck);
    EXPECT_EQ(c.image_index, 38);

    // The side passed here picks the picture alone. The card's own side is a separate field, so
    // the two may differ for a while, as they do in the first half of a flip.
    set_card_visual(c, 38, Orientation::down);
    EXPECT_EQ(c.sprite_index, m_back);
    EXPECT_EQ(c.card_orientation, Orientation::up) << "the picture changes, the side does not";

    // The new theme shows once set_card_visual is called again, which looks the back sprite up
    // anew.
    set_setting_value(rt(), SettingKey::SETTING_GLOBAL_THEME_CARDBACK_ID, "neon");
    set_card_visual(c, 38, Orientation::down);
    EXPECT_EQ(c.sprite_index, m_back_neon);
}

// A one-frame back shows its only picture whatever the card's id.
TEST_F(CardObject, OneFrameBackIsDrawnAtItsOnlyFrame) {
    place(38, Orientation::down, 300, 300, 0);
    engine().run_frame();
    // Without this flag the loop would pass when no draw matched at all.
    bool found = false;
    for (const RecordedDraw& d : backend().draws())
        if (d.sprite == m_back && d.x == 300) {
            EXPECT_EQ(d.frame, 0);
            found = true;
        }
    EXPECT_TRUE(found);
}

// ---- Drawing: back shadow, merged shadow, then the card ----

TEST_F(CardObject, DrawsItsThreeLayersWithTheLiftLeftOutOfTheShadow) {
    Card& c = card(place(10, Orientation::up, 400, 500, 0));
    // The lift, shake and scale all have different values, so a term that is left out or used
    // twice changes an expected number below.
    c.draw_shadow = true;
    c.draw_back_shadow = true;
    c.back_shadow_yscale = 0.5;
    c.card_x_offset = -4;
    c.card_y_offset = -7;
    c.wiggle_offset = 3;
    engine().run_frame();

    // Keeps the recorded order, so the indexes also check the layering: back shadow first, merged
    // shadow next, card last and on top.
    std::vector<RecordedDraw> mine;
    for (const RecordedDraw& d : backend().draws())
        if (d.sprite == m_back_shadow || d.sprite == m_shadow || d.sprite == m_deck) mine.push_back(d);
    ASSERT_EQ(mine.size(), 3u);

    EXPECT_EQ(mine[0].sprite, m_back_shadow);
    EXPECT_DOUBLE_EQ(mine[0].x, 400 - 4 + 3);
    // The strip sits at the lifted card's top edge plus its own offset of 4: 500 - 7 - 100 + 4 =
    // 397.
    EXPECT_DOUBLE_EQ(mine[0].y, 500 - 7 - kCardH / 2 + 4);
    EXPECT_DOUBLE_EQ(mine[0].yscale, 0.5);

    EXPECT_EQ(mine[1].sprite, m_shadow);
    EXPECT_DOUBLE_EQ(mine[1].x, 400 + 4 + 3) << "shadow offset and shake, no lift";
    EXPECT_DOUBLE_EQ(mine[1].y, 500 + 5);
    // The 90 x 90 shadow picture is stretched to the card plus a margin of 9 on both sides: (144 +
    // 18) / 90 = 1.8 across.
    EXPECT_DOUBLE_EQ(mine[1].xscale, (kCardW + 2 * 9) / 90);
    EXPECT_DOUBLE_EQ(mine[1].yscale, (kCardH + 2 * 9) / 90);
    EXPECT_DOUBLE_EQ(mine[1].alpha, 0.36);

    EXPECT_EQ(mine[2].sprite, m_deck);
    EXPECT_EQ(mine[2].frame, 10);
    EXPECT_DOUBLE_EQ(mine[2].x, 400 - 4 + 3);
    EXPECT_DOUBLE_EQ(mine[2].y, 500 - 7);
}

// ---- Shadow runs ----

// A resting lane of three face-down and two face-up cards, 20 px apart.
class LaneShadows : public CardObject {
protected:
    void SetUp() override {
        CardObject::SetUp();
        // Cards 0 to 2 are face down and 3 and 4 face up, at y 600 to 680. The depth falls by one
        // per card, since a lower depth lies nearer the viewer.
        for (int i = 0; i < 5; ++i) {
            const Orientation side = i < 3 ? Orientation::down : Orientation::up;
            m_lane.push_back(place(i + 20, side, 500, 600 + 20 * i, -i));
        }
    }
    Card& at(int i) { return card(m_lane[i]); }
    CardList m_lane;
};

TEST_F(LaneShadows, RestingLaneCastsOneShadowAndBackShadowsOnItsFaceDownCards) {
    set_list_shadow(game(), m_lane);
    EXPECT_TRUE(at(0).draw_shadow);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(at(i).draw_shadow) << i;
    EXPECT_DOUBLE_EQ(at(0).shadow_height_top, -kCardH / 2);
    // Measured from the centre of card 0: the last card lies 80 px lower and reaches 100 px
    // further, which gives 180.
    EXPECT_DOUBLE_EQ(at(0).shadow_height_bottom, 4 * 20 + kCardH / 2) << "down to the last card's bottom";
    EXPECT_DOUBLE_EQ(at(0).shadow_width_left, -kCardW / 2);
    EXPECT_DOUBLE_EQ(at(0).shadow_width_right, kCardW / 2);

    // A back shadow falls on the face-down card underneath. Card 3 therefore has one although it
    // is face up, card 4 lies on a face-up card and has none, and card 0 has nothing beneath it.
    const bool back_shadow[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(at(i).draw_back_shadow, back_shadow[i]) << i;
    // The strip is 40 px high and 20 px of the card beneath are visible, so it is squeezed to
    // half.
    EXPECT_DOUBLE_EQ(at(1).back_shadow_yscale, 20 / kBackShadowH);
}

TEST_F(LaneShadows, RaisedCardsOpenTheirOwnRunWithoutABackShadow) {
    // Depths of -101 and -102 after -2 break the sequence, so the lane splits into cards 0 to 2
    // and cards 3 to 4, with bottoms at 140 and 120 from their own openers.
    at(3).depth = -101;
    at(4).depth = -102;
    set_list_shadow(game(), m_lane);
    EXPECT_TRUE(at(0).draw_shadow);
    EXPECT_TRUE(at(3).draw_shadow);
    EXPECT_FALSE(at(3).draw_back_shadow) << "an opener never draws a back shadow";
    EXPECT_FALSE(at(4).draw_shadow);
    EXPECT_DOUBLE_EQ(at(0).shadow_height_bottom, 2 * 20 + kCardH / 2);
    EXPECT_DOUBLE_EQ(at(3).shadow_height_bottom, 20 + kCardH / 2);
}

TEST_F(LaneShadows, ACardInMidLiftBreaksTheRunAroundIt) {
    at(2).card_x_offset = -2;
    set_list_shadow(game(), m_lane);
    // A lift offset that differs from the neighbours' is enough to split the lane into three runs:
    // 0 and 1, 2 alone, then 3 and 4.
    const bool opens[] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(at(i).draw_shadow, opens[i]) << i;
}

TEST_F(CardObject, FoundationPileCastsOneCardSizedShadowFromItsBottomCard) {
    CardList pile;
    // All four cards rest on the same spot, so joining them must not make the shadow larger than
    // one card.
    for (int i = 0; i < 4; ++i) pile.push_back(place(i, Orientation::up, 200, 200, -i));
    set_list_shadow(game(), pile);
    EXPECT_TRUE(card(pile[0]).draw_shadow);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(card(pile[i]).draw_shadow);
    EXPECT_DOUBLE_EQ(card(pile[0]).shadow_width_right - card(pile[0]).shadow_width_left, kCardW);
    EXPECT_DOUBLE_EQ(card(pile[0]).shadow_height_bottom - card(pile[0]).shadow_height_top, kCardH);
}

TEST_F(CardObject, WasteWithCoveredAndFannedCardsIsOneRun) {
    CardList waste;
    // Eight cards are stacked at 900 and two are fanned out by 57.6 each. The shadow reaches 115.2
    // + 72 = 187.2 to the right of the first card.
    const double fan[] = {900, 900, 900, 900, 900, 900, 900, 900, 957.6, 1015.2};
    for (int i = 0; i < 10; ++i) waste.push_back(place(i, Orientation::up, fan[i], 200, -i));
    set_list_shadow(game(), waste);
    EXPECT_TRUE(card(waste[0]).draw_shadow);
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(card(waste[i]).draw_shadow) << i;
    EXPECT_DOUBLE_EQ(card(waste[0]).shadow_width_right, 1015.2 - 900 + kCardW / 2);
}

TEST_F(CardObject, MissingOrEmptyListsAreSkipped) {
    CardList gone{place(1, Orientation::up, 10, 10, 0)};
    // The list still holds the handle of a card that no longer exists. There is no value to
    // compare afterwards: getting through both calls is the check.
    engine().destroy(gone[0]);
    set_list_shadow(game(), gone);
    set_list_shadow(game(), CardList{});
    SUCCEED();
}

} // namespace
} // namespace kl
