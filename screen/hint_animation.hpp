#pragma once
// The hint animations over the table: ghost cards, face-up copies of the hinted cards that glide from
// their slots to the target and fade out, or the stock shine for a stock click. At most one is on screen:
// starting one removes the running one, and any press of the pointer removes it at once. They never touch
// the game's card lists.
#include <cstdint>
#include <vector>

#include "core/card.hpp"
#include "engine/instance.hpp"

namespace kl {

class Runtime;

inline constexpr int kHintAnimationDepth = -250;
inline constexpr int kHintGhostCurve = 10;
inline constexpr int kHintShineCurve = 28;
inline constexpr std::int64_t kHintGlideUs = 500000;
inline constexpr std::int64_t kHintFadeUs = 250000;
inline constexpr std::int64_t kHintShineUs = 2500000;

// Where a ghost stack starts and ends: x of the stack, y of its first card, the step between cards.
struct HintGhostPath {
    double initial_x = 0, final_x = 0;
    double initial_y = 0, final_y = 0;
    double initial_card_sep = 0, final_card_sep = 0;
};

class hint_animation_card : public Instance {
public:
    enum class Stage { moving, fading };

    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;

    // Makes the ghosts of the ids at their start places and sets their shadows.
    void setup(const std::vector<int>& card_ids, const HintGhostPath& path);

    Stage stage() const { return m_stage; }
    const CardList& card_list() const { return m_card_list; }
    int card_list_size() const { return static_cast<int>(m_card_list.size()); }
    const HintGhostPath& path() const { return m_path; }
    double cur_x() const { return m_cur_x; }
    double cur_y() const { return m_cur_y; }
    double cur_sep() const { return m_cur_sep; }
    double cur_alpha() const { return m_cur_alpha; }

private:
    void place_ghosts();
    void step_glide();
    void step_fade();

    Stage m_stage = Stage::moving;
    CardList m_card_list;
    HintGhostPath m_path;
    double m_cur_x = 0, m_cur_y = 0, m_cur_sep = 0;
    double m_cur_alpha = 1;
    std::int64_t m_anim_time_movement = 0;
    std::int64_t m_anim_time_alpha = 0;
};

class hint_animation_deck : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // The theme re-skin: the shine of the current card back.
    void choose_shine_sprite();
    int hint_shine_sprite() const { return m_hint_shine_sprite; }
    double alpha() const { return m_alpha; }

private:
    int m_hint_shine_sprite = -1;
    double m_alpha = 0;
    std::int64_t m_anim_time = 0;
};

// Removes every hint animation; a ghost-card hint takes its ghosts with it.
void terminate_hint_animation(Runtime& rt);
// A ghost for each id, in order, gliding along the path. The ids are copied.
void play_hint_animation_card(Runtime& rt, const std::vector<int>& card_ids, const HintGhostPath& path);
// The stock shine at the stock's place.
void play_hint_animation_deck(Runtime& rt);
// The no-hints toast. Nothing starts it.
void play_hint_animation_error(Runtime& rt);
// Gives a running stock shine the current card back's shine.
void reskin_hint_animation_deck(Runtime& rt);

} // namespace kl
