// SPDX-License-Identifier: Apache-2.0
#pragma once
// The five screen recorders. What each records:
//   Record      the screen at 1280 x 720 with the first microphone's own buffers; shares the file
//   ReplayCam   1920 x 1080 with a voice clip of "secondsInt" seconds; front-camera preview
//   ReplayCam1  1920 x 1080 with everything the app plays
//   ReplayCam2  only what the app plays, as an MP4 of AAC audio
//   ReplayCam3  1920 x 1080 with a voice clip of 120 s; shares the file
#include "media/screen_recorder.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace quorin::media {

class Record : public ScreenRecorder {
public:
    QUORIN_COMPONENT(Record)
    Record();
};

class ReplayCam : public ScreenRecorder {
public:
    QUORIN_COMPONENT(ReplayCam)
    ReplayCam();

    Ref<Text> text2;          // camera messages
    Ref<RawImage> rawImage;   // the front camera's preview
    Ref<RawImage> aspectFitter;  // keeps the preview's shape (the surface's own preserve_aspect)

    void on_start() override;
    void on_destroy() override;

    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

protected:
    int voice_seconds() override;

private:
    Routine Preview();
};

class ReplayCam1 : public ScreenRecorder {
public:
    QUORIN_COMPONENT(ReplayCam1)
    ReplayCam1();
    AudioSystem* audioListener = nullptr;  // the app's output; the engine's mixer when unset

protected:
    AudioSystem* listener() override { return audioListener; }
};

class ReplayCam2 : public ScreenRecorder {
public:
    QUORIN_COMPONENT(ReplayCam2)
    ReplayCam2();
    AudioSystem* audioListener = nullptr;

protected:
    AudioSystem* listener() override { return audioListener; }
};

class ReplayCam3 : public ScreenRecorder {
public:
    QUORIN_COMPONENT(ReplayCam3)
    ReplayCam3();

protected:
    int voice_seconds() override { return 120; }
};

}  // namespace quorin::media
