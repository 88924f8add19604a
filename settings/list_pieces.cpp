/*
 * Frees kept pictures: drop_unused removes pieces not drawn since its last call and clears the
 * marks of the others for the next frame, while free_all empties the map.
 */
#include "settings/list_pieces.hpp"

namespace kl {

void ListPieces::drop_unused(Graphics& g) {
    for (auto it = m_pieces.begin(); it != m_pieces.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        if (g.surface_exists(it->second.surface)) g.surface_free(it->second.surface);
        it = m_pieces.erase(it);
    }
}

void ListPieces::free_all(Graphics& g) {
    for (auto& [id, p] : m_pieces)
        if (g.surface_exists(p.surface)) g.surface_free(p.surface);
    m_pieces.clear();
}

} // namespace kl
