// The generated assets: the manifest and every file it names, the art the game looks up by name, the
// sounds in number order, and the animation curves the code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/generator/asset_names.hpp"
#include "engine/curves.hpp"
#include "engine/log.hpp"
#include "launch_folder.hpp"

namespace kl {
namespace {

const std::string kAssetDir = KL_ASSET_DIR;
// Marks an end value that a curve is free to choose. NaN is unequal even to itself, so it has to
// be tested with std::isnan; a comparison with == would never match.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// Parses with exceptions switched off: damaged text gives a discarded value instead of a throw, so
// callers have to ask is_discarded() before they use the result.
nlohmann::json read_json(const std::string& path) {
    return nlohmann::json::parse(test::read_text(path), nullptr, false);
}

// Big-endian, the byte order of PNG. Each byte goes through unsigned char first, because a plain
// char may be signed: 0x89 would widen to 0xFFFFFF89 and its high bits would spoil the other
// bytes. Nothing here checks the length, so the caller makes sure that at + 3 lies inside the
// text.
uint32_t be32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Little-endian, the byte order of RIFF. It starts at the highest byte and shifts the result up as
// it goes down, so the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller checks the range.
uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The result is unsigned; read_wav casts it to int16_t for samples, which turns the bytes FF FF
// into -1.
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The sizes mean something only when valid is true; the early returns of png_size leave them at 0.
struct PngSize {
    bool valid = false;
    uint32_t width = 0, height = 0;
};

// Width and height from the PNG signature and its first chunk, IHDR.
PngSize png_size(const std::string& path) {
    const std::string b = test::read_text(path);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for width
    // and height. This check keeps all the reads below in range, the last of which ends at byte
    // 23.
    if (b.size() < 24) return {};
    for (int i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(b[i]) != kSignature[i]) return {};
    }
    if (b.compare(12, 4, "IHDR") != 0) return {};
    return {true, be32(b, 16), be32(b, 20)};
}

// When valid is false the other fields may be partly filled, since read_wav returns what it had
// gathered when it gave up. Check valid before reading anything else.
struct WavInfo {
    bool valid = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks; valid only when the sizes agree with the file.
WavInfo read_wav(const std::string& path) {
    const std::string b = test::read_text(path);
    WavInfo info;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return info;
    // The RIFF size counts everything after the first 8 bytes, so a file cut short or with extra
    // bytes at its end is refused here. The subtraction can't wrap, as at least 12 bytes are known
    // to be there.
    if (le32(b, 4) != b.size() - 8) return info;
    bool have_fmt = false, have_data = false;
    // The chunks start after "RIFF", the size and "WAVE". Each has a 4-byte id and a 4-byte size
    // before its content, so the walk ends once fewer than 8 bytes are left.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le32(b, at + 4);
        // A chunk that claims more than the file holds ends the walk with valid still false,
        // before its content is read.
        if (at + 8 + size > b.size()) return info;
        // Chunk ids are four characters, hence the space in "fmt ". The fields read below end at
        // byte 16 of the content (bits is at offset 14, so at + 22), which is why a shorter chunk
        // is passed over and leaves have_fmt false.
        if (id == "fmt " && size >= 16) {
            info.format = le16(b, at + 8);
            info.channels = le16(b, at + 10);
            info.rate = le32(b, at + 12);
            info.bits = le16(b, at + 22);
            have_fmt = true;
        } else if (id == "data") {
            // Reads 16-bit samples whatever the format chunk says, so the samples count only if
            // the caller also finds bits equal to 16. The i + 1 bound drops an odd last byte: a
            // size of 5 gives two samples.
            for (size_t i = 0; i + 1 < size; i += 2) info.samples.push_back(static_cast<int16_t>(le16(b, at + 8 + i)));
            have_data = true;
        }
        // RIFF pads chunks of odd size with one byte that the size leaves out. A chunk of 5 bytes
        // moves the walk on by 14; without the padding the next id would be read one byte too
        // early.
        at += 8 + size + (size & 1);
    }
    info.valid = have_fmt && have_data;
    return info;
}

// Returns the first entry of that name as a pointer into the list, or null if there is none. The
// list has to outlive the pointer, so don't pass a temporary and keep the result.
const nlohmann::json* find_named(const nlohmann::json& list, std::string_view name) {
    for (const auto& entry : list) {
        if (entry.value("name", "") == name) return &entry;
    }
    return nullptr;
}

// A manifest that can't be parsed is recorded as a failure and replaced by an empty object,
// because value() throws on anything that isn't an object. The calling test then goes on to fail
// at its own checks instead of ending in an exception.
nlohmann::json load_manifest() {
    nlohmann::json manifest = read_json(kAssetDir + "/manifest.json");
    EXPECT_FALSE(manifest.is_discarded()) << "manifest.json missing or damaged in " << kAssetDir;
    return manifest.is_discarded() ? nlohmann::json::object() : manifest;
}

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and can't be used in a
// function that returns one. After a failed load the table is still returned, with the last log
// line in the failure message.
CurveTable load_curves() {
    CurveTable table;
    DebugLog log;
    EXPECT_TRUE(table.load(kAssetDir + "/curves.json", log)) << (log.lines().empty() ? "" : log.lines().back());
    return table;
}

TEST(Assets, EverySpriteSheetHasTheStatedGrid) {
    const nlohmann::json manifest = load_manifest();
    ASSERT_TRUE(manifest.contains("sprites"));
    ASSERT_FALSE(manifest["sprites"].empty());
    for (const auto& s : manifest["sprites"]) {
        const std::string name = s.value("name", "");
        SCOPED_TRACE(name);
        const int frames = s.value("frames", 0), columns = s.value("columns", 0);
        const int width = s.value("width", 0), height = s.value("height", 0);
        // These four have to be fatal and come first: columns is a divisor below, and a size of 0
        // would make the comparison with the picture meaningless.
        ASSERT_GT(frames, 0);
        ASSERT_GT(columns, 0);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        const PngSize png = png_size(kAssetDir + "/" + s.value("file", ""));
        ASSERT_TRUE(png.valid) << s.value("file", "");
        // Rounds up, so a last row that is only partly filled still counts: 52 frames in 10
        // columns give 61 / 10 = 6 rows. The picture must be exactly that grid, without margins.
        const int rows = (frames + columns - 1) / columns;
        EXPECT_EQ(png.width, static_cast<uint32_t>(columns * width));
        EXPECT_EQ(png.height, static_cast<uint32_t>(rows * height));
        // The default of -1 lies outside the allowed range, so a sprite without an origin fails
        // too. An origin right on the far edge is allowed.
        const double xo = s.value("xorigin", -1.0), yo = s.value("yorigin", -1.0);
        EXPECT_TRUE(xo >= 0 && xo <= width && yo >= 0 && yo <= height) << xo << ", " << yo;
    }
}

TEST(Assets, TheArtTheGameLooksUpIsThereAtItsSize) {
    const nlohmann::json manifest = load_manifest();
    // value() returns a copy, which this reference keeps alive until the test ends. The pointers
    // that find_named hands out below point into that copy.
    const nlohmann::json& sprites = manifest.value("sprites", nlohmann::json::array());
    const nlohmann::json* deck = find_named(sprites, asset_names::kDeckMain);
    ASSERT_NE(deck, nullptr);
    // The deck sets the size that the card back, the placeholder and the back shadow are compared
    // with. The lane check below leaves 1075.2 / 7 = 153.6, so a card may be at most 153 px wide.
    const int card_w = deck->value("width", 0), card_h = deck->value("height", 0);
    EXPECT_EQ(deck->value("frames", 0), 52);
    // Seven lanes side by side in the narrowest portrait room, or the table runs off the screen.
    EXPECT_LE(7 * card_w, 1075.2);

    struct Expected {
        std::string_view name;
        int frames;
        int width, height; // 0: any size
    };
    const Expected expected[] = {
        {asset_names::kCardbackMain, 1, card_w, card_h},
        {asset_names::kCardPlaceholderMain, 1, card_w, card_h},
        {asset_names::kCardShadow, 1, 90, 90},
        {asset_names::kCardBackShadow, 1, card_w, 0},
        {asset_names::kCardSymbolMain, 4, 0, 0},
        {asset_names::kHintShineMain, 1, 0, 0},
        {asset_names::kBackgroundMain, 1, 0, 0},
        {asset_names::kTopBarMain, 1, 0, 142},
        {asset_names::kBottomBarMain, 1, 0, 0},
        {asset_names::kVegasMarkerX, 1, 0, 0},
        {asset_names::kVegasMarkerO, 1, 0, 0},
        {asset_names::kPixel, 1, 0, 0},
        {asset_names::kGlow, 1, 0, 0},
        {asset_names::kGestureUndo, 1, 184, 184},
        {asset_names::kGestureRedo, 1, 184, 184},
        {asset_names::kGestureHint, 1, 184, 184},
        {asset_names::kGestureArrow, 1, 144, 104},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.name));
        const nlohmann::json* s = find_named(sprites, e.name);
        // Fatal, because the checks after the loop look up the back shadow, the background and the
        // bottom bar again and use the pointers without a null test. Those three have to stay in
        // the table above.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->value("frames", 0), e.frames);
        if (e.width) {
            EXPECT_EQ(s->value("width", 0), e.width);
        }
        if (e.height) {
            EXPECT_EQ(s->value("height", 0), e.height);
        }
    }
    // The back shadow hangs above its anchor, 4 px below the covering card's top edge, over the strip of
    // the face-down card that stays visible; it must cover the largest face-down step (a seventh of a card).
    const nlohmann::json* back_shadow = find_named(sprites, asset_names::kCardBackShadow);
    EXPECT_DOUBLE_EQ(back_shadow->value("yorigin", 0.0), back_shadow->value("height", 0));
    EXPECT_GE(back_shadow->value("height", 0), card_h / 7.0);
    // The background is never shrunk, so it must cover the desktop room without scaling up much.
    const nlohmann::json* background = find_named(sprites, asset_names::kBackgroundMain);
    EXPECT_GE(background->value("width", 0), 1536);
    EXPECT_GE(background->value("height", 0), 1920);
    EXPECT_LE(find_named(sprites, asset_names::kBottomBarMain)->value("height", 0), 160);
}

TEST(Assets, SoundsAreShortMonoPcmListedInNumberOrder) {
    const nlohmann::json manifest = load_manifest();
    const nlohmann::json& sounds = manifest.value("sounds", nlohmann::json::array());
    // Fatal, since the loop uses one index for both lists.
    ASSERT_EQ(sounds.size(), asset_names::kSounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE(asset_names::kSounds[i]);
        // The game plays sounds by number: the manifest's order is the numbering.
        EXPECT_EQ(sounds[i].value("name", ""), asset_names::kSounds[i]);
        const WavInfo wav = read_wav(kAssetDir + "/" + sounds[i].value("file", ""));
        ASSERT_TRUE(wav.valid);
        // Format 1 is uncompressed PCM in the WAV header.
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, 44100u);
        // Guards the call of back() further down, which is undefined on an empty vector.
        ASSERT_FALSE(wav.samples.empty());
        // Two seconds at 44100 samples a second, so 88200 samples at most.
        EXPECT_LE(wav.samples.size(), 2u * 44100u);
        int peak = 0;
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits. The
        // peak can therefore reach 32768, and a sample at either end of the range fails the
        // clipping check.
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "inaudible";
        EXPECT_LT(peak, 32767) << "clipped";
        // A clip that ends away from zero clicks when it stops.
        EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 200);
    }
}

// Looks at the curves from two sides: the raw JSON for the control points, and the loaded table
// for the values that evaluation gives.
TEST(Assets, EveryCurveChannelIsWellFormedAndBounded) {
    const nlohmann::json doc = read_json(kAssetDir + "/curves.json");
    ASSERT_FALSE(doc.is_discarded());
    const CurveTable table = load_curves();
    std::vector<int> seen;
    for (const auto& c : doc.value("curves", nlohmann::json::array())) {
        const int index = c.value("index", -1);
        // Counted before the index is added, so a repeated curve is reported at its second
        // appearance.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), index), 0) << "curve " << index << " listed twice";
        seen.push_back(index);
        const nlohmann::json channels = c.value("channels", nlohmann::json::object());
        for (const auto& [name, ch] : channels.items()) {
            SCOPED_TRACE("curve " + std::to_string(index) + " " + name);
            const auto& points = ch.value("points", nlohmann::json::array());
            // Fatal, as front() and back() need points to look at, and two are the least that can
            // span 0 to 1.
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.front()[0].get<double>(), 0.0);
            EXPECT_EQ(points.back()[0].get<double>(), 1.0);
            // Strictly rising, so two points at the same position fail as well.
            for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1][0].get<double>(), points[i][0].get<double>());
            // "angle" is a tilt in degrees; every other channel is a ratio around 0..1 (tilts as -1..1).
            const double bound_low = name == "angle" ? -30 : -1.5, bound_high = name == "angle" ? 30 : 2;
            // Samples 101 positions from 0 to 1, ends included, to catch a curve that overshoots
            // between its points. A NaN fails too, because both comparisons are then false.
            for (int k = 0; k <= 100; ++k) {
                const double v = table.value(index, name, k / 100.0);
                EXPECT_TRUE(v >= bound_low && v <= bound_high) << "at " << k / 100.0 << ": " << v;
            }
        }
    }
    // Without this, a file with no curves would pass, as the loop above would have nothing to
    // check.
    EXPECT_FALSE(seen.empty());
}

TEST(Assets, CurvesStartAndEndWhereTheCodeNeedsThem) {
    const CurveTable table = load_curves();
    struct Ends {
        int curve;
        const char* channel;
        double start, end; // kAny: not fixed
    };
    // A row with kAny at both ends, such as sparkle_scale of curve 21, checks only that the
    // channel exists.
    const Ends cases[] = {
        // Slides interpolate between their start and end, and some stages end only when the value reaches 1.
        {2, "movement", 0, 1}, {29, "movement", 0, 1}, {50, "movement", 0, 1}, {10, "movement", 0, 1},
        {10, "alpha", 0, 1}, {63, "movement_open", 0, 1}, {63, "movement_close", 0, 1}, {6, "movement_open", 0, 1},
        {58, "coin", 0, 1}, {24, "alpha", 0, 1}, {32, "alpha", 0, 1}, {32, "scale", 0, 1}, {32, "pos", 0, 1},
        // Coin change: the shown text shrinks and fades out while "posy" carries both texts, ending on 1.
        {30, "scale", 1, 0}, {30, "alpha", 1, 0}, {30, "posy", 0, 1},
        {52, "posy", 0, 1}, {52, "scale", 0, 1}, {52, "next_alpha", 0, 1}, {52, "current_alpha", 1, 0},
        {60, "alpha", 0, 0}, {60, "pos_y", 0, 1}, {28, "shine", 0, 0}, {25, "alpha", 0, 0}, {25, "scale", 0, 1},
        {41, "alpha_show", 0, 1}, {41, "alpha_hide", 1, 0},
        {38, "alpha", 0, 1}, {38, "scale", 0, 1}, {38, "distance", 0, 1},
        {1, "alpha", 1, 0}, {1, "scale", 1, 0}, {1, "distance", 1, 0},
        // Buttons come back to their resting scale and upright.
        {34, "down", 1, kAny}, {34, "up", kAny, 1}, {26, "down", 1, kAny}, {26, "up", kAny, 1},
        {64, "down", 1, kAny}, {64, "up", kAny, 1}, {17, "down", 1, kAny}, {17, "up", kAny, 1},
        {9, "up", kAny, 1}, {9, "angle", 0, 0}, {20, "up", kAny, 1}, {31, "up", kAny, 1}, {48, "up", kAny, 1},
        {59, "scale", 1, 1},
        // Hint bulb: going dark ends grey and in place with its label gone; lighting ends lit at rest.
        {21, "lb_alpha", 1, 0}, {21, "lbg_alpha", 0, 1}, {21, "lb_scale", 0, 0}, {21, "lb_angle", 0, 0},
        {21, "lb_posy", 0, 0}, {21, "sparkle_alpha", kAny, 0}, {21, "text_alpha", 0, 0}, {21, "text_scale", 0, kAny},
        {21, "sparkle_scale", kAny, kAny}, {21, "text_posy", 0, kAny},
        {51, "lb_scale", 0, 0}, {51, "lb_angle", 0, 0}, {51, "text_alpha", 0, 0}, {51, "text_scale", 0, kAny},
        {51, "text_posy", 0, kAny},
        {27, "lb_alpha", 0, 1}, {27, "lbg_alpha", 1, 0}, {27, "lb_scale", kAny, 1}, {27, "lb_angle", 0, 0},
        {27, "sparkle_alpha", kAny, 1}, {27, "sparkle_scale", kAny, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("curve " + std::to_string(c.curve) + " " + c.channel);
        // A missing channel would silently evaluate as the identity.
        ASSERT_TRUE(table.has(c.curve, c.channel));
        if (!std::isnan(c.start)) {
            // Exact equality on purpose: a stage that waits for the value 1 would not end on
            // 0.9999.
            EXPECT_EQ(table.value(c.curve, c.channel, 0.0), c.start);
        }
        if (!std::isnan(c.end)) {
            EXPECT_EQ(table.value(c.curve, c.channel, 1.0), c.end);
        }
    }
}

// Three values have to agree: the end of the press curve's "down", the start of its own "up", and
// the start of the separate release curve's "up". Otherwise the scale would jump at the moment of
// release.
TEST(Assets, PressAndReleaseCurvesJoinWithoutAJump) {
    const CurveTable table = load_curves();
    struct Pair {
        int press, release;
    };
    // Generic button, dialog buttons and tick box, disabled shop tile, badge.
    const Pair pairs[] = {{34, 9}, {26, 20}, {64, 31}, {17, 48}};
    for (const auto& p : pairs) {
        SCOPED_TRACE("press " + std::to_string(p.press) + ", release " + std::to_string(p.release));
        const double pressed = table.value(p.press, "down", 1.0);
        // Pressing has to shrink the button. This also catches a missing "down" channel, which
        // would evaluate as the identity and give exactly 1 here.
        EXPECT_LT(pressed, 1.0);
        EXPECT_DOUBLE_EQ(table.value(p.press, "up", 0.0), pressed);
        EXPECT_DOUBLE_EQ(table.value(p.release, "up", 0.0), pressed);
    }
}

TEST(Assets, SlideEasingsNeverRunBackwardsAndTheLegendHideMirrorsItsShow) {
    const CurveTable table = load_curves();
    struct Channel {
        int curve;
        const char* name;
    };
    const Channel monotonic[] = {{2, "movement"}, {29, "movement"}, {50, "movement"}, {30, "posy"}, {58, "coin"}};
    for (const auto& ch : monotonic) {
        SCOPED_TRACE("curve " + std::to_string(ch.curve) + " " + ch.name);
        for (int k = 1; k <= 100; ++k) {
            // Compares each hundredth with the one before, so level stretches pass and only a step
            // back fails.
            EXPECT_GE(table.value(ch.curve, ch.name, k / 100.0), table.value(ch.curve, ch.name, (k - 1) / 100.0));
        }
    }
    // A reversal of the swipe legend restarts the other curve at 1 - t, so hide(1 - t) must equal show(t).
    for (const char* name : {"alpha", "scale", "distance"}) {
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            // For example, a show reversed at t = 0.25 goes on in the hide curve at 0.75, and both
            // have to give the same value there. The tolerance absorbs the rounding in 1 - t.
            EXPECT_NEAR(table.value(1, name, 1 - t), table.value(38, name, t), 1e-9) << name << " at " << t;
        }
    }
}

} // namespace
} // namespace kl
