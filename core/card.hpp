#pragma once
// A card on the table: its id and what follows from it, its side, its lift and shake offsets, and the two
// shadows it draws: the merged shadow of the straight run it opens, and the back shadow it casts on the
// face-down card just below it. create_card is the only way a card comes into being.
#include <vector>

#include "core/board.hpp"
#include "engine/handle.hpp"
#include "engine/instance.hpp"

namespace kl {

class Engine;
class Game;
class Graphics;
class Runtime;

class Card : public Instance {
public:
    void on_create() override;
    void on_draw() override;

    bool face_up() const { return card_orientation == Orientation::up; }
    double drawn_width() const;
    double drawn_height() const;

    int unique_id = 0;
    int card_id = 0;
    int card_number = 0;
    Suit card_suit = Suit::diamonds;
    CardColor card_color = CardColor::red;
    Orientation card_orientation = Orientation::down;

    // Lift offsets move the card but not its shadow; the shake moves both.
    double card_x_offset = 0, card_y_offset = 0;
    double wiggle_offset = 0;

    // The merged shadow of the run this card opens; its box is relative to the card's centre.
    bool draw_shadow = false;
    double shadow_x_offset = 0, shadow_y_offset = 0;
    double shadow_alpha = 0;
    double shadow_margin = 0;
    double shadow_width_left = 0, shadow_width_right = 0;
    double shadow_height_top = 0, shadow_height_bottom = 0;

    // The darkened strip of the face-down card below this one that stays visible above it.
    bool draw_back_shadow = false;
    double back_shadow_alpha = 1;
    double back_shadow_yscale = 1;
    double back_shadow_y_offset = 4;

private:
    void draw_back_shadow_layer();
    void draw_merged_shadow_layer();
};

using CardList = std::vector<Handle<Card>>;

// The resting shadow a new card copies from the table that makes it.
struct CardShadowValues {
    double x_offset = 0, y_offset = 0;
    double alpha = 0;
    double margin = 0;
    double back_y_offset = 4;
};

// A card with the id's number, suit and colour, the given side and picture, and the given shadow. The
// unique id tells apart copies of one card id where a table holds several.
Handle<Card> make_card(Runtime& rt, int unique_id, int card_id, Orientation orientation, const CardShadowValues& shadow);

// Makes a card of the game object with the id's number, suit and colour, the given side and picture, and
// the game's resting shadow values. Without a game object no card is made (none is returned).
Handle<Card> create_card(Runtime& rt, int card_id, Orientation orientation);

// The card id of a number (1..13) and suit, which is also the frame of its face in the deck art.
int get_card_image_index(int number, Suit suit);
Orientation get_card_orientation(const Card& card);

// Sets the picture only: the current deck's face at frame card_id when up, else the current card back.
// The side itself stays as it is.
void set_card_visual(Card& card, int card_id, Orientation orientation);

// The soft card shadow stretched over a box, untinted.
void draw_card_shadow(Runtime& rt, double x1, double y1, double x2, double y2, double angle, double alpha);

// Resting cards lie above the click depth and at most at the base depth; raised cards lie beyond it.
enum class DepthRegion { resting = 0, raised = 1 };
struct CardDepthBand {
    int base_depth = 0;
    int click_depth = -100;
};
DepthRegion get_depth_region(const CardDepthBand& band, int depth);
DepthRegion get_depth_region(const Game& game, int depth);

// Cuts a list into straight runs of like cards and lets each run's first card draw one shadow for all;
// a card of a run lying on a face-down card darkens its visible strip. Missing or empty lists are skipped.
void set_list_shadow(Engine& engine, const CardDepthBand& band, const CardList& list);
void set_list_shadow(Game& game, const CardList& list);
// Lanes 0..6, then foundations 0..3, then the waste.
void set_all_card_shadows(Game& game);

} // namespace kl
