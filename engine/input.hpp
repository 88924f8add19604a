#pragma once
// One pointer (first touch or left mouse button) and the keyboard, as per-step events.
#include <set>
#include <vector>

#include "engine/backend.hpp"

namespace kl {

class Input {
public:
    // Takes the backend's frame: works out went-down, held and went-up for this step.
    void update(const InputFrame& frame);

    bool pointer_pressed() const { return m_pressed; }   // went down this step
    bool pointer_held() const { return m_held; }         // down now (also in the went-down step)
    bool pointer_released() const { return m_released; } // went up this step
    double pointer_x() const { return m_fit.from_room_x(m_x); }
    double pointer_y() const { return m_fit.from_room_y(m_y); }
    // The pointer as the instance that steps sees it: mapped back through the scale it is drawn at.
    void set_view_fit(const ViewFit& fit) { m_fit = fit; }

    bool key_pressed(int code) const;
    bool key_held(int code) const { return m_keys_held.count(code) > 0; }
    bool key_released(int code) const;
    bool any_key_pressed() const { return !m_keys_pressed.empty(); }

    // The pointer's double-click emulation; kept as a flag since the game only switches it off.
    void set_double_tap_emulation(bool on) { m_double_tap = on; }
    bool double_tap_emulation() const { return m_double_tap; }

private:
    bool m_pressed = false, m_held = false, m_released = false;
    double m_x = 0, m_y = 0;
    ViewFit m_fit;
    std::vector<int> m_keys_pressed, m_keys_released;
    std::set<int> m_keys_held;
    bool m_double_tap = true;
};

} // namespace kl
