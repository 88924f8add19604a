#pragma once
// What the desktop's stand-in services show over the game: the rewarded video, which plays for a few
// seconds and can be closed early, and the plain view of the leaderboards or achievements kept by the
// stand-in game service. Like a phone's own advert or service screen, a view owns the touch screen while
// it is open: the game's instances see no pointer and no key until it closes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/instance.hpp"

namespace kl {

class Runtime;

// Drawn over everything, and outlives room changes like the platform's own screens.
class standin_overlay : public Instance {
public:
    static constexpr int kDepth = -100000;

    void on_create() override;
    void on_step() override;
    void on_async(const AsyncEvent& event) override;

protected:
    // The touch of this step as the view saw it before the game's instances were given none.
    bool touch_pressed = false, touch_released = false, touch_held = false, back_pressed = false;
    double touch_x = 0, touch_y = 0;
    // Called once per step after the touch was taken.
    virtual void step_view() = 0;

private:
    void ask_for_touch();
    bool m_held_before = false;
};

enum class VideoStage { playing, rewarded, closed };

class standin_rewarded_video : public standin_overlay {
public:
    static constexpr std::int64_t kLengthUs = 5000000;

    void on_draw() override;

    VideoStage stage = VideoStage::playing;
    std::int64_t time = 0;
    // What the video answers (the advert's own answers, posted like the SDK's).
    std::function<void(std::string_view type)> answer;

    // Where the close cross is, in room pixels.
    double close_x() const;
    double close_y() const;
    static constexpr double kCloseRadius = 60;

protected:
    void step_view() override;

private:
    void tell(std::string_view type);
    void close();
    bool m_opened = false;
};

class standin_service_view : public standin_overlay {
public:
    void on_draw() override;

    std::string title;
    std::vector<std::pair<std::string, std::string>> rows; // name, value

protected:
    void step_view() override;
};

// Opens a plain view of the rows (replacing one that is open).
void open_standin_service_view(Runtime& rt, std::string title, std::vector<std::pair<std::string, std::string>> rows);
bool is_standin_view_open(Runtime& rt);

} // namespace kl
