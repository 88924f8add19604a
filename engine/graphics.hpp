#pragma once
// The drawing front end game code calls: sprites by index with frames and origin, parts of sprites,
// filled shapes, text with a global draw state, off-screen surfaces with a target stack, blend modes.
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/draw_list.hpp"
#include "engine/types.hpp"

namespace kl {

class AssetTable;
class TextSystem;
class DebugLog;

class Graphics {
public:
    Graphics(Backend& backend, const AssetTable& assets, const TextSystem& text, DebugLog& log);

    // Sprites.
    int sprite_index(const std::string& name) const; // -1 when absent
    bool sprite_exists(int sprite) const;
    int sprite_frames(int sprite) const;
    double sprite_width(int sprite) const;
    double sprite_height(int sprite) const;
    double sprite_xoffset(int sprite) const;
    double sprite_yoffset(int sprite) const;

    void draw_sprite(int sprite, double frame, double x, double y);
    void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale,
                         double angle, Colour colour, double alpha);
    // A part of a frame, placed by its own top-left corner (the sprite's origin is ignored).
    void draw_sprite_part_ext(int sprite, double frame, double left, double top, double width, double height,
                              double x, double y, double xscale, double yscale, Colour colour, double alpha);
    // The whole frame stretched over a box.
    void draw_sprite_stretched_ext(int sprite, double frame, double x, double y, double width, double height,
                                   Colour colour, double alpha);

    // Filled shapes in the given colour and alpha.
    void draw_rectangle(double x1, double y1, double x2, double y2, Colour colour, double alpha);
    void draw_roundrect(double x1, double y1, double x2, double y2, double radius, Colour colour, double alpha);
    void draw_circle(double x, double y, double radius, Colour colour, double alpha);
    void set_circle_precision(int segments) { m_circle_segments = segments < 4 ? 4 : segments; }

    // Global draw state.
    void set_font(int font) { m_font = font; }
    int font() const { return m_font; }
    void set_halign(HAlign a) { m_halign = a; }
    void set_valign(VAlign a) { m_valign = a; }
    void set_colour(Colour c) { m_colour = c; }
    Colour colour() const { return m_colour; }
    void set_alpha(double a) { m_alpha = a; }
    double alpha() const { return m_alpha; }
    void set_blend_mode(BlendMode mode) { m_state.blend = mode; }
    // Colour-only writes: what is drawn keeps the target's alpha.
    void set_colour_only(bool on) { m_state.colour_only = on; }
    // The next draw paints every pixel of this box over whatever lies beneath it (opaque art at full
    // alpha), so nothing under that box need be drawn while it is there.
    void cover_next_draw(double x1, double y1, double x2, double y2) { m_next_cover = Box{x1, y1, x2, y2}; }
    // Room units per pixel of the current target (0 where there are no pixels): a position rounded to it
    // draws the same pixels, and a frame whose draws move by less than a pixel is the same frame.
    double pixel_grid() const;
    double snap_to_pixels(double v) const;
    const DrawState& state() const { return m_state; }
    // What is drawn on the application surface from now on is scaled about a point (a window shrunk to fit
    // the room); drawing into surfaces is not, since a surface lands on the room through a draw that is.
    void set_view_fit(const ViewFit& fit) { m_fit = fit; }
    const ViewFit& view_fit() const { return m_fit; }

    // Text with the draw state's font, alignment, colour and alpha.
    void draw_text(double x, double y, const std::string& text);
    void draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                               double angle);
    // Wrapped at width (breaks at spaces and line feeds), lines line_sep apart (-1: the font's line height).
    void draw_text_ext(double x, double y, const std::string& text, double line_sep, double width);
    void draw_text_ext_transformed(double x, double y, const std::string& text, double line_sep, double width,
                                   double xscale, double yscale, double angle);
    double string_width(const std::string& text) const;
    // The fonts behind the text drawing (for word boundaries and faces).
    const TextSystem& text() const { return m_text; }
    double string_height(const std::string& text) const;
    double string_width_ext(const std::string& text, double line_sep, double width) const;
    double string_height_ext(const std::string& text, double line_sep, double width) const;

    // Surfaces; the target is a stack.
    int surface_create(int width, int height);
    bool surface_exists(int surface) const;
    void surface_free(int surface);
    int surface_width(int surface) const;
    int surface_height(int surface) const;
    bool surface_set_target(int surface);
    void surface_reset_target();
    void draw_clear_alpha(Colour colour, double alpha);
    void draw_surface(int surface, double x, double y);
    void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double angle,
                          Colour colour, double alpha);
    void draw_surface_part(int surface, double left, double top, double width, double height, double x, double y);
    void lose_all_surfaces();

    // Art without transparent pixels (the room's background), copied without blending.
    void draw_sprite_opaque(int sprite, double x, double y, double xscale, double yscale);
    // A surface copied over the target as it is, its alpha included, without blending.
    void draw_surface_copy(int surface, double x, double y, double xscale, double yscale, double angle);

    // The engine's draw events record into a list instead of drawing; drawing at other times goes to the
    // backend at once.
    void begin_recording(DrawList& list);
    void end_recording();
    // The recorded list went to the backend: its surface frees are done.
    void recorded_list_done();
    // What reached the backend outside the recorded lists since the last call: surfaces made or drawn into
    // directly, or everything (the application surface drawn directly, every surface lost).
    struct DirectChanges {
        bool everything = false;
        std::vector<int> surfaces;
        bool any() const { return everything || !surfaces.empty(); }
    };
    DirectChanges take_direct_changes();

private:
    void emit(DrawWhat what);
    void text_lines(double x, double y, const std::vector<std::string>& lines, double line_sep, double xscale,
                    double yscale, double angle);

    Backend& m_backend;
    const AssetTable& m_assets;
    const TextSystem& m_text;
    DebugLog& m_log;
    DrawState m_state;
    int m_font = 0;
    HAlign m_halign = HAlign::left;
    VAlign m_valign = VAlign::top;
    Colour m_colour = c_white;
    double m_alpha = 1;
    int m_circle_segments = 24;
    std::vector<int> m_targets;
    DrawList* m_recording = nullptr;
    std::vector<int> m_pending_frees; // freed during the recording, gone when the list is drawn
    DirectChanges m_direct;
    std::optional<Box> m_next_cover;
    ViewFit m_fit;
};

} // namespace kl
