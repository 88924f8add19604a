// The seventeen fonts: which files each one chains, at which size, and the faces opened from them.
// Each chain starts with the font of its script and ends with the same fallbacks for every font, so
// digits, signs and Latin letters are found in every language and any script shows in any font.
#include <algorithm>
#include <filesystem>

#include "engine/log.hpp"
#include "engine/text_impl.hpp"

// SDL_ttf 2.20 exports this, but not every packaging of its header declares it.
extern "C" int TTF_SetFontScriptName(TTF_Font* font, const char* script);

namespace kl {

namespace {

enum class Script { latin, dejavu, cjk_sc, cjk_kr, thai, devanagari, arabic, hebrew, cjk_jp, cjk_tc };
enum class Weight { regular, bold };

// Sizes in room pixels (the room is 1536 x 1920).
constexpr int kBodySize = 30;
constexpr int kTitleSize = 44;
constexpr int kNumberSize = 32;

struct FontDef {
    Script script;
    Weight weight;
    int size;
};

// Font index -> its own script, weight and size (who uses which index: the languages table).
constexpr std::array<FontDef, kTextFontCount> kFontDefs = {{
    {Script::devanagari, Weight::bold, kTitleSize},   // 0  Hindi title
    {Script::cjk_sc, Weight::bold, kTitleSize},       // 1  Chinese and Japanese title
    {Script::hebrew, Weight::regular, kBodySize},     // 2  Hebrew body
    {Script::cjk_sc, Weight::regular, kBodySize},     // 3  Chinese and Japanese body
    {Script::latin, Weight::regular, kBodySize},      // 4  English body
    {Script::latin, Weight::bold, kTitleSize},        // 5  Latin, Cyrillic and Greek title; prizes
    {Script::thai, Weight::regular, kBodySize},       // 6  Thai body
    {Script::arabic, Weight::regular, kBodySize},     // 7  Arabic body
    {Script::latin, Weight::bold, kTitleSize},        // 8  English title
    {Script::cjk_kr, Weight::regular, kBodySize},     // 9  Korean body
    {Script::devanagari, Weight::regular, kBodySize}, // 10 Hindi body
    {Script::cjk_kr, Weight::bold, kTitleSize},       // 11 Korean title
    {Script::thai, Weight::bold, kTitleSize},         // 12 Thai title
    {Script::arabic, Weight::bold, kTitleSize},       // 13 Arabic title
    {Script::latin, Weight::bold, kNumberSize},       // 14 numbers
    {Script::latin, Weight::regular, kBodySize},      // 15 Latin, Cyrillic and Greek body
    {Script::hebrew, Weight::bold, kTitleSize},       // 16 Hebrew title
    {Script::cjk_jp, Weight::regular, kBodySize},     // 17 font 3 in its Japanese face
    {Script::cjk_jp, Weight::bold, kTitleSize},       // 18 font 1 in its Japanese face
    {Script::cjk_tc, Weight::regular, kBodySize},     // 19 font 3 in its traditional Chinese face
    {Script::cjk_tc, Weight::bold, kTitleSize},       // 20 font 1 in its traditional Chinese face
}};

// Behind every chain's own font, in this order.
constexpr std::array<Script, 7> kFallbacks = {Script::latin,      Script::dejavu, Script::cjk_sc, Script::thai,
                                              Script::devanagari, Script::arabic, Script::hebrew};

constexpr const char* kFontRoot = "/usr/share/fonts/";

struct FileRow {
    Script script;
    const char* regular;
    const char* bold;
    int face_index;
};

// Candidate files per script, best first; the first one present is used.
constexpr FileRow kFiles[] = {
    {Script::latin, "truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf", 0},
    {Script::latin, "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {Script::dejavu, "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    // Noto Sans CJK collection faces: 0 JP, 1 KR, 2 SC, 3 TC. Every face maps the same code points, each
    // with the shapes of its region.
    {Script::cjk_sc, "opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc", 2},
    {Script::cjk_kr, "opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc", 1},
    {Script::cjk_jp, "opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc", 0},
    {Script::cjk_tc, "opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc", 3},
    {Script::thai, "truetype/noto/NotoSansThai-Regular.ttf", "truetype/noto/NotoSansThai-Bold.ttf", 0},
    {Script::thai, "truetype/tlwg/Loma.ttf", "truetype/tlwg/Loma-Bold.ttf", 0},
    {Script::devanagari, "truetype/noto/NotoSansDevanagari-Regular.ttf", "truetype/noto/NotoSansDevanagari-Bold.ttf",
     0},
    {Script::arabic, "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansArabic-Bold.ttf", 0},
    {Script::arabic, "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {Script::hebrew, "truetype/noto/NotoSansHebrew-Regular.ttf", "truetype/noto/NotoSansHebrew-Bold.ttf", 0},
    {Script::hebrew, "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", 0},
};

Shaping shaping_of(Script s) {
    if (s == Script::thai) return Shaping::thai;
    if (s == Script::devanagari) return Shaping::devanagari;
    return Shaping::none;
}

// The first present file for the script and weight; an empty path when none is installed.
FontFile find_file(Script script, Weight weight) {
    for (const FileRow& row : kFiles) {
        if (row.script != script) continue;
        std::string path = std::string(kFontRoot) + (weight == Weight::bold ? row.bold : row.regular);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return FontFile{path, row.face_index, shaping_of(script)};
    }
    return {};
}

// find_file, looked up once per script and weight.
const FontFile& file_of(std::unordered_map<int, FontFile>& found, Script script, Weight weight) {
    const int key = static_cast<int>(script) * 2 + (weight == Weight::bold ? 1 : 0);
    auto it = found.find(key);
    if (it == found.end()) it = found.emplace(key, find_file(script, weight)).first;
    return it->second;
}

const char* script_name(Script s) {
    switch (s) {
    case Script::latin:
        return "Latin";
    case Script::dejavu:
        return "DejaVu";
    case Script::cjk_sc:
        return "CJK";
    case Script::cjk_kr:
        return "Korean";
    case Script::thai:
        return "Thai";
    case Script::devanagari:
        return "Devanagari";
    case Script::arabic:
        return "Arabic";
    case Script::hebrew:
        return "Hebrew";
    case Script::cjk_jp:
        return "Japanese";
    case Script::cjk_tc:
        return "traditional Chinese";
    }
    return "?";
}

} // namespace

int han_face_font(int font, HanFace face) {
    if (font != kHanBodyFont && font != kHanTitleFont) return font;
    const bool body = font == kHanBodyFont;
    switch (face) {
    case HanFace::japanese: return body ? kJapaneseBodyFont : kJapaneseTitleFont;
    case HanFace::traditional: return body ? kTraditionalBodyFont : kTraditionalTitleFont;
    case HanFace::simplified: break;
    }
    return font;
}

TextSystem::Impl::~Impl() {
    for (Face& f : m_faces)
        if (f.font) TTF_CloseFont(f.font);
    if (m_ttf) TTF_Quit();
}

bool TextSystem::Impl::init(DebugLog& log) {
    if (m_initialised) return true;
    m_log = &log;
    if (TTF_Init() != 0) {
        log.line(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    m_ttf = true;
    m_initialised = true;
    bool complete = true;
    for (int s = 0; s <= static_cast<int>(Script::cjk_tc); ++s) {
        for (Weight w : {Weight::regular, Weight::bold}) {
            if (file_of(m_files, static_cast<Script>(s), w).path.empty()) {
                log.line(std::string("fonts: no ") + script_name(static_cast<Script>(s)) +
                         (w == Weight::bold ? " bold" : "") + " font under " + kFontRoot);
                complete = false;
            }
        }
    }
    return complete;
}

// A font's chain is put together when the font is first measured or drawn; its faces open only when a
// character needs them, so a language's own fonts, the digits' and the fallbacks' are all that is read.
const std::vector<int>& TextSystem::Impl::chain(int font) {
    const int index = chain_of(font);
    auto& chain = m_chains[index];
    if (m_chain_built[index]) return chain;
    m_chain_built[index] = true;
    const FontDef& def = kFontDefs[index];
    auto add = [&](Script s) {
        const FontFile& file = file_of(m_files, s, def.weight);
        if (file.path.empty()) return;
        const int face = add_face(file, def.size);
        if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    };
    add(def.script);
    for (Script s : kFallbacks) add(s);
    return chain;
}

int TextSystem::Impl::add_face(const FontFile& file, int size) {
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        const Face& f = m_faces[i];
        if (f.file.path == file.path && f.file.face_index == file.face_index && f.size == size)
            return static_cast<int>(i);
    }
    m_faces.push_back(Face{file, size});
    return static_cast<int>(m_faces.size()) - 1;
}

TTF_Font* TextSystem::Impl::face_font(int face) {
    if (face < 0 || face >= static_cast<int>(m_faces.size())) return nullptr;
    Face& f = m_faces[face];
    if (f.tried) return f.font;
    f.tried = true;
    f.font = TTF_OpenFontIndex(f.file.path.c_str(), f.size, f.file.face_index);
    if (!f.font) {
        if (m_log) m_log->line("fonts: cannot open " + f.file.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    if (f.file.shaping == Shaping::thai) TTF_SetFontScriptName(f.font, "Thai");
    if (f.file.shaping == Shaping::devanagari) TTF_SetFontScriptName(f.font, "Deva");
    return f.font;
}

int TextSystem::Impl::open_faces() const {
    return static_cast<int>(std::count_if(m_faces.begin(), m_faces.end(), [](const Face& f) { return f.font; }));
}

bool TextSystem::Impl::has_fonts(int font) { return m_initialised && !chain(font).empty(); }

int TextSystem::Impl::chain_of(int font) const {
    constexpr int kGeneralBodyFont = 15;
    if (font < 0 || font >= kTextFontCount) return kGeneralBodyFont;
    return han_face_font(font, m_han_face);
}

int TextSystem::Impl::face_for(int font, char32_t code_point) {
    const int chain = chain_of(font);
    auto& known = m_face_of[chain];
    if (auto it = known.find(code_point); it != known.end()) return it->second;
    int found = -1;
    int first_usable = -1;
    for (int face : this->chain(chain)) {
        TTF_Font* f = face_font(face);
        if (!f) continue;
        if (first_usable < 0) first_usable = face;
        if (TTF_GlyphIsProvided32(f, code_point)) {
            found = face;
            break;
        }
    }
    const int result = found >= 0 ? found : first_usable;
    known.emplace(code_point, result);
    return result;
}

bool TextSystem::Impl::covers(int font, char32_t code_point) {
    const int face = face_for(font, code_point);
    TTF_Font* f = face_font(face);
    return f && TTF_GlyphIsProvided32(f, code_point);
}

int TextSystem::Impl::primary_face(int font) {
    for (int face : chain(font))
        if (face_font(face)) return face;
    return -1;
}

int TextSystem::Impl::face_ascent(int face) {
    TTF_Font* f = face_font(face);
    return f ? TTF_FontAscent(f) : 0;
}

// The Arabic face reserves room above and below for stacked vowel marks, which the game's texts never
// carry: its lines would stand 2.1 font sizes apart. Arabic lines take the box of the Latin face of the
// same size instead, as Latin, Cyrillic, Greek and Hebrew lines have, about 1.36 font sizes.
int TextSystem::Impl::line_face(int font) {
    const int index = chain_of(font);
    const FontDef& def = kFontDefs[index];
    if (def.script == Script::arabic) {
        const FontFile& latin = file_of(m_files, Script::latin, def.weight);
        if (!latin.path.empty()) {
            const int face = add_face(latin, def.size);
            if (face_font(face)) return face;
        }
    }
    return primary_face(font);
}

int TextSystem::Impl::line_ascent(int font) { return face_ascent(line_face(font)); }

double TextSystem::Impl::line_height(int font) {
    TTF_Font* f = face_font(line_face(font));
    return f ? TTF_FontHeight(f) : kFixedLineHeight;
}

std::optional<InkBand> TextSystem::Impl::ink_band(int font, const std::string& utf8) {
    if (!has_fonts(font)) return std::nullopt;
    std::optional<InkBand> band;
    for (const TextRun& run : layout(font, utf8).runs) {
        TTF_Font* f = face_font(run.face);
        if (!f) continue;
        const double baseline = run.top + face_ascent(run.face);
        for (char32_t cp : utf8_to_code_points(run.utf8)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny) continue;
            const InkBand glyph{baseline - maxy, baseline - miny};
            if (!band) band = glyph;
            band->top = std::min(band->top, glyph.top);
            band->bottom = std::max(band->bottom, glyph.bottom);
        }
    }
    return band;
}

} // namespace kl
