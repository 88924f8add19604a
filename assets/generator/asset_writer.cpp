/*
 * Writes sprite sheets as PNG and sounds as WAV under one output directory, keeping an entry for
 * each successful write, from which write_manifest() builds manifest.json. prepare() comes first,
 * because the writing functions open files in sprites/ and sounds/ without creating those
 * directories. File errors become messages in m_failures, and an asset that failed gets no
 * manifest entry. Separately filled writers can be merged with adopt() before the manifest is
 * written. The free functions at the end paint a one-cell sheet and pass it to add_sprite().
 */
#include "assets/generator/asset_writer.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace kl::art {

namespace {

// Shifting, rather than copying memory, puts the lowest byte first on any host: 44100 (0xAC44)
// becomes 44 AC 00 00.
void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_u16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// A canonical 44-byte RIFF/WAVE header followed by little-endian 16-bit PCM, one channel.
std::string encode_wav(const std::vector<int16_t>& samples, int sample_rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 1000 samples
    // give 2000 data bytes, 2036 here and a file of 2044.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1); // PCM
    put_u16(out, 1); // mono
    put_u32(out, static_cast<uint32_t>(sample_rate));
    // Bytes per second: one channel of two-byte samples, so 44100 Hz gives 88200. The next two
    // fields are bytes per sample frame and bits per sample, and must agree with it.
    put_u32(out, static_cast<uint32_t>(sample_rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));
    return out;
}

bool write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // test covers both.
    return static_cast<bool>(out);
}

} // namespace

AssetWriter::AssetWriter(std::string out_dir) : m_out_dir(std::move(out_dir)) {}

bool AssetWriter::prepare() {
    std::error_code ec;
    for (const char* sub : {"sprites", "sounds"}) {
        // A directory that already exists is no error, so a rerun into the same place works.
        std::filesystem::create_directories(std::filesystem::path(m_out_dir) / sub, ec);
        if (ec) {
            m_failures.push_back("cannot create " + m_out_dir + "/" + sub + ": " + ec.message());
            return false;
        }
    }
    return true;
}

// Width and height are those of one cell, not the sheet. The origin is in cell pixels: a 75 x 90
// cell gives (37.5, 45) centred, or (37.5, 90) for bottom_centre.
void AssetWriter::add_sprite(std::string_view name, const SpriteSheet& sheet, Origin origin) {
    SpriteEntry entry;
    entry.name = std::string(name);
    entry.file = "sprites/" + entry.name + ".png";
    entry.frames = sheet.frames();
    entry.columns = sheet.columns();
    entry.width = sheet.cell_width();
    entry.height = sheet.cell_height();
    entry.xorigin = entry.width / 2.0;
    entry.yorigin = origin == Origin::bottom_centre ? entry.height : entry.height / 2.0;
    if (!write_png(sheet.surface(), m_out_dir + "/" + entry.file)) {
        m_failures.push_back("cannot write " + entry.file);
        return;
    }
    m_sprites.push_back(std::move(entry));
}

// The manifest lists sounds in call order, so callers add them in the order of their sound
// numbers.
void AssetWriter::add_sound(std::string_view name, std::string_view file_stem, const std::vector<int16_t>& samples,
                            int sample_rate) {
    SoundEntry entry{std::string(name), "sounds/" + std::string(file_stem) + ".wav"};
    if (!write_bytes(m_out_dir + "/" + entry.file, encode_wav(samples, sample_rate))) {
        m_failures.push_back("cannot write " + entry.file);
        return;
    }
    m_sounds.push_back(std::move(entry));
}

void AssetWriter::add_text_file(std::string_view file, const std::string& text) {
    if (!write_bytes(m_out_dir + "/" + std::string(file), text)) m_failures.push_back("cannot write " + std::string(file));
}

// Appends the other writer's entries after this one's. Their paths are relative, so both writers
// must share an output directory.
void AssetWriter::adopt(AssetWriter&& other) {
    for (auto& s : other.m_sprites) m_sprites.push_back(std::move(s));
    for (auto& s : other.m_sounds) m_sounds.push_back(std::move(s));
    for (auto& f : other.m_failures) m_failures.push_back(std::move(f));
    other.m_sprites.clear();
    other.m_sounds.clear();
    other.m_failures.clear();
}

// Call this after the last add or adopt, as later entries would be missing. The curves file is
// only named here, not written.
void AssetWriter::write_manifest(std::string_view curves_file) {
    nlohmann::ordered_json doc;
    // An explicit array keeps an empty list as [] instead of null.
    doc["sprites"] = nlohmann::ordered_json::array();
    for (const auto& s : m_sprites) {
        doc["sprites"].push_back({{"name", s.name},
                                  {"file", s.file},
                                  {"frames", s.frames},
                                  {"columns", s.columns},
                                  {"width", s.width},
                                  {"height", s.height},
                                  {"xorigin", s.xorigin},
                                  {"yorigin", s.yorigin}});
    }
    doc["sounds"] = nlohmann::ordered_json::array();
    for (const auto& s : m_sounds) doc["sounds"].push_back({{"name", s.name}, {"file", s.file}});
    doc["curves"] = std::string(curves_file);
    add_text_file("manifest.json", doc.dump(2) + "\n");
}

void add_single_frame(AssetWriter& out, std::string_view name, int width, int height,
                      const std::function<void(cairo_t*)>& draw, Origin origin) {
    SpriteSheet sheet(1, 1, width, height);
    sheet.draw_frames([&draw](cairo_t* cr, int) { draw(cr); });
    out.add_sprite(name, sheet, origin);
}

void add_blurred_frame(AssetWriter& out, std::string_view name, int width, int height, double radius,
                       const std::function<void(cairo_t*)>& draw) {
    SpriteSheet sheet(1, 1, width, height);
    sheet.draw_frames([&draw](cairo_t* cr, int) { draw(cr); });
    // The blur must precede add_sprite(), which writes the PNG at once.
    blur_surface(sheet.surface(), radius);
    out.add_sprite(name, sheet);
}

} // namespace kl::art
