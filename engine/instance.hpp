#pragma once
// Base of every object type. The engine calls the events; a child type that overrides an event calls its
// parent's explicitly (Base::on_step()), so it can run code before and after it.
#include <string>

#include "engine/handle.hpp"
#include "engine/types.hpp"

namespace kl {

class Engine;
class Runtime;
struct AsyncEvent;

class Instance {
public:
    virtual ~Instance() = default;

    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_draw() { draw_self(); }
    virtual void on_destroy() {}
    virtual void on_async(const AsyncEvent&) {}

    // Draws the instance's sprite with its own fields.
    void draw_self();

    InstanceId id() const { return m_id; }
    template <class T>
    Handle<T> handle() const { return Handle<T>{m_id}; }
    bool alive() const { return m_alive; }
    Engine& engine() const { return *m_engine; }
    Runtime& rt() const;

    // Built-in fields.
    double x = 0, y = 0;
    int depth = 0;
    int sprite_index = -1;
    double image_index = 0;
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0; // degrees, counter-clockwise
    double image_alpha = 1;
    Colour image_blend = c_white;
    bool visible = true;
    bool persistent = false;
    // Steps before every instance without it (window slides: a window and its controls then stand where
    // the slide put them in the same step, whichever was made first).
    bool step_first = false;
    // Drawn shrunk (view_scale below 1) about its own position, the pointer mapped back for its step, so a
    // window shrunk to fit a small room keeps its own sizes. A part of such an instance (a window's control)
    // names it as its view_owner and is drawn and touched at the owner's scale about the owner's position.
    double view_scale = 1;
    Handle<Instance> view_owner;

private:
    friend class Engine;
    Engine* m_engine = nullptr;
    InstanceId m_id = kNoInstance;
    bool m_alive = true;
};

} // namespace kl
