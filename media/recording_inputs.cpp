// SPDX-License-Identifier: Apache-2.0
#include "media/recording_inputs.h"

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/core/screen.h"

namespace quorin::media {

namespace {
// Feeds a RecordingSink from three sources: the screen's frame tap, a microphone listener and a
// tap on the audio mixer. Constructors register the callbacks and destructors take them back; the
// callbacks keep bare pointers or references to the sink and clock, so both must outlive the
// input. Frames are stamped straight from the clock, audio through a SampleStamper. Mixer audio
// waits in a locked queue until pump() commits it.
constexpr std::int64_t kGapNs = 100'000'000;  // later than this is a real gap, not jitter
constexpr std::size_t kPendingLimit = 48000 * 2 * 10;  // a stalled main loop drops, not grows
}  // namespace

// At 48000 Hz, 480 frames last 10 ms. Arriving at 50 ms, a first buffer is stamped 40 ms and next_
// becomes 50 ms. One arriving at 63 ms began at 53 ms, only 3 ms off, so it gets 50 ms; one
// arriving at 260 ms is past the gap limit and gets 250 ms.
std::int64_t SampleStamper::stamp(std::size_t frames, int rate, std::int64_t now_ns) {
    const std::int64_t duration = rate > 0 ? static_cast<std::int64_t>(frames) * 1'000'000'000 / rate : 0;
    const std::int64_t arrived = std::max<std::int64_t>(0, now_ns - duration);  // the first sample's time
    std::int64_t at = next_ < 0 || std::llabs(arrived - next_) > kGapNs ? arrived : next_;
    next_ = at + duration;
    return at;
}

CameraInput::CameraInput(Screen& screen, RecordingSink& recorder, const RecordingClock& clock) : screen_(screen) {
    RecordingSink* rec = &recorder;
    const RecordingClock* c = &clock;
    screen_.set_frame_tap([rec, c](const std::uint8_t* rgba, int width, int height, int pitch) {
        rec->commit_frame(rgba, width, height, pitch, c->now_ns());
    });
}

CameraInput::~CameraInput() { screen_.set_frame_tap({}); }

MicrophoneInput::MicrophoneInput(Microphone& mic, RecordingSink& recorder, const RecordingClock& clock, int channels)
    : mic_(mic) {
    RecordingSink* rec = &recorder;
    const RecordingClock* c = &clock;
    const std::size_t ch = static_cast<std::size_t>(std::max(1, channels));
    listener_ = mic_.add_listener([this, rec, c, ch](const float* samples, std::size_t frames, int rate) {
        // Mono samples a, b become a, a, b, b for two channels.
        spread_.resize(frames * ch);
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t k = 0; k < ch; ++k) spread_[f * ch + k] = samples[f];
        rec->commit_samples(spread_.data(), static_cast<int>(frames), stamper_.stamp(frames, rate, c->now_ns()));
    });
}

MicrophoneInput::~MicrophoneInput() { mic_.remove_listener(listener_); }

ListenerInput::ListenerInput(AudioSystem& audio, RecordingSink& recorder, const RecordingClock& clock, int channels)
    : audio_(audio), recorder_(recorder), clock_(clock), channels_(std::max(1, channels)) {
    if (AudioBackend* b = audio_.backend()) b->add_tap(*this);
}

ListenerInput::~ListenerInput() {
    if (AudioBackend* b = audio_.backend()) b->remove_tap(*this);  // no call arrives after this
}

void ListenerInput::on_mixed(const float* samples, std::size_t frames, int channels, int rate) {
    std::lock_guard lock(mutex_);
    rate_ = rate;
    // Tested before appending, so the queue may pass the limit by one buffer; after that whole
    // buffers are dropped.
    if (pending_.size() > kPendingLimit) return;
    const std::size_t in = static_cast<std::size_t>(std::max(1, channels));
    const std::size_t out = static_cast<std::size_t>(channels_);
    // Mono input is repeated in each output channel; six channels into two keep the first two.
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t k = 0; k < out; ++k) pending_.push_back(samples[f * in + std::min(k, in - 1)]);
}

void ListenerInput::pump() {
    int rate = 0;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the commit below runs without it, so a slow recorder does
        // not hold up the audio thread.
        taken_.swap(pending_);
        pending_.clear();
        rate = rate_;
    }
    const std::size_t frames = taken_.size() / static_cast<std::size_t>(channels_);
    if (frames > 0)
        recorder_.commit_samples(taken_.data(), static_cast<int>(frames), stamper_.stamp(frames, rate, clock_.now_ns()));
    taken_.clear();
}

}  // namespace quorin::media
