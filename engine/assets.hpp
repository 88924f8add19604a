#pragma once
// The table of generated assets, read from the build's manifest.json: sprites by index and by name,
// sounds by index and by name.
#include <string>
#include <unordered_map>
#include <vector>

namespace kl {

class DebugLog;

struct SpriteInfo {
    std::string name;
    std::string file; // absolute path of the sheet
    int frames = 1;
    int columns = 1;
    int width = 0, height = 0;
    double xorigin = 0, yorigin = 0;
};

struct SoundInfo {
    std::string name;
    std::string file;
};

class AssetTable {
public:
    // Reads <dir>/manifest.json. A missing or damaged manifest leaves the table empty and logs it.
    bool load(const std::string& dir, DebugLog& log);

    int sprite_index(const std::string& name) const; // -1 when absent
    bool sprite_exists(int index) const { return index >= 0 && index < static_cast<int>(m_sprites.size()); }
    const SpriteInfo* sprite(int index) const { return sprite_exists(index) ? &m_sprites[index] : nullptr; }
    const std::vector<SpriteInfo>& sprites() const { return m_sprites; }
    int add_sprite(SpriteInfo info); // for tests and run-time sheets

    int sound_index(const std::string& name) const; // -1 when absent
    const SoundInfo* sound(int index) const;
    const std::vector<SoundInfo>& sounds() const { return m_sounds; }

    const std::string& dir() const { return m_dir; }
    const std::string& curves_file() const { return m_curves_file; }

private:
    std::string m_dir;
    std::string m_curves_file;
    std::vector<SpriteInfo> m_sprites;
    std::vector<SoundInfo> m_sounds;
    std::unordered_map<std::string, int> m_sprite_by_name;
    std::unordered_map<std::string, int> m_sound_by_name;
};

// The folder of the generated assets: $KL_ASSET_DIR when set, else the build's folder.
std::string default_asset_dir();

} // namespace kl
