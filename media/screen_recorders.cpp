// SPDX-License-Identifier: Apache-2.0
#include "media/screen_recorders.h"

#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/device/permissions.h"
#include "platform/media/camera_list.h"

namespace quorin::media {

using Audio = RecorderVariant::Audio;
using Share = RecorderVariant::Share;

// Sets up five recorders by passing ScreenRecorder a RecorderVariant; options not named here keep
// the struct's defaults, such as 1920 x 1080, listener audio and set_variables on. Recording
// itself runs in the base class. ReplayCam adds a voice length read from its state machine and a
// routine that asks for the camera permission and lists the cameras.
Record::Record()
    : ScreenRecorder({.name = "Record", .audio = Audio::MicrophoneDevice, .switch_screen = true,
                      .share = Share::AfterSaving, .set_variables = false}) {}

ReplayCam::ReplayCam() : ScreenRecorder({.name = "ReplayCam", .audio = Audio::MicrophoneClip, .log_saved = true}) {}

ReplayCam1::ReplayCam1() : ScreenRecorder({.name = "ReplayCam1", .audio = Audio::Listener}) {}

// Sound only, written as a real MP4 (AAC) under the saved file's name.
ReplayCam2::ReplayCam2()
    : ScreenRecorder({.name = "ReplayCam2", .video = false, .audio = Audio::Listener, .audio_only_mp4 = true}) {}

ReplayCam3::ReplayCam3()
    : ScreenRecorder({.name = "ReplayCam3", .audio = Audio::MicrophoneClip, .stop_microphone = true,
                      .share = Share::BeforeVariables}) {}

// Asked at each start of a recording, so a changed "secondsInt" counts from the next one. Without
// a machine the length is 0.
int ReplayCam::voice_seconds() {
    return fsm.get() ? fsm->variables().get_int("secondsInt", 0) : 0;
}

void ReplayCam::on_start() {
    ScreenRecorder::on_start();
    start_routine(Preview(), "Preview");
}

void ReplayCam::on_destroy() {
    // The base goes first, so a running recording removes its microphone listener before the
    // device is ended.
    ScreenRecorder::on_destroy();
    microphone(engine()).end("");
}

Routine ReplayCam::Preview() {
    Permissions& permissions = engine().services().get<Permissions>();
    permissions.request(kCameraPermission);
    // There is no time limit: until the permission is granted, the routine stays here and no
    // camera is listed.
    co_await wait_until([&permissions] { return permissions.has(kCameraPermission); });
    co_await wait_seconds(1);
    std::vector<CameraInfo> cameras = CameraList::list();
    if (cameras.empty()) {
        engine().log().write("No camera detected");
        if (Text* t = text2.get()) t->set_text("No camera detected");
        object().set_active(false);
        co_return;
    }
    // Points into the local vector, which lives as long as the routine.
    const CameraInfo* front = nullptr;
    for (const CameraInfo& c : cameras) {
        engine().log().write(c.name);
        if (Text* t = text2.get()) t->set_text(c.name);
        if (c.front_facing) front = &c;  // with several, the last one wins
    }
    // Pictures from the camera are not captured on this platform: the preview stays empty.
    if (front) engine().log().write("no live picture from " + front->name + " (" + front->device + ")");
}

}  // namespace quorin::media
