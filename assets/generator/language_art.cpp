// Language icons: a round badge per language in two colours of its country's flag, with a two-letter
// code.
#include <array>
#include <cmath>

#include "assets/generator/asset_names.hpp"
#include "assets/generator/canvas.hpp"
#include "assets/generator/language_art.hpp"

namespace kl::art {

namespace {

// Width and height of a badge in pixels; draw_badge() derives its centre and radius from it, while
// the font size and line width there are fixed and need adjusting by hand if this changes.
constexpr int kIconSize = 120;

struct Badge {
    const char* code;
    // Equal values give a disc of one colour, as for TR.
    unsigned top, bottom; // the two halves
    unsigned ink;         // the code's colour
};

// In language index order.
constexpr std::array<Badge, 33> kBadges = {{
    {"EN", 0x012169, 0xc8102e, 0xffffff}, {"FR", 0x0055a4, 0xef4135, 0xffffff},
    {"TR", 0xe30a17, 0xe30a17, 0xffffff}, {"DE", 0x222222, 0xdd0000, 0xffce00},
    {"ES", 0xaa151b, 0xf1bf00, 0xffffff}, {"PT", 0x009c3b, 0xffdf00, 0x002776},
    {"IT", 0x009246, 0xce2b37, 0xffffff}, {"PL", 0xffffff, 0xdc143c, 0x222222},
    {"RU", 0x0039a6, 0xd52b1e, 0xffffff}, {"ZH", 0xde2910, 0xde2910, 0xffde00},
    {"TW", 0x000095, 0xfe0000, 0xffffff}, {"JA", 0xffffff, 0xbc002d, 0xbc002d},
    {"KO", 0xffffff, 0x0047a0, 0xcd2e3a}, {"EL", 0x0d5eaf, 0x0d5eaf, 0xffffff},
    {"CA", 0xfcdd09, 0xda121a, 0x222222}, {"UK", 0x0057b7, 0xffd700, 0x222222},
    {"HI", 0xff9933, 0x138808, 0xffffff}, {"TH", 0xa51931, 0x2d2a4a, 0xffffff},
    {"VI", 0xda251d, 0xda251d, 0xffff00}, {"NL", 0xae1c28, 0x21468b, 0xffffff},
    {"DA", 0xc8102e, 0xc8102e, 0xffffff}, {"FI", 0xffffff, 0x002f6c, 0x002f6c},
    {"SV", 0x006aa7, 0x006aa7, 0xfecc02}, {"NO", 0xba0c2f, 0x00205b, 0xffffff},
    {"HU", 0xcd2a3e, 0x436f4d, 0xffffff}, {"CS", 0x11457e, 0xd7141a, 0xffffff},
    {"HR", 0xff0000, 0x171796, 0xffffff}, {"RO", 0x002b7f, 0xce1126, 0xfcd116},
    {"SK", 0x0b4ea2, 0xee1c25, 0xffffff}, {"ID", 0xce1126, 0xffffff, 0x222222},
    {"MS", 0x010066, 0xcc0001, 0xffcc00}, {"AR", 0x006c35, 0x006c35, 0xffffff},
    {"HE", 0xffffff, 0x0038b8, 0x0038b8},
}};

void draw_badge(cairo_t* cr, const Badge& b) {
    // The centre is 60 and the radius 54, which leaves a margin of 6 for the ring.
    const double c = kIconSize / 2.0, r = c - 6;
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // The clip rounds off the two plain rectangles and the highlight, which are all drawn across
    // the full width.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kIconSize, c);
    set_colour(cr, hex(b.top));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, c, kIconSize, c);
    set_colour(cr, hex(b.bottom));
    cairo_fill(cr);
    // A soft highlight over the upper half, as on a glossy button.
    PatternPtr shine(cairo_pattern_create_linear(0, 0, 0, c));
    add_stop(shine.get(), 0, hex(0xffffff, 0.35));
    add_stop(shine.get(), 1, hex(0xffffff, 0.0));
    cairo_rectangle(cr, 0, 0, kIconSize, c);
    cairo_set_source(cr, shine.get());
    cairo_fill(cr);
    cairo_restore(cr);
    // The ring comes after the restore because the clip would cut off its outer half. At width 5
    // it covers radii 51.5 to 56.5, inside the 60 available.
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5);
    set_colour(cr, hex(0xffffff, 0.9));
    cairo_stroke(cr);
    double w = 0, h = 0;
    text_ink_size(cr, b.code, "DejaVu Sans", Weight::bold, 46, w, h);
    // Centres the measured ink height: 34 pixels would put the top at 43.
    const double top = c - h / 2;
    const Rgba ink = hex(b.ink);
    // Light codes get a dark outline and dark ones a light outline. White sums to 3 and takes the
    // dark one; PT's 0x002776 sums to about 0.62 and takes the light one.
    const Rgba outline = ink.r + ink.g + ink.b > 1.5 ? hex(0x000000, 0.45) : hex(0xffffff, 0.6);
    // Eight copies shifted by 2 pixels form the outline; the unshifted place is skipped, and the
    // code itself is drawn last to lie on top.
    for (int dx = -2; dx <= 2; dx += 2)
        for (int dy = -2; dy <= 2; dy += 2)
            if (dx || dy) draw_text_centred(cr, b.code, "DejaVu Sans", Weight::bold, 46, c + dx, top + dy, outline);
    draw_text_centred(cr, b.code, "DejaVu Sans", Weight::bold, 46, c, top, ink);
}

} // namespace

void add_language_art(AssetWriter& out) {
    SpriteSheet icons(static_cast<int>(kBadges.size()), 11, kIconSize, kIconSize);
    // Frame n shows entry n of kBadges, so reordering the table changes which language gets which
    // icon.
    icons.draw_frames([](cairo_t* cr, int n) { draw_badge(cr, kBadges[static_cast<std::size_t>(n)]); });
    out.add_sprite(asset_names::kLanguageIcons, icons);
}

} // namespace kl::art
