// SPDX-License-Identifier: Apache-2.0
#include "scenes/scene_link.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace quorin::scenes {

void SceneLink::Open() {
    if (opening_) return;
    AudioSource* v = voice.get();
    if (!v || !v->clip) return load();
    opening_ = true;
    object().transform().set_local_scale({kChosenScale, kChosenScale, 1});
    if (Image* look = object().get<Image>()) look->set_color(kChosenTint);
    if (!v->is_playing()) v->play();  // a press may have started it already
    start_routine(SayThenOpen(), "say then open");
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
