// SPDX-License-Identifier: Apache-2.0
#include "media/jpg_replay_cam.h"

#include "media/media_services.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace quorin::media {

// Takes screenshots for two purposes: on_start just has the file written, while StartRecording
// also shares it. Both go through take, which gets its path from data_file and finishes in a
// callback once the screen reports the result.
void JPGReplayCam::describe(Members& m) {
    m.operation("StartRecording", [this] { StartRecording(); });
    m.operation("StopRecording", [this] { StopRecording(); });
    m.field("screenname", &screenname);
}

void JPGReplayCam::on_start() { take(false); }

void JPGReplayCam::StartRecording() { take(true); }

void JPGReplayCam::take(bool share) {
    const std::string path = data_file(engine(), screenname);
    if (path.empty()) return;
    Engine* e = &engine();
    Ref<JPGReplayCam> self(this);
    // The file is shared only once written, and under the name it was written as.
    engine().services().get<Screen>().capture_screenshot(
        path, [e, self, share](bool ok, const std::filesystem::path& file) {
            // The component may be gone by the time this runs; then nothing is offered. Logging
            // and sharing use the engine pointer, not the component.
            if (!share || !self.alive()) return;
            if (!ok) return e->log().write("JPGReplayCam: the screenshot " + file.string() + " was not written");
            share_file(*e, file.string());
        });
}

}  // namespace quorin::media
