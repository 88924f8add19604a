/*
 * Turns drawing calls into DrawCommand values, and makes, tracks and frees the surfaces they draw
 * on. The drawing methods end in emit, which adds the current state and any waiting cover, applies
 * the view fit, and then appends the command to the list being recorded or, with no recording,
 * replays it on the backend at once. Immediate drawing is noted in m_direct, so the engine knows
 * the picture changed outside its lists. A frame calls begin_recording, runs the draw events,
 * calls end_recording, takes the direct changes, and calls recorded_list_done after the list has
 * been replayed.
 */
#include "engine/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets.hpp"
#include "engine/draw_list.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"

namespace kl {

namespace {
constexpr double kPi = 3.14159265358979323846;

int frame_of(const SpriteInfo& info, double frame) {
    // A count of zero is taken as one, since the remainder below would otherwise divide by zero.
    const int n = info.frames > 0 ? info.frames : 1;
    int f = static_cast<int>(std::floor(frame)) % n;
    return f < 0 ? f + n : f;
}

void push_triangle(std::vector<Vertex>& out, double x1, double y1, double x2, double y2, double x3, double y3,
                   Colour c, double a) {
    const auto fa = static_cast<float>(a);
    out.push_back({static_cast<float>(x1), static_cast<float>(y1), c, fa});
    out.push_back({static_cast<float>(x2), static_cast<float>(y2), c, fa});
    out.push_back({static_cast<float>(x3), static_cast<float>(y3), c, fa});
}
} // namespace

Graphics::Graphics(Backend& backend, const AssetTable& assets, const TextSystem& text, DebugLog& log)
    : m_backend(backend), m_assets(assets), m_text(text), m_log(log) {}

int Graphics::sprite_index(const std::string& name) const { return m_assets.sprite_index(name); }
bool Graphics::sprite_exists(int sprite) const { return m_assets.sprite_exists(sprite); }
namespace {
// A field of a sprite's table entry, or 0 for an index with no sprite.
template <class Field>
double sprite_field(const AssetTable& assets, int sprite, Field field) {
    const SpriteInfo* s = assets.sprite(sprite);
    return s ? static_cast<double>(s->*field) : 0;
}
} // namespace

int Graphics::sprite_frames(int sprite) const {
    return static_cast<int>(sprite_field(m_assets, sprite, &SpriteInfo::frames));
}
double Graphics::sprite_width(int sprite) const { return sprite_field(m_assets, sprite, &SpriteInfo::width); }
double Graphics::sprite_height(int sprite) const { return sprite_field(m_assets, sprite, &SpriteInfo::height); }
double Graphics::sprite_xoffset(int sprite) const { return sprite_field(m_assets, sprite, &SpriteInfo::xorigin); }
double Graphics::sprite_yoffset(int sprite) const { return sprite_field(m_assets, sprite, &SpriteInfo::yorigin); }

// The current alpha applies here only because it is passed on; draw_sprite_ext uses the alpha it
// is given and does not multiply it by m_alpha.
void Graphics::draw_sprite(int sprite, double frame, double x, double y) {
    draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, c_white, m_alpha);
}

void Graphics::draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale,
                               double angle, Colour colour, double alpha) {
    const auto* info = m_assets.sprite(sprite);
    if (!info) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.frame = frame_of(*info, frame);
    d.src_w = info->width;
    d.src_h = info->height;
    d.x = x;
    d.y = y;
    // The table's origin becomes the pivot, so x and y say where the origin lands, not the top
    // left corner of the art.
    d.pivot_x = info->xorigin;
    d.pivot_y = info->yorigin;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.colour = colour;
    d.alpha = alpha;
    emit(d);
}

// Neither pivot nor angle is set from the sprite, so its origin plays no part in where the piece
// lands. An empty or negative piece draws nothing.
void Graphics::draw_sprite_part_ext(int sprite, double frame, double left, double top, double width,
                                    double height, double x, double y, double xscale, double yscale,
                                    Colour colour, double alpha) {
    const auto* info = m_assets.sprite(sprite);
    if (!info || width <= 0 || height <= 0) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.frame = frame_of(*info, frame);
    d.src_x = left;
    d.src_y = top;
    d.src_w = width;
    d.src_h = height;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.colour = colour;
    d.alpha = alpha;
    emit(d);
}

void Graphics::draw_sprite_stretched_ext(int sprite, double frame, double x, double y, double width,
                                         double height, Colour colour, double alpha) {
    const auto* info = m_assets.sprite(sprite);
    // The art's size divides the wanted size below, so art without a size is turned away first.
    if (!info || info->width <= 0 || info->height <= 0) return;
    // The whole art is drawn as a part, scaled to fit: art 64 wide stretched to 160 gets an xscale
    // of 2.5.
    draw_sprite_part_ext(sprite, frame, 0, 0, info->width, info->height, x, y, width / info->width,
                         height / info->height, colour, alpha);
}

void Graphics::draw_rectangle(double x1, double y1, double x2, double y2, Colour colour, double alpha) {
    std::vector<Vertex> v;
    // The two triangles share the diagonal from (x1, y1) to (x2, y2).
    push_triangle(v, x1, y1, x2, y1, x2, y2, colour, alpha);
    push_triangle(v, x1, y1, x2, y2, x1, y2, colour, alpha);
    emit(TrianglesDraw{std::move(v)});
}

void Graphics::draw_roundrect(double x1, double y1, double x2, double y2, double radius, Colour colour,
                              double alpha) {
    // The corners are put in order first because the radius is limited by half of each side; a
    // reversed side would be negative and turn the shape into a plain rectangle.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Two arcs must fit along the shorter side: a box of 100 by 40 asked for a radius of 30 gets
    // 20.
    radius = std::min({radius, (x2 - x1) / 2, (y2 - y1) / 2});
    if (radius <= 0) {
        draw_rectangle(x1, y1, x2, y2, colour, alpha);
        return;
    }
    // A fan from the centre over the outline: four quarter arcs joined by straight edges.
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Each corner takes a quarter of a circle's segments but at least two, so that a low setting
    // still gives a bend.
    const int per_corner = std::max(2, m_circle_segments / 4);
    std::vector<std::pair<double, double>> outline;
    // Each row is an arc's centre and its starting angle in degrees. At -90 the arc starts on the
    // y1 edge, and the rows go round in the order of the angles, so the end of one arc joins the
    // start of the next by a straight side.
    const double corners[4][3] = {{x2 - radius, y1 + radius, -90}, {x2 - radius, y2 - radius, 0},
                                  {x1 + radius, y2 - radius, 90}, {x1 + radius, y1 + radius, 180}};
    for (const auto& c : corners) {
        // Both ends of the arc are included, so 8 steps give 9 points a corner and 36 in the
        // outline.
        for (int i = 0; i <= per_corner; ++i) {
            const double a = (c[2] + 90.0 * i / per_corner) * kPi / 180.0;
            outline.emplace_back(c[0] + radius * std::cos(a), c[1] + radius * std::sin(a));
        }
    }
    std::vector<Vertex> v;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& p = outline[i];
        // The remainder joins the last point to the first and closes the fan.
        const auto& q = outline[(i + 1) % outline.size()];
        push_triangle(v, cx, cy, p.first, p.second, q.first, q.second, colour, alpha);
    }
    emit(TrianglesDraw{std::move(v)});
}

void Graphics::draw_circle(double x, double y, double radius, Colour colour, double alpha) {
    std::vector<Vertex> v;
    for (int i = 0; i < m_circle_segments; ++i) {
        // Both angles are worked out from the index, not added up, so one triangle's second angle
        // is exactly the next one's first and no gap opens between them.
        const double a1 = 2 * kPi * i / m_circle_segments;
        const double a2 = 2 * kPi * (i + 1) / m_circle_segments;
        push_triangle(v, x, y, x + radius * std::cos(a1), y + radius * std::sin(a1), x + radius * std::cos(a2),
                      y + radius * std::sin(a2), colour, alpha);
    }
    emit(TrianglesDraw{std::move(v)});
}

// Lays the lines out around the anchor (x, y). The offsets stay in unscaled text units, apart from
// the position, because the scales and angle travel with the command.
void Graphics::text_lines(double x, double y, const std::vector<std::string>& lines, double line_sep,
                          double xscale, double yscale, double angle) {
    // A negative separation, as draw_text passes, stands for the font's own line height.
    const double sep = line_sep < 0 ? m_text.line_height(m_font) : line_sep;
    const double total = sep * static_cast<double>(lines.size());
    double top = 0;
    if (m_valign == VAlign::middle) top = -total / 2;
    if (m_valign == VAlign::bottom) top = -total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line emits no command but keeps its place, as it counts in both the total and
        // the index.
        if (lines[i].empty()) continue;
        const double w = m_text.line_width(m_font, lines[i]);
        double left = 0;
        if (m_halign == HAlign::center) left = -w / 2;
        if (m_halign == HAlign::right) left = -w;
        TextDraw d;
        d.text = lines[i];
        d.font = m_font;
        d.x = x;
        d.y = y;
        d.offset_x = left;
        d.offset_y = top + sep * static_cast<double>(i) + (sep - m_text.line_height(m_font)) / 2;
        d.width = w;
        d.height = m_text.line_height(m_font);
        d.xscale = xscale;
        d.yscale = yscale;
        d.angle = angle;
        d.colour = m_colour;
        d.alpha = m_alpha;
        emit(std::move(d));
    }
}

void Graphics::draw_text(double x, double y, const std::string& text) {
    draw_text_ext_transformed(x, y, text, -1, -1, 1, 1, 0);
}

void Graphics::draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                                     double angle) {
    draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, angle);
}

void Graphics::draw_text_ext(double x, double y, const std::string& text, double line_sep, double width) {
    draw_text_ext_transformed(x, y, text, line_sep, width, 1, 1, 0);
}

void Graphics::draw_text_ext_transformed(double x, double y, const std::string& text, double line_sep,
                                         double width, double xscale, double yscale, double angle) {
    text_lines(x, y, m_text.wrap(m_font, text, width), line_sep, xscale, yscale, angle);
}

double Graphics::string_width(const std::string& text) const { return m_text.measure(m_font, text).width; }
double Graphics::string_height(const std::string& text) const { return m_text.measure(m_font, text).height; }

double Graphics::string_width_ext(const std::string& text, double line_sep, double width) const {
    double widest = 0;
    // Wraps with the same call as the drawing, so for the same font and width the measured lines
    // are the drawn ones. Text scale is not included.
    for (const auto& line : m_text.wrap(m_font, text, width)) widest = std::max(widest, m_text.line_width(m_font, line));
    return widest;
}

double Graphics::string_height_ext(const std::string& text, double line_sep, double width) const {
    const double sep = line_sep < 0 ? m_text.line_height(m_font) : line_sep;
    return sep * static_cast<double>(m_text.wrap(m_font, text, width).size());
}

// Surfaces are made at once, so the code that made one can draw into it in the same event; a free
// during the draw events waits for the frame's list, which may still draw the surface before it.
int Graphics::surface_create(int width, int height) {
    const int surface = m_backend.surface_create(width, height);
    // Lists compare surfaces by number only, so a list equal to the last could show a new surface
    // with other contents. Noting it here keeps the engine from skipping that frame.
    if (surface >= 0) m_direct.surfaces.push_back(surface);
    return surface;
}

bool Graphics::surface_exists(int surface) const {
    // A surface whose free is waiting in the list is already gone for callers, though the backend
    // still holds it.
    return m_backend.surface_exists(surface) &&
           std::find(m_pending_frees.begin(), m_pending_frees.end(), surface) == m_pending_frees.end();
}

void Graphics::surface_free(int surface) {
    // This also stops a second free during one recording, which would put two SurfaceFree commands
    // in the list.
    if (!surface_exists(surface)) return;
    if (m_recording) {
        m_pending_frees.push_back(surface);
        emit(SurfaceFree{surface});
        return;
    }
    m_backend.surface_free(surface);
}
int Graphics::surface_width(int surface) const { return m_backend.surface_width(surface); }
int Graphics::surface_height(int surface) const { return m_backend.surface_height(surface); }

// On false nothing was pushed, so the caller must not call surface_reset_target for it: that would
// pop an outer target instead.
bool Graphics::surface_set_target(int surface) {
    if (!surface_exists(surface)) {
        m_log.line("surface_set_target: no surface " + std::to_string(surface));
        return false;
    }
    m_targets.push_back(surface);
    emit(TargetChange{surface});
    return true;
}

// Goes back to the enclosing target. With 3 and then 5 set, the first reset returns to 3 and the
// second to -1, the application surface.
void Graphics::surface_reset_target() {
    if (!m_targets.empty()) m_targets.pop_back();
    emit(TargetChange{m_targets.empty() ? -1 : m_targets.back()});
}

void Graphics::draw_clear_alpha(Colour colour, double alpha) { emit(TargetClear{colour, alpha}); }

void Graphics::draw_surface(int surface, double x, double y) {
    draw_surface_ext(surface, x, y, 1, 1, 0, c_white, m_alpha);
}

void Graphics::draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double angle,
                                Colour colour, double alpha) {
    if (!surface_exists(surface)) return;
    SurfaceDraw d;
    d.surface = surface;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.colour = colour;
    d.alpha = alpha;
    emit(d);
}

void Graphics::draw_surface_part(int surface, double left, double top, double width, double height, double x,
                                 double y) {
    if (!surface_exists(surface)) return;
    SurfaceDraw d;
    d.surface = surface;
    d.x = x;
    d.y = y;
    d.src_x = left;
    d.src_y = top;
    d.src_w = width;
    d.src_h = height;
    d.alpha = m_alpha;
    emit(d);
}

void Graphics::lose_all_surfaces() {
    // The stack is emptied and the backend moved to the application surface before the surfaces
    // go, so no target is left pointing at a lost one.
    m_targets.clear();
    m_backend.set_target(-1);
    m_backend.lose_surfaces();
    m_direct.everything = true;
}

void Graphics::draw_sprite_opaque(int sprite, double x, double y, double xscale, double yscale) {
    // The draw runs under a fresh state, so nothing the caller set affects it. emit copies the
    // state into the command, which is why it can be put back straight after.
    const DrawState kept = m_state;
    m_state = DrawState{};
    m_state.opaque = true;
    draw_sprite_ext(sprite, 0, x, y, xscale, yscale, 0, c_white, 1);
    m_state = kept;
}

void Graphics::draw_surface_copy(int surface, double x, double y, double xscale, double yscale, double angle) {
    const DrawState kept = m_state;
    m_state = DrawState{};
    m_state.opaque = true;
    draw_surface_ext(surface, x, y, xscale, yscale, angle, c_white, 1);
    m_state = kept;
}

// ---- Recording ---------------------------------------------------------------------------------

namespace {
// A command scaled about the fit's point: its places move, its scales grow by the fit's.
void fit_command(const ViewFit& f, DrawCommand& c) {
    // Scales multiply, so an xscale of 1.5 under a fit of 2 becomes 3. Pivots, text offsets and
    // source boxes are left alone, since the grown scales already act on them.
    const auto place = [&](double& x, double& y, double& xscale, double& yscale) {
        x = f.to_room_x(x);
        y = f.to_room_y(y);
        xscale *= f.scale;
        yscale *= f.scale;
    };
    std::visit(Overloaded{
                   [&](SpriteDraw& d) { place(d.x, d.y, d.xscale, d.yscale); },
                   [&](TextDraw& d) { place(d.x, d.y, d.xscale, d.yscale); },
                   [&](SurfaceDraw& d) { place(d.x, d.y, d.xscale, d.yscale); },
                   [&](TrianglesDraw& d) {
                       // Triangles carry no scale of their own, so every vertex is moved.
                       for (Vertex& v : d.vertices) {
                           v.x = static_cast<float>(f.to_room_x(v.x));
                           v.y = static_cast<float>(f.to_room_y(v.y));
                       }
                   },
                   [](auto&) {},
               },
               c.what);
    // The cover must move with the drawing; left behind, it would let a partial redraw leave out
    // commands that are still visible.
    if (c.cover) *c.cover = {f.to_room_x(c.cover->x1), f.to_room_y(c.cover->y1), f.to_room_x(c.cover->x2),
                             f.to_room_y(c.cover->y2)};
}
} // namespace

void Graphics::emit(DrawWhat what) {
    // The waiting cover is taken and emptied in one step, so it belongs to this command alone and
    // the next one cannot claim it.
    DrawCommand command{std::move(what), m_state, std::exchange(m_next_cover, std::nullopt)};
    // Inside a surface the coordinates are the surface's own. Fitting them as well would scale the
    // content twice, once here and once when the surface is drawn to the application surface.
    if (!m_fit.identity() && m_targets.empty()) fit_command(m_fit, command);
    if (m_recording) {
        m_recording->commands.push_back(std::move(command));
        return;
    }
    replay(command, m_backend);
    // Changing the target paints nothing, so there is no change to note.
    if (std::holds_alternative<TargetChange>(command.what)) return;
    if (m_targets.empty()) {
        m_direct.everything = true;
    } else {
        m_direct.surfaces.push_back(m_targets.back());
    }
}

double Graphics::pixel_grid() const { return m_backend.pixel_grid(m_targets.empty() ? -1 : m_targets.back()); }

// Rounded as the backend rounds an edge to whole pixels, so that it lands on the very same pixel.
double Graphics::snap_to_pixels(double v) const {
    const double grid = pixel_grid();
    // With a grid of 0.75, 10 is 13.33 steps and snaps to 13, which is 9.75. Halves go up, and the
    // small extra term keeps a half that rounding error left slightly short from going down.
    // Without a positive grid the value is returned as it is.
    return grid > 0 ? std::floor(v / grid + 0.5 + 1e-6) * grid : v;
}

// The list is held by pointer, so it must stay in place until end_recording. Clearing the targets
// keeps one left set earlier from carrying over into this frame.
void Graphics::begin_recording(DrawList& list) {
    m_recording = &list;
    m_targets.clear();
}

void Graphics::end_recording() { m_recording = nullptr; }

// Belongs after the replay, when the list's SurfaceFree commands have been handed to the backend;
// earlier, surface_exists could report a surface that is about to go.
void Graphics::recorded_list_done() { m_pending_frees.clear(); }

// Taking the changes also resets them, so the caller has to keep them until a frame is really
// drawn, as run_draws does in m_outside.
Graphics::DirectChanges Graphics::take_direct_changes() { return std::exchange(m_direct, DirectChanges{}); }

} // namespace kl
