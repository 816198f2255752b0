// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/engine.h"
#include "platform/core/tracked.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/input_focus.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace quorin {

// Turns one pointer (the mouse, or the first finger) and the keyboard into the scene's events:
// enter, exit, down, up, click, begin drag, drag and end drag on the object under the pointer;
// button pressed looks; slider and scroll view dragging; input field focus and typing (keys
// typed here are hardware keys: the on-screen keyboard hides). Call it
// from the engine's input step (Engine::post_input). Positions are the engine's screen pixels.
// A finger is hovering only while it touches: down brings enter, lifting it brings exit.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    void down(Vec2 screen, bool touch);
    void move(Vec2 screen, bool touch);
    void up(Vec2 screen, bool touch);
    // The mouse left the window: the hovered object gets its exit.
    void leave();

    // Keyboard, for the focused input field.
    void text(const std::string& utf8);
    void backspace();
    void end_edit();  // Enter, Tab
    // Esc: an exercise scene goes back to the menu (build index 0).
    void escape();

    InputField* focused() const { return input_focus(engine_).field(); }
    bool pressed() const { return down_; }
    bool dragging() const { return dragging_; }

private:
    SceneObject* hit(Vec2 screen) const;
    Vec2 world(Vec2 screen) const;
    void set_hover(SceneObject* obj);
    void drag_slider(Vec2 screen);

    Engine& engine_;
    Ref<SceneObject> hover_;
    Ref<SceneObject> press_;       // the object hit when the pointer went down
    Ref<EventTrigger> drag_;       // receives begin drag, drag, end drag
    Ref<Slider> slider_;
    Ref<ScrollView> scroll_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 start_, last_;
};

}  // namespace quorin
