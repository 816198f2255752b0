// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/pointer_router.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scene_walk.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/on_screen_keyboard.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace quorin {

namespace {
using Kind = EventTrigger::Kind;

// Finds the components that should receive a pointer event by climbing from the hit object, and
// carries one press from start to release. down() records the press and the slider and scroll view
// it may move, move() updates the hover and turns the press into a drag past a threshold, and up()
// ends it with a click or an end drag. The targets are held in Refs between and during these
// calls, because event handlers run in the middle of them and may destroy objects.
bool handles_drag(const EventTrigger& t) { return !t.begin_drag.empty() || !t.drag.empty() || !t.end_drag.empty(); }

// Climbs past enabled triggers without drag handlers, so a child that listens only for clicks does
// not swallow a drag meant for its parent.
EventTrigger* drag_receiver(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (auto* t = o->get<EventTrigger>(); t && t->enabled() && handles_drag(*t)) return t;
    return nullptr;
}

void deliver(EventTrigger* t, Kind kind) {
    if (t) t->deliver(kind);
}
}  // namespace

Vec2 PointerRouter::world(Vec2 screen) const {
    Vec3 w = Camera::screen_to_world(engine_.screen(), {screen.x, screen.y, 0});
    return {w.x, w.y};
}

SceneObject* PointerRouter::hit(Vec2 screen) const {
    Scene* scene = engine_.scene();
    return scene ? hit_test(*scene, world(screen)) : nullptr;
}

// Exit and enter go out only when the receiving trigger changes: moving between two children of
// one trigger updates hover_ and sends neither.
void PointerRouter::set_hover(SceneObject* obj) {
    SceneObject* old = hover_.get();
    if (old == obj) return;
    EventTrigger* before = old ? receiver<EventTrigger>(old) : nullptr;
    EventTrigger* after = obj ? receiver<EventTrigger>(obj) : nullptr;
    hover_ = obj;
    if (before == after) return;
    // The exit handler may destroy the object being entered; the Ref then gives null and deliver()
    // skips it.
    Ref<EventTrigger> keep(after);
    deliver(before, Kind::exit);
    deliver(keep.get(), Kind::enter);
}

void PointerRouter::drag_slider(Vec2 screen) {
    Slider* s = slider_.get();
    if (!s || !s->interactable) return;
    // Slider rectangles are unaffected by scrolling in practice; use the plain rectangle.
    WorldRect r = world_rect(s->object());
    float width = r.max.x - r.min.x;
    // A rectangle without width has no position to map and would divide by zero.
    if (width <= 0) return;
    s->set_normalized_value(std::clamp((world(screen).x - r.min.x) / width, 0.0f, 1.0f));
}

void PointerRouter::down(Vec2 screen, bool touch) {
    PointerState& ps = engine_.pointer();
    ps.touch_count = 1;
    ps.touch_position = screen;
    ps.mouse_position = screen;
    SceneObject* target = hit(screen);
    Ref<SceneObject> target_ref(target);
    // A finger has no hover before it lands, so its enter comes here; a mouse needs this only when
    // nothing is hovered yet.
    if (touch || !hover_.alive()) set_hover(target);
    down_ = true;
    dragging_ = false;
    start_ = last_ = screen;
    press_ = target_ref.get();
    drag_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    target = target_ref.get();
    press_focus(engine_, target);
    // Read again because changing the focus ends another field's edit, which can run handlers that
    // destroy the target.
    target = target_ref.get();
    if (!target) return;
    if (Button* b = receiver<Button>(target); b && b->can_click()) b->set_pressed(true);
    deliver(receiver<EventTrigger>(target), Kind::down);
    if (!target_ref) return;
    if (Slider* s = receiver<Slider>(target); s && s->interactable && s->active_and_enabled()) {
        slider_ = s;
        s->held = true;
        drag_slider(screen);
    }
    if (!target_ref) return;
    scroll_ = receiver<ScrollView>(target);
}

void PointerRouter::move(Vec2 screen, bool touch) {
    PointerState& ps = engine_.pointer();
    ps.mouse_position = screen;
    if (!down_) {
        if (!touch) set_hover(hit(screen));
        return;
    }
    ps.touch_position = screen;
    if (!touch) set_hover(hit(screen));
    Vec2 delta = screen - last_;
    last_ = screen;
    if (!dragging_) {
        // 10 pixels on a screen 1080 high, scaled with the height but at least 3: a screen 540
        // high gives 5.
        float threshold = std::max(3.0f, 10.0f * static_cast<float>(engine_.screen().height) / 1080.0f);
        if (std::hypot(screen.x - start_.x, screen.y - start_.y) < threshold) return;
        dragging_ = true;
        // The first step counts from the press, so the distance covered below the threshold still
        // scrolls the content.
        delta = screen - start_;
        if (SceneObject* p = press_.get()) {
            drag_ = drag_receiver(p);
            if (Button* b = receiver<Button>(p)) b->set_pressed(false);  // a drag is no tap
        }
        deliver(drag_.get(), Kind::begin_drag);
    }
    // A live drag trigger takes the whole movement; the slider comes next and the scroll view
    // last.
    if (EventTrigger* t = drag_.get()) {
        t->deliver(Kind::drag);
        return;
    }
    if (slider_) {
        drag_slider(screen);
        return;
    }
    if (ScrollView* view = scroll_.get()) {
        const SceneObject* content = view->content.get();
        if (!content) return;
        WorldRect v = world_rect(view->object()), c = world_rect(*content);
        float per_world = static_cast<float>(engine_.screen().height) / Camera::view_height;
        // The range is how far the content exceeds the view. Content 30 wide in a view 10 wide has
        // a range of 20, so dragging 5 world units to the left adds 0.25 to the position.
        float range_x = (c.max.x - c.min.x) - (v.max.x - v.min.x);
        float range_y = (c.max.y - c.min.y) - (v.max.y - v.min.y);
        if (view->horizontal && range_x > 0)
            view->set_horizontal_normalized_position(std::clamp(
                view->horizontal_normalized_position() - delta.x / per_world / range_x, 0.0f, 1.0f));
        if (view->vertical && range_y > 0)
            view->set_vertical_normalized_position(std::clamp(
                view->vertical_normalized_position() - delta.y / per_world / range_y, 0.0f, 1.0f));
    }
}

void PointerRouter::up(Vec2 screen, bool touch) {
    if (!down_) return;
    PointerState& ps = engine_.pointer();
    ps.touch_position = screen;
    ps.mouse_position = screen;
    bool was_drag = dragging_;
    // Cleared before the handlers run, so they see the press as over; was_drag keeps the answer
    // for the rest of this method.
    down_ = dragging_ = false;
    if (Slider* s = slider_.get()) s->held = false;
    SceneObject* pressed = press_.get();
    Button* button = pressed ? receiver<Button>(pressed) : nullptr;
    EventTrigger* trigger = pressed ? receiver<EventTrigger>(pressed) : nullptr;
    Ref<Button> button_ref(button);
    Ref<EventTrigger> trigger_ref(trigger);
    if (button) button->set_pressed(false);
    deliver(trigger, Kind::up);
    // A click needs the release to resolve to the same receiver as the press, not the same object,
    // so pressing a button's text and releasing on its background still clicks. The hit is taken
    // after the up handlers, which may have changed the scene.
    if (!was_drag) {
        SceneObject* now = hit(screen);
        Button* b_now = now ? receiver<Button>(now) : nullptr;
        EventTrigger* t_now = now ? receiver<EventTrigger>(now) : nullptr;
        if (button_ref && b_now == button_ref.get()) button_ref->click();
        if (trigger_ref && t_now == trigger_ref.get()) trigger_ref->deliver(Kind::click);
    }
    if (was_drag) deliver(drag_.get(), Kind::end_drag);  // after the release, as UI toolkits do
    press_ = nullptr;
    drag_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    ps.touch_count = 0;
    // A lifted finger hovers nothing, while the mouse is still there and may be over something new
    // after the handlers.
    if (touch) set_hover(nullptr);
    else set_hover(hit(screen));
}

// During a press the hover is kept, and up() settles it.
void PointerRouter::leave() {
    if (!down_) set_hover(nullptr);
}

void PointerRouter::text(const std::string& utf8) {
    hardware_key(engine_);
    input_focus(engine_).type(utf8);
}

void PointerRouter::backspace() {
    hardware_key(engine_);
    input_focus(engine_).backspace();
}

void PointerRouter::end_edit() { input_focus(engine_).end_edit(); }

void PointerRouter::escape() {
    // The edit ends before the scene change is requested; in scene 0 this is all that happens.
    input_focus(engine_).end_edit();
    if (engine_.active_scene_index() > 0) engine_.load_scene(0);
}

}  // namespace quorin
