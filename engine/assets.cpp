/*
 * Fills the sprite and sound tables from a JSON manifest and looks entries up by name or index. An
 * entry's index is its place in the vector, and the name maps only point to it, so entries must
 * not be reordered or removed once indices are in use.
 */
#include "engine/assets.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace kl {

std::string default_asset_dir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("KL_ASSET_DIR"); env && *env) return env;
    return KL_ASSET_DIR;
}

bool AssetTable::load(const std::string& dir, DebugLog& log) {
    m_dir = dir;
    std::ifstream in(dir + "/manifest.json");
    if (!in) {
        log.line("assets: no manifest in " + dir);
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.line("assets: manifest in " + dir + " is damaged");
        return false;
    }
    // A missing list reads as an empty one, so a manifest without sprites still loads.
    for (const auto& s : doc.value("sprites", nlohmann::json::array())) {
        if (!s.is_object()) continue;
        SpriteInfo info;
        info.name = s.value("name", "");
        info.file = dir + "/" + s.value("file", "");
        info.frames = s.value("frames", 1);
        info.columns = s.value("columns", 1);
        info.width = s.value("width", 0);
        info.height = s.value("height", 0);
        info.xorigin = s.value("xorigin", 0.0);
        info.yorigin = s.value("yorigin", 0.0);
        if (!info.name.empty()) add_sprite(std::move(info));
    }
    for (const auto& s : doc.value("sounds", nlohmann::json::array())) {
        if (!s.is_object()) continue;
        SoundInfo info{s.value("name", ""), dir + "/" + s.value("file", "")};
        if (info.name.empty()) continue;
        // Taken before the push, so it is the place the sound is about to get.
        m_sound_by_name[info.name] = static_cast<int>(m_sounds.size());
        m_sounds.push_back(std::move(info));
    }
    if (doc.contains("curves") && doc["curves"].is_string()) {
        m_curves_file = dir + "/" + doc["curves"].get<std::string>();
    }
    return true;
}

int AssetTable::add_sprite(SpriteInfo info) {
    const int index = static_cast<int>(m_sprites.size());
    // A repeated name now leads to the newer sprite, while the older one keeps its index. Must
    // precede the move, which empties info. Growing the vector can invalidate pointers obtained
    // from sprite().
    m_sprite_by_name[info.name] = index;
    m_sprites.push_back(std::move(info));
    return index;
}

int AssetTable::sprite_index(const std::string& name) const {
    auto it = m_sprite_by_name.find(name);
    return it == m_sprite_by_name.end() ? -1 : it->second;
}

int AssetTable::sound_index(const std::string& name) const {
    auto it = m_sound_by_name.find(name);
    return it == m_sound_by_name.end() ? -1 : it->second;
}

// An index out of range, such as the -1 for an unknown name, gives null.
const SoundInfo* AssetTable::sound(int index) const {
    return index >= 0 && index < static_cast<int>(m_sounds.size()) ? &m_sounds[index] : nullptr;
}

} // namespace kl
