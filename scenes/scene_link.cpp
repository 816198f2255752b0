// SPDX-License-Identifier: Apache-2.0
#include "scenes/scene_link.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace quorin::scenes {

// Opens a scene by name, either at once or after its name has been spoken. Without a voice or
// clip, Open goes straight to load; otherwise it sets opening_, draws the ring and starts
// SayThenOpen, which waits and then calls load. While opening_ is set further taps return early,
// and load clears it only when the scene is not found, so that the entry can be tapped again.
void SceneLink::Open() {
    if (opening_) return;
    AudioSource* v = voice.get();
    if (!v || !v->clip) return load();
    opening_ = true;
    show_chosen();
    if (!v->is_playing()) v->play();  // a press may have started it already
    start_routine(SayThenOpen(), "say then open");
}

void SceneLink::show_chosen() {
    const Vec2 size = object().transform().size();
    const float t = kChosenRing;
    // The top and bottom bars are longer by 2 * t to fill the corners: round an entry of 300 by
    // 200 they are 318 by 9, centred 104.5 above and below.
    const struct {
        Vec2 at, size;
    } sides[] = {{{0, (size.y + t) / 2}, {size.x + 2 * t, t}},
                 {{0, -(size.y + t) / 2}, {size.x + 2 * t, t}},
                 {{-(size.x + t) / 2, 0}, {t, size.y}},
                 {{(size.x + t) / 2, 0}, {t, size.y}}};
    for (const auto& side : sides) {
        SceneObject& bar = object().add_child("Chosen");
        bar.transform().place(side.at, side.size);
        Image& fill = bar.add<Image>();
        fill.set_color(kChosenColour);
        fill.raycast_target = false;
    }
}

Routine SceneLink::SayThenOpen() {
    const double until = engine().clock().time() + kLongestName;
    Engine* e = &engine();
    Ref<AudioSource> v = voice;
    // Made outside the co_await expression: its captures live in the routine's frame.
    auto said = [e, v, until] { return !v || !v->is_playing() || e->clock().time() >= until; };
    co_await wait_until(said);
    load();
}

void SceneLink::load() {
    int index = engine().scene_index(target);
    if (index < 0) {
        engine().log().write("menu: no scene named " + target);
        opening_ = false;
        return;
    }
    engine().load_scene(index);
}

}  // namespace quorin::scenes
