// The SDL backend on the dummy video driver with the software renderer: blending read back pixel by pixel,
// text in every script drawn and looked at, pointer mapping through the letterbox, scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "test_support.hpp"
#include "ui/drawing.hpp"

namespace kl {
namespace {

using test::hidden_window;

// Creating a folder that already exists does nothing, so tests may call this as often as they need
// a path.
std::string out_dir() {
    std::filesystem::create_directories(KL_TEST_OUT_DIR);
    return KL_TEST_OUT_DIR;
}

// Headless SDL unless the caller's environment chose otherwise.
void use_headless_sdl() {
    // The last argument 0 keeps a value that is already set. This has to run before the SDL engine
    // is attached, because SDL picks its drivers when it starts up.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A picture read back from the backend: rows from the top without padding, four bytes a pixel in
// the order red, green, blue, alpha.
struct Image {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // The caller keeps x and y inside the picture; nothing is checked here. In a picture 10 wide,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // A pixel counts as ink when its three colours average more than 100, so faint antialiased
    // edges drop out. Alpha is ignored.
    bool inked(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2] > 3 * 100; }
};

// Bounds of the light pixels inside a box of the image; empty when there are none.
struct Ink {
    // The starting values lie outside any picture, so the first pixel found replaces all four. An
    // untouched right of -1 marks the empty case, in which width() and height() are meaningless;
    // check any() first.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool any() const { return right >= 0; }
    // Both edges belong to the ink, hence the 1: left 5 and right 5 is one pixel wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// x1 and y1 are exclusive. The box is cut to the picture, so callers may pass one that reaches
// past its edges.
Ink ink_in(const Image& img, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            if (img.inked(x, y)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class SdlRender : public ::testing::Test {
protected:
    // Subclasses call this with another window size. The fixture's Runtime owns the engine and its
    // backend; the backend member is a plain pointer into it. A fatal failure here leaves only
    // this function, but as it runs within SetUp, GoogleTest then skips the test body.
    void open(int window_w = 768, int window_h = 960) {
        use_headless_sdl();
        ASSERT_TRUE(attach_sdl_engine(rt, hidden_window(window_w, window_h)));
        backend = dynamic_cast<SdlBackend*>(&rt.engine().backend());
        ASSERT_NE(backend, nullptr);
    }
    void SetUp() override { open(); }

    Engine& engine() { return rt.engine(); }
    Graphics& gfx() { return rt.engine().gfx(); }
    Image room() {
        Image img;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(backend->read_pixels(img.rgba, img.width, img.height));
        return img;
    }

    Runtime rt{RuntimeConfig{}};
    SdlBackend* backend = nullptr;
};

// ---- Blending ----------------------------------------------------------------------------------

enum class Source { triangles, sprite, surface };

// One blend state and the pixel it must leave, whichever way the source is drawn.
struct BlendCase {
    const char* name;
    BlendMode blend;
    bool colour_only;
    std::array<int, 4> expected; // red at alpha 128 drawn over blue at alpha 128
    int tolerance;
};

// Alpha 128 is 0.502. Normal blending gives red 255 * 0.502 = 128, blue 255 * 0.498 = 127 and
// alpha 128 + 128 * 0.498 = 192. Adding leaves blue at 255, and the target's alpha stays 128 there
// and wherever colour-only is set.
const BlendCase kBlendCases[] = {
    {"normal", BlendMode::normal, false, {128, 0, 127, 192}, 2},
    {"additive keeps the target's alpha", BlendMode::add, false, {128, 0, 255, 128}, 1},
    {"colour-only keeps the target's alpha", BlendMode::normal, true, {128, 0, 127, 128}, 1},
    {"colour-only additive", BlendMode::add, true, {128, 0, 255, 128}, 1},
};

// The same half-transparent red reaches the target by three routes: as a filled shape, as a sprite
// loaded from a PNG and as another surface. All must agree with the table, so a change to one
// drawing path cannot drift away from the others.
TEST_F(SdlRender, OnePixelBlendTable) {
    constexpr double kHalf = 128 / 255.0;
    const std::string png = out_dir() + "/blend_source.png";
    const std::vector<std::uint8_t> red_half = {255, 0, 0, 128};
    std::vector<std::uint8_t> sheet;
    for (int i = 0; i < 16; ++i) sheet.insert(sheet.end(), red_half.begin(), red_half.end());
    ASSERT_TRUE(write_png(png, sheet, 4, 4));
    const int sprite = engine().assets().add_sprite(SpriteInfo{"blend_source", png, 1, 1, 4, 4, 0, 0});
    const int source_surface = gfx().surface_create(4, 4);
    ASSERT_TRUE(gfx().surface_set_target(source_surface));
    // The surface holds full red with alpha 128, the same bytes as the PNG's pixels, so drawing it
    // must give the sprite's result.
    gfx().draw_clear_alpha(make_colour_rgb(255, 0, 0), kHalf);
    gfx().surface_reset_target();

    for (const auto& c : kBlendCases) {
        for (Source source : {Source::triangles, Source::sprite, Source::surface}) {
            const int target = gfx().surface_create(4, 4);
            ASSERT_TRUE(gfx().surface_set_target(target));
            // The target is cleared anew for each source, so no result builds on the one before.
            gfx().draw_clear_alpha(make_colour_rgb(0, 0, 255), kHalf);
            gfx().set_blend_mode(c.blend);
            gfx().set_colour_only(c.colour_only);
            if (source == Source::triangles) gfx().draw_rectangle(0, 0, 4, 4, make_colour_rgb(255, 0, 0), kHalf);
            if (source == Source::sprite) gfx().draw_sprite_ext(sprite, 0, 0, 0, 1, 1, 0, c_white, 1);
            if (source == Source::surface) gfx().draw_surface_ext(source_surface, 0, 0, 1, 1, 0, c_white, 1);
            // The mode and the colour-only switch stay set until changed. They are put back before
            // the next pass, whose clear comes ahead of its own blend settings.
            gfx().set_blend_mode(BlendMode::normal);
            gfx().set_colour_only(false);
            gfx().surface_reset_target();

            Image img;
            ASSERT_TRUE(backend->read_surface(target, img.rgba, img.width, img.height));
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(img.at(1, 1)[ch], c.expected[ch], c.tolerance)
                    << c.name << ", source " << static_cast<int>(source) << ", channel " << ch;
            gfx().surface_free(target);
        }
    }
}

// One surface added onto another is summed in memory on the software renderer; every pixel must come out
// as the renderer's own sum does (here onto the room's texture): each colour and alpha over each other.
TEST_F(SdlRender, AddingASurfaceOntoAnotherSumsAsTheRendererDoes) {
    constexpr int kSide = 64;
    // Each channel steps by its own amount, so neighbouring pixels mix many colours and alphas.
    // With seed 0, pixel 1 is 7, 62, 117, 172: the red is 1 * 7, the green 1 * 9 + 53, and so on,
    // wrapping at 256.
    const auto sheet = [](int seed) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < kSide * kSide; ++i)
            for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<std::uint8_t>((i * (7 + 2 * c + seed) + c * 53) % 256));
        return rgba;
    };
    const std::string under = out_dir() + "/add_under.png", over = out_dir() + "/add_over.png";
    ASSERT_TRUE(write_png(under, sheet(0), kSide, kSide));
    ASSERT_TRUE(write_png(over, sheet(5), kSide, kSide));
    const int under_sprite = engine().assets().add_sprite(SpriteInfo{"add_under", under, 1, 1, kSide, kSide, 0, 0});
    const int over_sprite = engine().assets().add_sprite(SpriteInfo{"add_over", over, 1, 1, kSide, kSide, 0, 0});
    const int source = gfx().surface_create(kSide, kSide);
    ASSERT_TRUE(gfx().surface_set_target(source));
    gfx().draw_sprite_opaque(over_sprite, 0, 0, 1, 1);
    gfx().surface_reset_target();
    // The same drawing runs twice, first with the target surface set and then without it, so the
    // two results differ only in who does the sum.
    const auto add_onto_target = [&] {
        gfx().draw_sprite_opaque(under_sprite, 0, 0, 1, 1);
        gfx().set_blend_mode(BlendMode::add);
        gfx().set_colour_only(true);
        // The offset of 5 and 7 leaves a strip at the left and top where only the lower picture
        // shows, and pushes the source past the right and bottom edges. The comparison thus covers
        // clipping as well as sums.
        gfx().draw_surface_ext(source, 5, 7, 1, 1, 0, c_white, 1);
        gfx().set_blend_mode(BlendMode::normal);
        gfx().set_colour_only(false);
    };
    const int target = gfx().surface_create(kSide, kSide);
    ASSERT_TRUE(gfx().surface_set_target(target));
    add_onto_target();
    gfx().surface_reset_target();
    add_onto_target(); // onto the room's texture, by the renderer
    Image summed, reference = room();
    ASSERT_TRUE(backend->read_surface(target, summed.rgba, summed.width, summed.height));
    // No tolerance is given: the four bytes of a pixel must be equal, since a rounding difference
    // of one level would already make the two routes visibly distinct in the count.
    int differing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (!std::equal(summed.at(x, y), summed.at(x, y) + 4, reference.at(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

// ---- Surfaces ----------------------------------------------------------------------------------

TEST_F(SdlRender, SurfacesDrawFreeAndGetLost) {
    const int s = gfx().surface_create(10, 10);
    ASSERT_TRUE(gfx().surface_exists(s));
    EXPECT_EQ(gfx().surface_width(s), 10);
    backend->begin_frame(c_black);
    ASSERT_TRUE(gfx().surface_set_target(s));
    gfx().draw_clear_alpha(make_colour_rgb(200, 10, 10), 1);
    gfx().surface_reset_target();
    // Doubled, the 10 by 10 surface covers x 100 to 119 and y 50 to 69, so (119, 69) is its last
    // pixel and (121, 71) lies beyond it.
    gfx().draw_surface_ext(s, 100, 50, 2, 2, 0, c_white, 1);
    backend->end_frame();
    const Image img = room();
    EXPECT_EQ(img.at(119, 69)[0], 200); // inside the doubled surface
    EXPECT_EQ(img.at(121, 71)[0], 0);   // just outside it
    gfx().surface_free(s);
    EXPECT_FALSE(gfx().surface_exists(s));

    const int a = gfx().surface_create(4, 4), b = gfx().surface_create(4, 4);
    // Losing the surfaces ends their handles without a call to surface_free, so code that keeps a
    // handle has to ask surface_exists before drawing with it.
    gfx().lose_all_surfaces();
    EXPECT_FALSE(gfx().surface_exists(a));
    EXPECT_FALSE(gfx().surface_exists(b));
    // A surface without width is refused, and -1 stands for no surface.
    EXPECT_EQ(gfx().surface_create(0, 4), -1);
}

// ---- Loaded art ----------------------------------------------------------------------------------

// A frame drawing the given sprites, then the poll of the next step (the scripted clock moves a step).
void present(SdlBackend& backend, Graphics& gfx, std::initializer_list<int> sprites) {
    backend.prepare_sprites(sprites); // as the engine does with each frame's list
    backend.begin_frame(c_black);
    for (int sprite : sprites) gfx.draw_sprite_ext(sprite, 0, 0, 0, 1, 1, 0, c_white, 1);
    backend.end_frame();
}
// With a script set, a poll moves the clock by a sixtieth of a second whatever the real time, so
// 60 polls make one second.
void polls(SdlBackend& backend, int steps) {
    InputFrame frame;
    for (int i = 0; i < steps; ++i) backend.poll(frame);
}

TEST_F(SdlRender, LargeArtOffScreenForASecondIsLetGoAndComesBackWhenDrawn) {
    backend->set_script({}); // the clock: one step a poll
    // Writes an opaque grey sheet and registers it. The value 200 is what the last check looks for
    // on screen.
    auto sheet = [&](const char* name, int side) {
        const std::string png = out_dir() + "/" + name + ".png";
        std::vector<std::uint8_t> grey;
        for (int i = 0; i < side * side; ++i) grey.insert(grey.end(), {200, 200, 200, 255});
        EXPECT_TRUE(write_png(png, grey, side, side));
        return engine().assets().add_sprite(SpriteInfo{name, png, 1, 1, side, side, 0, 0});
    };
    // The two 256-pixel sheets count as large art that may be let go, the 32-pixel icon as small
    // art that stays loaded.
    const int deck = sheet("idle_deck", 256), other = sheet("idle_other", 256), icon = sheet("idle_icon", 32);
    present(*backend, gfx(), {deck, icon});
    ASSERT_TRUE(backend->sprite_loaded(deck));

    // At rest, with the sheet in the picture on screen, nothing is let go however long it stays.
    polls(*backend, 200);
    EXPECT_TRUE(backend->sprite_loaded(deck));

    // Frames without it: kept for a second, then let go; the small icon stays.
    for (int i = 0; i < 30; ++i) {
        // The deck is missing from these frames, so its time off screen runs: 30 steps are half a
        // second. The 60 polls that follow bring it to about a second and a half, without any new
        // frame being drawn.
        present(*backend, gfx(), {other});
        polls(*backend, 1);
    }
    EXPECT_TRUE(backend->sprite_loaded(deck)) << "half a second off screen";
    polls(*backend, 60);
    EXPECT_FALSE(backend->sprite_loaded(deck)) << "off screen for more than a second, even at rest";
    // This sheet is part of the last frame presented, and that keeps it loaded through the same 60
    // polls.
    EXPECT_TRUE(backend->sprite_loaded(other));
    EXPECT_TRUE(backend->sprite_loaded(icon));

    // Preparing the frame's sprites loads the sheet again before it is drawn, so it does not go
    // missing for a frame.
    present(*backend, gfx(), {deck});
    EXPECT_TRUE(backend->sprite_loaded(deck));
    EXPECT_EQ(room().at(10, 10)[0], 200) << "drawn again at once";
}

// ---- Sliced art --------------------------------------------------------------------------------

struct SliceCase {
    const char* name;
    int window_w, window_h;
    bool nine; // nine regions, else three
    double x1, y1, x2, y2;
};

// At 768 by 960 the room is shown at exactly half size. At 900 by 1000 the scale is 1000 / 1920,
// about 0.52, and with corners such as 101.3 the borders between regions fall inside window
// pixels, where a gap or a partly covered pixel would show.
const SliceCase kSliceCases[] = {
    {"three regions, half size", 768, 960, false, 101.3, 200.7, 517.9, 277.1},
    {"three regions, fractional size", 900, 1000, false, 101.3, 200.7, 517.9, 277.1},
    {"three regions, short and fractional", 900, 1000, false, 33.1, 61.6, 301.5, 105.3},
    {"nine regions, half size", 768, 960, true, 75.5, 90.25, 433.7, 391.9},
    {"nine regions, fractional size", 900, 1000, true, 75.5, 90.25, 433.7, 391.9},
};

// White art cut into regions and drawn straight into the window at a fraction of its size: the regions
// meet, so no darker line of the background shows between them, across or down.
TEST(SdlSlices, RegionsMeetWithoutSeams) {
    const std::string png = out_dir() + "/slice_source.png";
    constexpr int kSide = 120;
    // Every byte is 255, which is opaque white, so a darker pixel within the drawn shape can only
    // come from the black background.
    ASSERT_TRUE(write_png(png, std::vector<std::uint8_t>(kSide * kSide * 4, 255), kSide, kSide));
    for (const auto& c : kSliceCases) {
        use_headless_sdl();
        Runtime rt{RuntimeConfig{}};
        ASSERT_TRUE(attach_sdl_engine(rt, hidden_window(c.window_w, c.window_h, false)));
        auto& backend = dynamic_cast<SdlBackend&>(rt.engine().backend());
        Graphics& g = rt.engine().gfx();
        const int sprite = rt.engine().assets().add_sprite(SpriteInfo{"slice_source", png, 1, 1, kSide, kSide, 0, 0});
        backend.begin_frame(c_black);
        if (c.nine) draw_nine_slice(g, sprite, 0, c.x1, c.y1, c.x2, c.y2, 1, c_white, 30);
        else draw_three_slice(g, sprite, 0, c.x1, c.y1, c.x2, c.y2, 1, c_white, 30);
        backend.end_frame();
        Image img;
        ASSERT_TRUE(backend.read_pixels(img.rgba, img.width, img.height));
        // The outline is taken from the picture itself, so the check needs no rounding rule for
        // where a fractional corner ends up.
        const Ink ink = ink_in(img, 0, 0, img.width, img.height);
        ASSERT_TRUE(ink.any()) << c.name;
        // One pixel in from the outline, whose edge pixels are only partly covered.
        for (int y = ink.top + 1; y < ink.bottom; ++y)
            for (int x = ink.left + 1; x < ink.right; ++x)
                ASSERT_GE(img.at(x, y)[0], 250) << c.name << " at " << x << "," << y;
    }
}

// ---- Text --------------------------------------------------------------------------------------

struct SceneLine {
    const char* script;
    int font;
    std::string text;
};

// A row's place in this table is its place on the screen, 110 pixels to a row. The room is 1920
// high, so 17 rows fit; an 18th would need 1990. The Arabic row holds presentation forms and the
// Hebrew row reversed letters: both are written in the order they are drawn, left to right.
const SceneLine kSceneLines[] = {
    {"English", 4, "Klondike 0123456789 +-:/%.,!?"},
    {"Latin with diacritics", 15, "Français Tiếng Việt Čeština Română ș ț"},
    {"Cyrillic", 15, "Русский Українська ґ є і ї"},
    {"Greek", 15, "Ελληνικά άέήίόύώ"},
    {"Chinese, simplified", 3, "简体中文 新游戏: 12"},
    {"Chinese, traditional", 3, "繁體中文 新遊戲 ％"},
    {"Japanese", 3, "日本語 ひらがな カタカナ"},
    {"Korean", 9, "한국어 새 게임 +50"},
    {"Thai", 6, "ภาษาไทย เกมใหม่ 12:30"},
    {"Devanagari", 10, "हिंदी नया खेल 100"},
    {"Arabic", 7, "\uFEF0\uFE91\uFEAE\uFECB :+50"},
    {"Hebrew", 2, "תירבע 50 +"},
    {"Latin title", 5, "+500 +1 Day"},
    {"numbers", 14, "0123456789 +-:/%"},
    {"Hindi title", 0, "हिंदी"},
    {"Thai title", 12, "ภาษาไทย"},
};

// Draws the table from within a real frame, so the text takes the path of the game's own drawing.
// The test finds the rows again through the same constants, which therefore have to be changed
// here and nowhere else.
class TextScene : public Instance {
public:
    void on_draw() override {
        Graphics& g = engine().gfx();
        g.set_colour(c_white);
        int i = 0;
        for (const auto& line : kSceneLines) {
            g.set_font(line.font);
            g.draw_text(kLeft, kTop + kPitch * i++, line.text);
        }
    }
    static constexpr int kLeft = 40, kTop = 30, kPitch = 110;
};

// Each line of the scene shows ink as wide as it measures: the runs of every face are drawn where the
// measuring put them. Together with the coverage test this keeps boxes out of every script.
TEST_F(SdlRender, TextSceneInEveryScript) {
    engine().set_clear_colour(c_black);
    engine().create<TextScene>(0, 0, 0);
    engine().run_frame();
    const Image img = room();
    ASSERT_TRUE(write_png(out_dir() + "/text_scene.png", img.rgba, img.width, img.height));
    const TextSystem& text = engine().text();
    int i = 0;
    for (const auto& line : kSceneLines) {
        const int top = TextScene::kTop + TextScene::kPitch * i++;
        // The box starts 20 above the row, leaving room for marks over the letters, and ends where
        // the next row's box starts. Ink is therefore credited to one row only.
        const Ink ink = ink_in(img, 0, top - 20, img.width, top + TextScene::kPitch - 20);
        ASSERT_TRUE(ink.any()) << line.script;
        const double width = text.line_width(line.font, line.text);
        EXPECT_NEAR(ink.left, TextScene::kLeft, 8) << line.script;
        // Ink is a little narrower than the measured width, because the space beside the outer
        // glyphs counts in the measure. Much less than 85 percent would mean that part of the text
        // was not drawn.
        EXPECT_GT(ink.width(), 0.85 * width) << line.script;
        EXPECT_LT(ink.width(), width + 8) << line.script;
        EXPECT_LT(ink.height(), 1.6 * text.line_height(line.font)) << line.script;
    }
}

struct TextTransform {
    const char* name;
    double xscale, yscale, angle;
    double width_factor, height_factor; // ink size against the untransformed ink's width and height
    bool swapped;                       // a quarter turn: the ink's width follows the plain ink's height
};

// Mirroring expects a factor of 1, not -1: the ink keeps its size and only its centre changes
// sides.
const TextTransform kTextTransforms[] = {
    {"double size", 2, 2, 0, 2, 2, false},
    {"wide only", 2, 1, 0, 2, 1, false},
    {"mirrored", -1, 1, 0, 1, 1, false},
    {"quarter turn", 1, 1, 90, 1, 1, true},
};

TEST_F(SdlRender, TextScalesAndTurnsAboutItsAnchor) {
    constexpr double kAnchorX = 700, kAnchorY = 900, kPi = 3.14159265358979323846;
    // Draws one text on a cleared frame and returns its ink over the whole room, so nothing
    // remains from the previous transform.
    auto draw = [&](double xs, double ys, double angle) {
        backend->begin_frame(c_black);
        gfx().set_font(15);
        gfx().set_halign(HAlign::center);
        gfx().set_valign(VAlign::middle);
        gfx().draw_text_transformed(kAnchorX, kAnchorY, "HHHH", xs, ys, angle);
        backend->end_frame();
        return ink_in(room(), 0, 0, 1536, 1920);
    };
    const Ink plain = draw(1, 1, 0);
    ASSERT_TRUE(plain.any());
    // How far the untransformed ink's centre lies from the anchor. The vertical part need not be
    // 0, as the capitals do not fill the line height evenly; the transform has to carry that
    // offset along.
    const double cx = (plain.left + plain.right) / 2.0 - kAnchorX, cy = (plain.top + plain.bottom) / 2.0 - kAnchorY;
    EXPECT_NEAR(cx, 0, 3); // centred text is centred on its anchor
    for (const auto& t : kTextTransforms) {
        const Ink ink = draw(t.xscale, t.yscale, t.angle);
        ASSERT_TRUE(ink.any()) << t.name;
        // After a quarter turn the ink is as wide as it was high, so the two base sizes change
        // places before the factors apply.
        const double base_w = t.swapped ? plain.height() : plain.width();
        const double base_h = t.swapped ? plain.width() : plain.height();
        // Three pixels cover the rounding at the edges, and four percent covers scaled glyph
        // edges: for an expected 200 pixels the limit is 3 + 8 = 11.
        EXPECT_NEAR(ink.width(), base_w * t.width_factor, 3 + 0.04 * base_w * t.width_factor) << t.name;
        EXPECT_NEAR(ink.height(), base_h * t.height_factor, 3 + 0.04 * base_h * t.height_factor) << t.name;
        // The ink's centre moves as the anchor's transform moves it: scaled, then turned counter-clockwise.
        const double a = t.angle * kPi / 180, sx = cx * t.xscale, sy = cy * t.yscale;
        // y grows downwards, so a counter-clockwise turn subtracts the sine term in y. At 90
        // degrees an offset (sx, sy) becomes (sy, -sx): what was below the anchor moves to its
        // right.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, kAnchorX + sx * std::cos(a) + sy * std::sin(a), 3) << t.name;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kAnchorY - sx * std::sin(a) + sy * std::cos(a), 3) << t.name;
    }
}

// ---- Pointer -----------------------------------------------------------------------------------

struct LetterboxCase {
    const char* name;
    int room_w, room_h, out_w, out_h;
    double out_x, out_y, room_x, room_y;
};

// The scale is the smaller of the two ratios and the rest is split into equal bars. For 1000 by
// 960 it is 960 / 1920 = 0.5, the picture is 768 wide and each bar 116. A point at 50 maps to (50
// - 116) / 0.5 = -132: points on a bar are not moved to the room's edge.
const LetterboxCase kLetterboxCases[] = {
    {"same shape, half size", 1536, 1920, 768, 960, 384, 480, 768, 960},
    {"wider window: bars left and right", 1536, 1920, 1000, 960, 116, 0, 0, 0},
    {"wider window: far corner", 1536, 1920, 1000, 960, 884, 960, 1536, 1920},
    {"taller window: bars above and below", 1536, 1920, 768, 2000, 0, 520, 0, 0},
    {"twice the size", 1536, 1920, 3072, 3840, 10, 20, 5, 10},
    {"landscape room in a portrait window", 1920, 1536, 768, 960, 384, 480, 960, 768},
    {"a point on a bar lies outside the room", 1536, 1920, 1000, 960, 50, 480, -132, 960},
};

TEST(Letterbox, MapsWindowPointsIntoTheRoom) {
    for (const auto& c : kLetterboxCases) {
        // Fitting and mapping are plain calculations, so this runs without a window.
        const Letterbox box = fit_letterbox(c.room_w, c.room_h, c.out_w, c.out_h);
        double x = 0, y = 0;
        letterbox_to_room(box, c.out_x, c.out_y, x, y);
        EXPECT_NEAR(x, c.room_x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.room_y, 1e-9) << c.name;
    }
}

class SdlWideWindow : public SdlRender {
protected:
    // Replaces the base SetUp instead of calling it, so the engine is attached once, with this
    // window.
    void SetUp() override { open(1000, 960); }
};

TEST_F(SdlWideWindow, PointerGoesThroughTheWindowsLetterbox) {
    // push_pointer takes window coordinates. The bar is 116 wide and the scale 0.5, so 500 becomes
    // (500 - 116) / 0.5 = 768, the middle of the room.
    backend->push_pointer(true, 116 + 384, 480);
    engine().run_frame(false);
    EXPECT_TRUE(engine().input().pointer_pressed());
    EXPECT_DOUBLE_EQ(engine().input().pointer_x(), 768);
    EXPECT_DOUBLE_EQ(engine().input().pointer_y(), 960);
}

// Mouse events as the window system delivers them, after drawn frames (the room texture or a surface may
// be the render target while events are read), in windows of other shapes than the room's, for both
// orientations of the room, and again after the window was resized.
struct WindowShapeCase {
    const char* name;
    int window_w, window_h;
    int resized_w, resized_h;
};

// The resized shape differs from the first in every row, so a letterbox kept from before the
// resize would put the pointer in the wrong place. In the wide and tall rows the shape itself
// changes markedly, too.
const WindowShapeCase kWindowShapes[] = {
    {"room-shaped", 768, 960, 1200, 700},
    {"wide", 1280, 720, 600, 1000},
    {"tall", 500, 1100, 1536, 1920},
    {"square", 800, 800, 333, 999},
};

TEST(SdlPointer, LandsOnTheDrawnRoomPointInAnyWindowShape) {
    use_headless_sdl();
    for (const auto& c : kWindowShapes) {
        for (const bool portrait : {true, false}) {
            // A new Runtime and window for each orientation, so the resize of one pass does not
            // leak into the next.
            Runtime rt{RuntimeConfig{}};
            ASSERT_TRUE(attach_sdl_engine(rt, hidden_window(c.window_w, c.window_h)));
            auto* backend = dynamic_cast<SdlBackend*>(&rt.engine().backend());
            ASSERT_NE(backend, nullptr);
            Engine& engine = rt.engine();
            const int room_w = portrait ? 1536 : 1920, room_h = portrait ? 1920 : 1536;
            // The size is given to room 0 before going there, so the room is entered with this
            // pass's orientation.
            engine.set_room_size(0, room_w, room_h);
            engine.room_goto(0);
            const int surface = engine.gfx().surface_create(64, 64);
            for (const bool resized : {false, true}) {
                const std::string what = std::string(c.name) + (portrait ? " portrait" : " landscape") +
                                         (resized ? " resized" : "");
                const int win_w = resized ? c.resized_w : c.window_w, win_h = resized ? c.resized_h : c.window_h;
                if (resized) backend->resize_window(win_w, win_h);
                // A frame drawn after the resize and before the event, so the pointer is tested
                // against a window that has been shown in its new size.
                engine.run_frame();
                engine.gfx().surface_set_target(surface); // a target left set while events arrive
                const Letterbox box = fit_letterbox(room_w, room_h, win_w, win_h);
                // A quarter across and three quarters down: off centre and different on each axis,
                // so swapped or mirrored axes fail. For the room-shaped window in portrait this is
                // 1536 * 0.25 * 0.5 = 192 and 1920 * 0.75 * 0.5 = 720.
                const int wx = static_cast<int>(std::lround(box.x + room_w * 0.25 * box.scale));
                const int wy = static_cast<int>(std::lround(box.y + room_h * 0.75 * box.scale));
                backend->queue_mouse_event(true, wx, wy);
                engine.run_frame();
                engine.gfx().surface_reset_target();
                EXPECT_TRUE(engine.input().pointer_pressed()) << what;
                // The expected point is worked back from the rounded window pixel, not from the
                // quarter itself. That is why the tolerance can be tiny although the event has
                // whole coordinates.
                EXPECT_NEAR(engine.input().pointer_x(), (wx - box.x) / box.scale, 1e-6) << what;
                EXPECT_NEAR(engine.input().pointer_y(), (wy - box.y) / box.scale, 1e-6) << what;
                // Releasing here also leaves the button up for the resized pass, whose press would
                // otherwise not be a new one.
                backend->queue_mouse_event(false, wx, wy);
                engine.run_frame();
                EXPECT_TRUE(engine.input().pointer_released()) << what;
            }
        }
    }
}

TEST_F(SdlRender, PressAndReleaseInOnePollGiveTwoSteps) {
    backend->push_pointer(true, 100, 100);
    backend->push_pointer_move(120, 100);
    backend->push_pointer(false, 140, 100);
    // The three events arrive in one poll, yet a step must not see press and release together, or
    // a quick tap would be lost. The first step takes the press and the move, the second the
    // release. At scale 0.5, window x 120 is room x 240 and 140 is 280.
    engine().run_frame(false);
    EXPECT_TRUE(engine().input().pointer_pressed());
    EXPECT_DOUBLE_EQ(engine().input().pointer_x(), 240); // the move before the release still counts
    engine().run_frame(false);
    EXPECT_TRUE(engine().input().pointer_released());
    EXPECT_DOUBLE_EQ(engine().input().pointer_x(), 280);
    // A step without events: the released flag lasts for one step and must be gone here.
    engine().run_frame(false);
    EXPECT_FALSE(engine().input().pointer_held());
    EXPECT_FALSE(engine().input().pointer_released());
}

TEST_F(SdlRender, ScriptDrivesPointerKeysAndClock) {
    InputScript script;
    // Scripted points are in room coordinates, unlike those of push_pointer: 500 comes out as 500.
    // Press and release are both set for frame 0, and the release is held back until frame 1.
    script.pointer = {{0, true, 500, 600}, {0, false, 500, 600}, {3, true, 10, 20}};
    script.keys = {{1, 'N'}};
    backend->set_script(script);
    Input& in = engine().input();
    engine().run_frame(false); // frame 0
    EXPECT_TRUE(in.pointer_pressed());
    EXPECT_DOUBLE_EQ(in.pointer_x(), 500);
    engine().run_frame(false); // frame 1
    EXPECT_TRUE(in.pointer_released());
    EXPECT_TRUE(in.key_pressed('N'));
    engine().run_frame(false); // frame 2
    // The script has no entry for letting a key go; a scripted key is down for one step and
    // released in the next.
    EXPECT_TRUE(in.key_released('N'));
    EXPECT_FALSE(in.key_held('N'));
    engine().run_frame(false); // frame 3
    EXPECT_TRUE(in.pointer_pressed());
    EXPECT_DOUBLE_EQ(in.pointer_y(), 20);
    // Scripted runs use a fixed step of 16666 microseconds, the whole part of a sixtieth of a
    // second, so results do not depend on the machine's speed.
    EXPECT_EQ(engine().delta_us(), 1000000 / 60);
}

struct PointerParseCase {
    const char* text;
    bool ok;
    std::size_t entries;
};

TEST(InputScriptParse, PointerEntries) {
    // An entry is frame, state, x and y. Blanks and a trailing separator are accepted, and an
    // empty text is a valid script without entries. Negative frames, unknown states, a wrong
    // number of fields and coordinates that are not finite numbers fail.
    const PointerParseCase cases[] = {
        {"0:1:10:20;5:up:30.5:40", true, 2},
        {" 3 : down : 1 : 2 ; ", true, 1},
        {"", true, 0},
        {"x:1:1:1", false, 0},
        {"-1:1:1:1", false, 0},
        {"1:2:3:4", false, 0},
        {"1:1:1", false, 0},
        {"1:1:nan:1", false, 0},
        {"1:1:1:1:1", false, 0},
    };
    for (const auto& c : cases) {
        std::vector<ScriptedPointer> out;
        std::string error;
        EXPECT_EQ(parse_pointer_script(c.text, out, error), c.ok) << c.text;
        // The entry count is checked for accepted texts only; what a failed parse leaves in the
        // list is not promised.
        if (c.ok) {
            EXPECT_EQ(out.size(), c.entries) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    std::vector<ScriptedPointer> out;
    std::string error;
    // State 0 means up, and a negative coordinate is valid although a negative frame is not.
    ASSERT_TRUE(parse_pointer_script("7:0:1.5:-2", out, error));
    EXPECT_EQ(out[0].frame, 7u);
    EXPECT_FALSE(out[0].down);
    EXPECT_DOUBLE_EQ(out[0].x, 1.5);
    EXPECT_DOUBLE_EQ(out[0].y, -2);
}

TEST(InputScriptParse, KeyEntries) {
    std::vector<ScriptedKey> keys;
    std::string error;
    // A single character names its own key, so 8 is the digit key and not code 8, while 13 is read
    // as a number and gives enter. A small letter becomes its capital: e gives E.
    ASSERT_TRUE(parse_key_script("4:N;5:BACK;6:13;7:8;8:e", keys, error)) << error;
    const std::vector<int> codes = {'N', kKeyBack, kKeyEnter, '8', 'E'};
    ASSERT_EQ(keys.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(keys[i].code, codes[i]) << i;
    for (const char* bad : {"4:", "4:NOPE", "x:N", "4:N:1", "4:999"}) {
        std::vector<ScriptedKey> out;
        EXPECT_FALSE(parse_key_script(bad, out, error)) << bad;
    }
}

// ---- Sound -------------------------------------------------------------------------------------

// A mono 16-bit PCM WAV of a 440 Hz tone.
void write_tone_wav(const std::string& path, int samples) {
    const int rate = 22050;
    std::vector<std::uint8_t> wav;
    // WAV numbers are little-endian, so the lowest byte goes first: 22050, which is 0x5622, is
    // written as 22 56.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then two bytes a sample. For 22050 samples that is 36 + 44100 = 44136.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    // Pairs of value and byte count in the order the format chunk requires. The fifth is the byte
    // rate and the sixth the bytes per sample frame; both follow from one channel of two bytes.
    const std::uint32_t format[][2] = {{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}};
    for (const auto& field : format) put(field[0], static_cast<int>(field[1])); // PCM, mono, 16 bits
    tag("data");
    put(samples * 2, 4);
    // Going through a signed and then an unsigned 16-bit value keeps the bit pattern of negative
    // samples, which put then splits into bytes.
    for (int i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))), 2);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);
}

TEST_F(SdlRender, SoundsPlayOnceAndStopTogether) {
    const std::string dir = out_dir() + "/sound_assets";
    std::filesystem::create_directories(dir);
    // 22050 samples at a rate of 22050 make one second, long enough for the tone still to be
    // playing when the test asks.
    write_tone_wav(dir + "/tone.wav", 22050);
    std::FILE* manifest = std::fopen((dir + "/manifest.json").c_str(), "w");
    ASSERT_NE(manifest, nullptr);
    // load_assets reads this manifest, so both it and the sound file must be complete and closed
    // before the call.
    std::fputs(R"({"sounds": [{"name": "test_tone", "file": "tone.wav"}]})", manifest);
    std::fclose(manifest);
    engine().load_assets(dir);
    const int tone = engine().sound_index("test_tone");
    ASSERT_GE(tone, 0);
    EXPECT_FALSE(rt.log().contains("sound: cannot load"));
    engine().play_sound(tone);
    // A second start while the first is still sounding: one stop must silence both.
    engine().play_sound(tone);
    EXPECT_TRUE(backend->sound_any_playing());
    engine().stop_all_sounds();
    EXPECT_FALSE(backend->sound_any_playing());
}

// ---- Drawing at the window's resolution --------------------------------------------------------

// Shapes, surfaces and clears land where the letterbox puts the room, scaled with it; nothing spills
// onto the bars.
TEST(SdlWindowCanvas, DrawsEveryPrimitiveIntoTheLetterbox) {
    use_headless_sdl();
    Runtime rt{RuntimeConfig{}};
    // With false the picture is drawn at the window's own size, so the pixels read back are 1000
    // by 960 and not the room's 1536 by 1920.
    ASSERT_TRUE(attach_sdl_engine(rt, hidden_window(1000, 960, false)));
    auto* backend = dynamic_cast<SdlBackend*>(&rt.engine().backend());
    ASSERT_NE(backend, nullptr);
    Graphics& gfx = rt.engine().gfx();
    const int red = gfx.surface_create(100, 100);
    ASSERT_TRUE(gfx.surface_set_target(red));
    gfx.draw_clear_alpha(make_colour_rgb(255, 0, 0), 1);
    gfx.surface_reset_target();
    // Room 1536 x 1920 at half size, 116 pixels of bar on each side.
    backend->begin_frame(make_colour_rgb(0, 0, 255));
    // The room's lower right quarter lands on x 500 to 883 and y 480 to 959, so the probe at x 500
    // sits in its first column.
    gfx.draw_rectangle(768, 960, 1536, 1920, c_white, 1);
    // Unclipped, this would start at window x 116 - 200 = -84 and paint the bar white at the probe
    // (50, 2).
    gfx.draw_rectangle(-400, 0, 10, 10, c_white, 1); // reaches into the left bar
    // Drawn last, so it covers the small rectangle's corner. Its 100 room pixels become 50, from x
    // 116 to 165, which puts probe (130, 20) inside and (170, 60) outside.
    gfx.draw_surface(red, 0, 0);
    backend->end_frame();
    Image img;
    ASSERT_TRUE(backend->read_pixels(img.rgba, img.width, img.height));
    ASSERT_EQ(img.width, 1000);
    ASSERT_EQ(img.height, 960);
    struct Probe {
        int x, y;
        std::array<int, 3> rgb;
    };
    const Probe probes[] = {
        {500, 700, {255, 255, 255}}, // the white quarter, scaled
        {400, 400, {0, 0, 255}},     // the clear colour
        {130, 20, {255, 0, 0}},      // the surface, 50 pixels square from the letterbox's corner
        {170, 60, {0, 0, 255}},
        {50, 2, {0, 0, 0}},          // the bar stays black
        {950, 900, {0, 0, 0}},
    };
    for (const Probe& p : probes)
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(img.at(p.x, p.y)[ch], p.rgb[ch], 2) << p.x << "," << p.y;
}

// ---- Restart -----------------------------------------------------------------------------------

TEST(SdlRestart, AFreshRuntimeTakesTheWindowOver) {
    use_headless_sdl();
    // Declared outside the block so that the backend, and with it the window, outlives the first
    // Runtime.
    std::unique_ptr<Backend> window;
    SdlBackend* opened = nullptr;
    int surface = -1;
    {
        Runtime first{RuntimeConfig{}};
        ASSERT_TRUE(attach_sdl_engine(first, hidden_window(768, 960)));
        opened = dynamic_cast<SdlBackend*>(&first.engine().backend());
        ASSERT_NE(opened, nullptr);
        surface = first.engine().gfx().surface_create(8, 8);
        first.engine().request_restart();
        EXPECT_TRUE(first.engine().restart_requested());
        // Ownership must leave the first engine before the block ends, or the window would be
        // destroyed with it. The raw pointer stays valid, because the same object changes hands.
        window = first.engine().hand_over_backend();
    }
    ASSERT_EQ(window.get(), opened);
    EXPECT_FALSE(window->surface_exists(surface)); // the old launch's surfaces went with it
    Runtime second{RuntimeConfig{}};
    attach_engine(second, std::move(window));
    // The same backend object is in use again, while the restart request belonged to the old
    // engine and is not carried over.
    EXPECT_EQ(&second.engine().backend(), opened);
    EXPECT_FALSE(second.engine().restart_requested());
    second.engine().run_frame();
    opened->vibrate(5); // the backend now logs into the new runtime
    EXPECT_TRUE(second.log().contains("vibrate 5 ms"));
}

// ---- Platform services -------------------------------------------------------------------------

TEST_F(SdlRender, DesktopServicesLogInsteadOfActing) {
    backend->vibrate(30);
    EXPECT_TRUE(rt.log().contains("vibrate 30 ms"));
    backend->message_box("Title", "Body");
    EXPECT_TRUE(rt.log().contains("message box: Title: Body"));
    // Never handed to the opener: it would read these as options or split them.
    for (const char* url : {"", "--help", "http://a\nb"}) {
        // Cleared on each pass, otherwise the refusal of an earlier text would satisfy the check
        // for this one.
        rt.log().clear();
        backend->open_url(url);
        EXPECT_TRUE(rt.log().contains("open_url: refused")) << url;
    }
    EXPECT_FALSE(backend->sound_any_playing());
}

// What the URL opener prints is its own, not the game's: with the debug log off, the terminal sees
// nothing of it, and one line of the game's when it fails.
struct OpenerCase {
    const char* name;
    int status;
    int game_lines;
};

const OpenerCase kOpenerCases[] = {
    {"no browser to open it", 4, 1},
    {"opened", 0, 0},
};

TEST_F(SdlRender, TheUrlOpenersOwnOutputStaysOffTheTerminal) {
    // A folder put at the front of PATH makes the script written below the xdg-open that is found.
    // PATH has to be changed before open_url, since the child process takes over the environment.
    test::TempDir bin("kl_opener");
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.str() + ":" + old_path).c_str(), 1);
    // With the log off, whatever the captured stream holds is meant for the terminal.
    rt.log().set_enabled(false);
    for (const OpenerCase& c : kOpenerCases) {
        test::write_text(bin.path() / "xdg-open", "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17; do\n"
                                                   "  echo \"opener: no browser $i\" >&2; echo \"opener: out $i\"\ndone\n"
                                                   "exit " + std::to_string(c.status) + "\n");
        std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
        const std::filesystem::path captured = bin.path() / "stderr.txt";
        // Flushed first, so text buffered earlier goes to the real terminal and is not counted as
        // the game's.
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        FILE* file = std::fopen(captured.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The redirection is made on the descriptor itself, not on the C stream, so a child
        // process would inherit it and its output would land in the file as well.
        dup2(fileno(file), STDERR_FILENO);
        backend->open_url("https://example.org/app");
        // The opener is reaped at a poll once it has ended.
        for (int i = 0; i < 300 && backend->url_openers_running(); ++i) {
            engine().run_frame(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Flushed again before the descriptor is put back, so that the game's own line is in the
        // file when it is read.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::fclose(file);
        EXPECT_FALSE(backend->url_openers_running()) << c.name;
        const std::string text = test::read_text(captured);
        EXPECT_EQ(text.find("opener:"), std::string::npos) << c.name << ": " << text;
        // A failing opener costs exactly one line, which names the address; a successful one
        // prints nothing.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.game_lines) << c.name << ": " << text;
        if (c.game_lines > 0) {
            EXPECT_NE(text.find("cannot open https://example.org/app"), std::string::npos) << text;
        }
    }
    // The environment belongs to the whole process, so later tests would otherwise search a folder
    // that is gone.
    setenv("PATH", old_path.c_str(), 1);
}

} // namespace
} // namespace kl
