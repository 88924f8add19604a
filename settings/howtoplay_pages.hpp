#pragma once
// The pages of the how-to-play window: each a title over a panel that holds a short description and, under
// it, the page's picture: cards of the default deck with the game's shadows, or the control bar with its
// icons, and a few labels. The first page, the quick jump, holds a button per lesson that scrolls the
// list to it. The page texts are the same English in every language. Pages draw nothing themselves.
#include <string>
#include <vector>

#include "ui/button_global.hpp"

namespace kl {

class Graphics;
class Runtime;
class window_howtoplay;

enum class HowToPlayPageKind {
    howtoplay_page_quickjump,
    howtoplay_page_overview,
    howtoplay_page_foundation,
    howtoplay_page_columns,
    howtoplay_page_actionbar,
};

// The parent of the quick-jump buttons: its own press and release curves, locked while a window slides.
class button_howtoplay_page_generic : public Button_Global {
public:
    static constexpr int kDepth = -700;
    static constexpr double kShadowMargin = 9, kShadowOffset = 4, kFontSize = 1.4;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    double shadow_margin = kShadowMargin, shadow_offset = kShadowOffset;
    int font = 0;
    double font_size = kFontSize;
    Colour text_color = c_white;
    std::string text = "New Deal";
    double title_x = 0, title_y = 0;
    double button_width = 500, button_height = 0;
};

// Jumps the list to its page.
class button_howtoplay_quickjump : public button_howtoplay_page_generic {
public:
    void on_step() override;

    Handle<window_howtoplay> window;
    double scroll_y_value = 0;
};

// One element of a page's picture, placed around the page's centre.
struct PicturePart {
    enum class Kind { sprite, card_shadow, stretched, label };
    Kind kind = Kind::sprite;
    int sprite = -1, frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1; // a sprite's or a label's centre
    double x2 = 0, y2 = 0;                       // a shadow's or a stretched sprite's box, from (x, y)
    double alpha = 1;
    std::string text;
};

class howtoplay_item : public Instance {
public:
    static constexpr int kDepth = -650;
    static constexpr double kSideMargin = 40;
    static constexpr double kTitleScale = 2, kMarginAfterTitle = 40;
    static constexpr double kPanelTopMargin = 40, kPanelBottomMargin = 50, kMarginAfterDescription = 50;
    static constexpr double kDescriptionInset = 50, kDescriptionSepLess = 5;

    void on_draw() override {}
    void on_destroy() override;

    // Sizes the page from its texts and its picture's height, and places everything around its centre.
    void layout(Graphics& g, double picture_height);
    // The quick-jump buttons follow the page.
    void place_buttons();

    HowToPlayPageKind kind = HowToPlayPageKind::howtoplay_page_overview;
    std::string title = "Title", description;
    double width = 0, height = 600;
    int title_font = 0;
    double title_scale = kTitleScale, title_x = 0, title_y = 0;
    Colour title_color = c_white;
    double bg_width = 0, bg_height = 400, bg_x = 0, bg_y = 0;
    int desc_font = 0;
    double desc_scale = 1, desc_sep = 0, desc_width = 0, desc_x = 0, desc_y = 0;
    Colour desc_color = c_white;
    // Where the picture's top lies below the page's centre, and its parts relative to that top until
    // the layout moves them around the centre.
    double picture_top = 0;
    std::vector<PicturePart> picture;
    // The quick-jump page's buttons and their places around the page's centre.
    std::vector<Handle<button_howtoplay_quickjump>> button;
    std::vector<double> button_rel_x, button_rel_y;
};

// Makes a lesson page at the window's place. `lessons` are the titles of the pages after the quick
// jump, which the quick-jump page makes its buttons for.
Handle<howtoplay_item> create_howtoplay_page(Runtime& rt, HowToPlayPageKind kind, const window_howtoplay& window,
                                             const std::vector<std::string>& lessons = {});
std::string howtoplay_page_title(HowToPlayPageKind kind);

// Draws a page's title, panel, description and picture, centred at (cx, cy) of the current target.
void draw_howtoplay_page(Graphics& g, const howtoplay_item& page, double cx, double cy);

} // namespace kl
