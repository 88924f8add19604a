/*
 * Turns each frame's pointer and key state into per-step events; update must run once per step,
 * because it compares the frame with the m_held its previous call left.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace kl {

void Input::update(const InputFrame& frame) {
    const bool was_down = m_held;
    m_held = frame.pointer_down;
    m_pressed = m_held && !was_down;
    m_released = !m_held && was_down;
    m_x = frame.pointer_x;
    m_y = frame.pointer_y;
    m_keys_pressed = frame.keys_pressed;
    m_keys_released = frame.keys_released;
    for (int k : m_keys_pressed) m_keys_held.insert(k);
    // Releases are applied last, so a key in both lists ends up not held.
    for (int k : m_keys_released) m_keys_held.erase(k);
}

bool Input::key_pressed(int code) const {
    return std::find(m_keys_pressed.begin(), m_keys_pressed.end(), code) != m_keys_pressed.end();
}

bool Input::key_released(int code) const {
    return std::find(m_keys_released.begin(), m_keys_released.end(), code) != m_keys_released.end();
}

} // namespace kl
