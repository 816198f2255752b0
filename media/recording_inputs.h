// SPDX-License-Identifier: Apache-2.0
#pragma once
// The inputs of a screen recording: the drawn frames (`cameraInput`) and the audio
// (`audioInput`) from the microphone or from the app's mixed output. Each stamps what it commits
// with the recording's one clock; disposing an input (destroying it) stops it at once.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/audio_listener_tap.h"
#include "platform/media/media_backend.h"

namespace quorin {
class AudioSystem;
class Microphone;
class Screen;
}  // namespace quorin

namespace quorin::media {

// The recording's clock: nanoseconds since the recording started.
class RecordingClock {
public:
    explicit RecordingClock(std::function<std::int64_t()> source) : source_(std::move(source)), start_(source_()) {}
    std::int64_t now_ns() const { return source_() - start_; }

private:
    std::function<std::int64_t()> source_;
    std::int64_t start_;
};

// Audio arrives in bursts (a device block, a frame's worth); consecutive buffers get
// consecutive stamps, so small jitter adds no silence, while a real gap (the device stalled)
// keeps its place in time.
class SampleStamper {
public:
    std::int64_t stamp(std::size_t frames, int rate, std::int64_t now_ns);

private:
    std::int64_t next_ = -1;
};

// Every frame the window draws goes to the recorder (there is one frame tap per screen).
class CameraInput {
public:
    CameraInput(Screen& screen, RecordingSink& recorder, const RecordingClock& clock);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

private:
    Screen& screen_;
};

// The microphone's buffers (mono), spread over the recording's channels.
class MicrophoneInput {
public:
    MicrophoneInput(Microphone& mic, RecordingSink& recorder, const RecordingClock& clock, int channels);
    ~MicrophoneInput();
    MicrophoneInput(const MicrophoneInput&) = delete;
    MicrophoneInput& operator=(const MicrophoneInput&) = delete;

private:
    Microphone& mic_;
    int listener_ = 0;
    SampleStamper stamper_;
    std::vector<float> spread_;
};

// What the app plays (the listener), taken from the mixer on the audio thread and committed on
// the main loop by pump().
class ListenerInput : private AudioListenerTap {
public:
    ListenerInput(AudioSystem& audio, RecordingSink& recorder, const RecordingClock& clock, int channels);
    ~ListenerInput() override;
    ListenerInput(const ListenerInput&) = delete;
    ListenerInput& operator=(const ListenerInput&) = delete;

    void pump();

private:
    void on_mixed(const float* samples, std::size_t frames, int channels, int rate) override;

    AudioSystem& audio_;
    RecordingSink& recorder_;
    const RecordingClock& clock_;
    int channels_;
    int rate_ = 0;
    std::mutex mutex_;
    std::vector<float> pending_;  // audio thread -> main loop
    std::vector<float> taken_;
    SampleStamper stamper_;
};

}  // namespace quorin::media
