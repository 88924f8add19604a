#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/card.hpp"
#include "core/game.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl_backend.hpp"
#include "engine/setup.hpp"
#include "screen/controls_overlay.hpp"
#include "themes/theme_catalogue.hpp"
#include "ui/fade_in.hpp"
#include "test_support.hpp"

namespace kl {
namespace {

namespace fs = std::filesystem;

// Rows of RGBA pixels.
struct Image {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;

    struct Rgb {
        double r = 0, g = 0, b = 0;
    };
    // Mean colour of the pixels in [x0, x1) x [y0, y1), room coordinates.
    Rgb mean(double x0, double y0, double x1, double y1) const {
        Rgb sum;
        int n = 0;
        for (int py = static_cast<int>(std::lround(y0)); py < std::lround(y1); ++py)
            for (int px = static_cast<int>(std::lround(x0)); px < std::lround(x1); ++px) {
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
                ++n;
            }
        if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
        return sum;
    }
    int distinct_colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4 * 7)
            seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return static_cast<int>(seen.size());
    }
};

double distance(const Image::Rgb& a, const Image::Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct ShotCase {
    const char* name;
    ScreenOrientation orientation;
    bool left_handed;
};

// The dealt table on the SDL backend (hidden window, software renderer), written to
// ${KL_TEST_OUT_DIR}/table_<name>.png and checked where the layout puts each pile.
class TableScreenshot : public test::RuntimeTest, public ::testing::WithParamInterface<ShotCase> {
protected:
    TableScreenshot() : RuntimeTest(Start::bare) {}
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!attach_sdl_engine(rt(), test::hidden_window())) GTEST_SKIP() << "no SDL window on this machine";
        if (engine().gfx().sprite_index("deck_main") < 0) GTEST_SKIP() << "the generated art is missing";
    }

    SdlBackend& sdl() { return static_cast<SdlBackend&>(engine().backend()); }

    // A launch, then the room entered again for the case's orientation and hand, then frames until the
    // launch fade-in has lifted.
    void deal(const ShotCase& c) {
        skip_language_prompt();
        launch_game(rt());
        set_setting_value(rt(), SettingKey::SETTING_GLOBAL_LEFTY, c.left_handed ? 1 : 0);
        set_screen_orientation(rt(), c.orientation);
        engine().destroy_all<Controls_Overlay>();
        go_to_room(rt(), game_room);
        for (int i = 0; i <= Fade_In::kSteps + 1; ++i) engine().run_frame();
        ASSERT_EQ(engine().count<Fade_In>(), 0);
    }
    Image grab() {
        Image image;
        EXPECT_TRUE(sdl().read_pixels(image.rgba, image.width, image.height));
        return image;
    }
    // The sprite drawn alone at the centre of a card-sized surface, as the renderer draws it.
    Image reference(int sprite, int frame) {
        Graphics& gfx = engine().gfx();
        const int w = static_cast<int>(gfx.sprite_width(sprite)), h = static_cast<int>(gfx.sprite_height(sprite));
        const int surface = gfx.surface_create(w, h);
        gfx.surface_set_target(surface);
        gfx.draw_clear_alpha(c_black, 0);
        gfx.draw_sprite_ext(sprite, frame, gfx.sprite_xoffset(sprite), gfx.sprite_yoffset(sprite), 1, 1, 0, c_white, 1);
        gfx.surface_reset_target();
        Image image;
        sdl().read_surface(surface, image.rgba, image.width, image.height);
        gfx.surface_free(surface);
        return image;
    }
};

// A card seen whole looks like its art when the mean colours of a 3 x 3 grid of cells over it (inside a
// small border) match the art's; cell means are blind to the renderer's sub-pixel placement.
constexpr int kGrid = 3;
constexpr double kBorder = 8;
constexpr double kTolerance = 8;

double worst_cell_difference(const Image& shot, double cx, double cy, const Image& art) {
    const double w = art.width, h = art.height;
    const double cw = (w - 2 * kBorder) / kGrid, ch = (h - 2 * kBorder) / kGrid;
    double worst = 0;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const double x0 = kBorder + gx * cw, y0 = kBorder + gy * ch;
            const Image::Rgb seen = shot.mean(cx - w / 2 + x0, cy - h / 2 + y0, cx - w / 2 + x0 + cw, cy - h / 2 + y0 + ch);
            const Image::Rgb want = art.mean(x0, y0, x0 + cw, y0 + ch);
            worst = std::max(worst, distance(seen, want));
        }
    return worst;
}

TEST_P(TableScreenshot, DealtTableShowsFacesBacksAndEmptyPilesWhereTheLayoutPutsThem) {
    const ShotCase& c = GetParam();
    deal(c);
    const Image shot = grab();
    ASSERT_GT(shot.width, 0);
    const fs::path out = fs::path(KL_TEST_OUT_DIR) / (std::string("table_") + c.name + ".png");
    fs::create_directories(out.parent_path());
    ASSERT_TRUE(write_png(out.string(), shot.rgba, shot.width, shot.height)) << out;

    EXPECT_GT(shot.distinct_colours(), 200) << "the frame is not blank";

    const Game& game = test::must(get_game(rt()));
    const double w = game.card_w, h = game.card_h;
    const Image back = reference(get_cardback_sprite(rt()), 0);
    const Image::Rgb back_colour = back.mean(0, 0, w, h);
    const Image::Rgb white{255, 255, 255};

    // Each lane's top card lies face up and whole: it shows its own face.
    for (int i = 0; i < kLaneCount; ++i) {
        const Card& top = test::must(engine().get(game.tableau_list[i].back()));
        ASSERT_TRUE(top.face_up());
        const Image face = reference(top.sprite_index, top.card_id);
        EXPECT_LT(worst_cell_difference(shot, top.x, top.y, face), kTolerance) << "lane " << i << " card " << top.card_id;
    }
    // The stock shows one whole card back.
    EXPECT_LT(worst_cell_difference(shot, game.deck_x, game.deck_y, back), kTolerance) << "stock";
    // The face-down cards of a lane show a strip of their back above the next card, shaded by its back shadow.
    for (int i = 1; i < kLaneCount; ++i) {
        for (std::size_t j = 0; j + 1 < game.tableau_list[i].size(); ++j) {
            const Card& down = test::must(engine().get(game.tableau_list[i][j]));
            ASSERT_FALSE(down.face_up());
            const double top = down.y - h / 2;
            const Image::Rgb strip = shot.mean(down.x - w / 4, top + 4, down.x + w / 4, top + game.closed_card_seperation[i] - 2);
            EXPECT_LT(distance(strip, back_colour), distance(strip, white)) << "lane " << i << " card " << j;
        }
    }
    // The empty foundations show the empty-pile mark over the background, and no card.
    for (int i = 0; i < kFoundationCount; ++i) {
        const double x = game.foundation_x[i], y = game.deck_y;
        const Image::Rgb edge = shot.mean(x - 8, y - h / 2 + 1, x + 8, y - h / 2 + 4);
        const Image::Rgb outside = shot.mean(x - 8, y - h / 2 - 12, x + 8, y - h / 2 - 9);
        EXPECT_GT(distance(edge, outside), 8) << "the mark's rim on foundation " << i;
        const Image::Rgb inside = shot.mean(x - w / 4, y - h / 4, x + w / 4, y + h / 4);
        EXPECT_GT(distance(inside, white), 60) << "no card on foundation " << i;
        EXPECT_GT(distance(inside, back_colour), 40) << "no card on foundation " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableScreenshot,
                         ::testing::Values(ShotCase{"portrait", ScreenOrientation::portrait, false},
                                           ShotCase{"landscape", ScreenOrientation::landscape, false},
                                           ShotCase{"left_handed", ScreenOrientation::portrait, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kl
