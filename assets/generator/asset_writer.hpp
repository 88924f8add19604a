#pragma once
// Writes generated files under the output folder and collects their manifest entries.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/generator/canvas.hpp"

namespace kl::art {

struct SpriteEntry {
    std::string name;
    std::string file; // relative to the output folder
    int frames = 1;
    int columns = 1;
    int width = 0, height = 0;
    double xorigin = 0, yorigin = 0;
};

struct SoundEntry {
    std::string name;
    std::string file;
};

enum class Origin { centre, bottom_centre };

class AssetWriter {
public:
    explicit AssetWriter(std::string out_dir);

    // Creates the output folders; false when they cannot be made.
    bool prepare();

    // Writes the sheet as sprites/<name>.png and lists it.
    void add_sprite(std::string_view name, const SpriteSheet& sheet, Origin origin = Origin::centre);
    // Writes 16-bit mono samples as sounds/<file_stem>.wav and lists it under name.
    void add_sound(std::string_view name, std::string_view file_stem, const std::vector<int16_t>& samples,
                   int sample_rate);
    // Writes a text file (curves.json) at the top of the output folder.
    void add_text_file(std::string_view file, const std::string& text);
    // Takes over the entries and failures of a writer that worked on the same folder (a thread's share).
    void adopt(AssetWriter&& other);
    // Writes manifest.json naming every sprite, sound and the curves file.
    void write_manifest(std::string_view curves_file);

    const std::string& out_dir() const { return m_out_dir; }
    const std::vector<SpriteEntry>& sprites() const { return m_sprites; }
    // True when every file was written.
    bool ok() const { return m_failures.empty(); }
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    std::string m_out_dir;
    std::vector<SpriteEntry> m_sprites;
    std::vector<SoundEntry> m_sounds;
    std::vector<std::string> m_failures;
};

// Draws a sheet of one frame of the given size and lists it.
void add_single_frame(AssetWriter& out, std::string_view name, int width, int height,
                      const std::function<void(cairo_t*)>& draw, Origin origin = Origin::centre);

// The same, blurred before it is listed (soft shadows and glows).
void add_blurred_frame(AssetWriter& out, std::string_view name, int width, int height, double radius,
                       const std::function<void(cairo_t*)>& draw);

} // namespace kl::art
