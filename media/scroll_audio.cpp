// SPDX-License-Identifier: Apache-2.0
#include "media/scroll_audio.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin::media {

// Compares the engine's selected object with its own on each frame and logs when that changes;
// both handlers can also be called by name.
void scroll_audio::describe(Members& m) {
    m.operation("OnSelect", [this] { OnSelect(); });
    m.operation("ExitSelect", [this] { ExitSelect(); });
}

void scroll_audio::OnSelect() {
    engine().log().write(object().name() + " was selected");
    engine().log().write("44");
}

void scroll_audio::ExitSelect() { engine().log().write("0"); }

void scroll_audio::on_frame() {
    // The selection moves when another interface object is tapped.
    const bool now = engine().selected() == &object();
    // Without this return the handlers would log on every frame instead of once per change.
    if (now == selected_) return;
    selected_ = now;
    if (now) OnSelect();
    else ExitSelect();
}

}  // namespace quorin::media
