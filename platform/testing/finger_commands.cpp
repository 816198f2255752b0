// SPDX-License-Identifier: Apache-2.0
// The driver commands that act as a finger on the screen: touch and slide go through the same
// hit-testing and pointer routing as the window, so what covers an object blocks them.
#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/testing/driver.h"
#include "platform/testing/screen_rect.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/slider.h"

namespace quorin {

namespace {

using nlohmann::json;
using Args = Driver::Args;

// Registers touch and slide, which press a point on the screen rather than a named object. Points
// start as canvas units or a place on a slider's rectangle, become screen pixels, and reach the
// PointerRouter through Driver::finger, which runs one frame a call. The router is kept in the
// Driver, so a touch down in one command can be followed by move and up in later ones.
Vec2 canvas_to_screen(const Engine& engine, float x, float y) {
    Vec3 s = Camera::world_to_screen(engine.screen(), {x * kWorldPerCanvas, y * kWorldPerCanvas, 0});
    return {s.x, s.y};
}

json hit_name(Engine& engine, Vec2 screen) {
    Scene* scene = engine.scene();
    Vec3 w = Camera::screen_to_world(engine.screen(), {screen.x, screen.y, 0});
    SceneObject* o = scene ? hit_test(*scene, {w.x, w.y}) : nullptr;
    return o ? json(o->name()) : json(nullptr);
}

}  // namespace

// The queued step runs inside frame(1), before this returns. That is why callers may pass lambdas
// that capture their locals by reference.
void Driver::finger(const std::function<void(PointerRouter&)>& act) {
    if (!finger_) finger_ = std::make_unique<PointerRouter>(engine());
    engine().post_input([this, act] { act(*finger_); });
    harness_.frame(1);
}

void Driver::add_finger_commands() {
    add("touch", 2, 3, [](Driver& d, const Args& a) {
        std::string phase = a.size() == 3 ? a[0] : "tap";
        if (a.size() == 3 && phase != "down" && phase != "move" && phase != "up")
            throw DriverError("touch phase must be down, move or up");
        const std::size_t at = a.size() == 3 ? 1 : 0;
        Vec2 p = canvas_to_screen(d.engine(), static_cast<float>(to_number(a[at], "x")),
                                  static_cast<float>(to_number(a[at + 1], "y")));
        // Looked up before the press, since handlers run by it may move, hide or destroy what was
        // there.
        json hit = hit_name(d.engine(), p);
        d.finger([&](PointerRouter& r) {
            // A tap does down and up in the same input step; down alone leaves the finger pressed
            // for later commands.
            if (phase == "tap" || phase == "down") r.down(p, true);
            if (phase == "move") r.move(p, true);
            if (phase == "tap" || phase == "up") r.up(p, true);
        });
        return json{{"object", hit}};
    });
    add("slide", 2, 2, [](Driver& d, const Args& a) {
        SceneObject& o = d.object(a[0]);
        Slider* s = o.get<Slider>();
        if (!s) throw DriverError("\"" + a[0] + "\" has no slider");
        const float value = static_cast<float>(to_number(a[1], "value"));
        const ScreenRect r = screen_rect(d.engine(), o).value_or(ScreenRect{});
        if (r.w <= 0 || r.h <= 0) throw DriverError("\"" + a[0] + "\" is not on the screen");
        const float range = s->max_value - s->min_value;
        // For limits 10 and 20, the value 15 gives (15 - 10) / 10 = 0.5 and 25 is clamped to 1. An
        // empty range gives 0 and avoids dividing by zero.
        const float target = range > 0 ? std::clamp((value - s->min_value) / range, 0.0f, 1.0f) : 0.0f;
        // Screen pixels with the origin at the bottom left, as the pointer router takes them.
        const float y = static_cast<float>(d.engine().screen().height) - (r.y + r.h / 2);
        auto at = [&](float t) { return Vec2{r.x + t * r.w, y}; };
        // A handler may destroy the slider during the frames below; the Ref then tests false and
        // the value is answered as null.
        Ref<Slider> slider(s);
        const float from = s->normalized_value();
        json hit = hit_name(d.engine(), at(from));
        d.finger([&](PointerRouter& f) { f.down(at(from), true); });
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i)
            d.finger([&](PointerRouter& f) { f.move(at(from + (target - from) * i / kSteps), true); });
        d.finger([&](PointerRouter& f) { f.up(at(target), true); });
        return json{{"object", hit}, {"value", slider ? json(slider->value()) : json(nullptr)}};
    });
}

}  // namespace quorin
