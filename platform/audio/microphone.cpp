// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/microphone.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace quorin {

namespace {
// Records captured audio into a clip, handing samples from the capture side to the main loop.
// push_captured() queues them in captured_ under mutex_, and update() has drain() copy them into
// the clip and pass them to the listeners. A non-empty device_ marks a running recording, from a
// successful start() until end() or a full clip that does not loop. In each frame feed() runs
// before update(), so what it pushes reaches the clip in the same frame.
struct MicrophoneSlot {
    std::shared_ptr<Microphone> mic;
};
}  // namespace

Microphone& microphone(Engine& engine) {
    MicrophoneSlot& s = engine.services().state<MicrophoneSlot>();
    // Without an installed one, the device-less microphone: it never captures, so it needs no
    // frame system.
    if (!s.mic) s.mic = std::make_shared<Microphone>();
    return *s.mic;
}

void install_microphone(Engine& engine, std::shared_ptr<Microphone> mic) {
    // A null pointer leaves the slot as it is; microphone() fills an empty one on first use.
    if (mic) engine.services().state<MicrophoneSlot>().mic = std::move(mic);
}

Module microphone_module(std::shared_ptr<Microphone> mic) {
    return {.name = "microphone",
            .install = [mic](Engine& e) { install_microphone(e, mic); },
            .systems = {{"microphone", [](Engine& e) {
                             Microphone& m = microphone(e);
                             m.feed();
                             m.update();
                         }}}};
}

bool Microphone::device_caps(const std::string& device, int& min_freq, int& max_freq) const {
    min_freq = max_freq = 0;
    std::string name = resolve(device);
    auto list = devices();
    return !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
}

bool Microphone::open_capture(const std::string&, int, std::string& error) {
    error = "this device has no microphone";
    return false;
}

std::string Microphone::resolve(const std::string& device) const {
    // A given name is passed on unchecked, so start() learns of an unknown device only if
    // open_capture() refuses it.
    if (!device.empty()) return device;
    auto list = devices();
    return list.empty() ? std::string() : list.front();
}

AudioClipRef Microphone::start(Engine& engine, const std::string& device, bool loop, int length_seconds,
                               int frequency) {
    std::string name = resolve(device);
    if (name.empty()) {
        engine.log().write("cannot record: no microphone");
        return nullptr;
    }
    // Checked before the running recording is ended, so a refused request leaves that one going.
    if (length_seconds <= 0 || frequency <= 0 || length_seconds > 3600 || frequency > 192000) {
        engine.log().write("cannot record " + std::to_string(length_seconds) + " s at " + std::to_string(frequency) +
                           " Hz from the microphone");
        return nullptr;
    }
    if (!device_.empty()) end(device_);  // one recording at a time: a new start replaces it
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Microphone";
    clip->channels = 1;
    clip->frequency = frequency;
    clip->length = length_seconds;
    // Allocated in full as silence, 882000 samples for 20 s at 44100 Hz; drain() only overwrites,
    // so a part not reached stays silent.
    clip->samples.assign(static_cast<std::size_t>(length_seconds) * static_cast<std::size_t>(frequency), 0.0f);
    {
        std::lock_guard lock(mutex_);
        captured_.clear();
    }
    std::string error;
    if (!open_capture(name, frequency, error)) {
        engine.log().write("cannot record from " + name + ": " + error);
        return nullptr;
    }
    device_ = name;
    clip_ = clip;
    loop_ = loop;
    position_ = 0;
    return clip;
}

void Microphone::end(const std::string& device) {
    if (device_.empty() || (!device.empty() && resolve(device) != device_)) return;
    close_capture();
    drain();  // what arrived before the device closed is kept
    device_.clear();
}

bool Microphone::is_recording(const std::string& device) const {
    return !device_.empty() && (device.empty() || device == device_);
}

std::size_t Microphone::position(const std::string& device) const {
    // After a recording ends, an empty name still gives its last position, while a device name
    // gives 0.
    return is_recording(device) || device.empty() ? position_ : 0;
}

void Microphone::push_captured(const float* samples, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // A main loop that stalls for minutes must not grow this without bound.
    if (captured_.size() > 192000 * 60) return;
    captured_.insert(captured_.end(), samples, samples + frames);
}

void Microphone::drain() {
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the copying and the listeners run without holding up
        // push_captured().
        scratch_.swap(captured_);
        captured_.clear();
    }
    if (!clip_ || scratch_.empty()) return;
    std::vector<float>& dst = clip_->samples;
    std::size_t taken = 0;
    while (taken < scratch_.size()) {
        // With a looping clip of 10 samples at position 8, 5 new ones are copied as 2 at the end
        // and 3 from the start. Without looping, the excess is dropped.
        if (position_ >= dst.size()) {
            if (!loop_) break;
            position_ = 0;
        }
        std::size_t n = std::min(scratch_.size() - taken, dst.size() - position_);
        std::copy_n(scratch_.begin() + static_cast<std::ptrdiff_t>(taken), n,
                    dst.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ += n;
        taken += n;
    }
    // Iterates over a copy of the list, so a listener may add or remove listeners while it is
    // called.
    if (taken > 0)
        for (auto& [id, listener] : std::vector(listeners_)) listener(scratch_.data(), taken, clip_->frequency);
    scratch_.clear();
    // A clip that does not loop ends the recording once full.
    if (!loop_ && position_ >= dst.size() && !device_.empty()) {
        // When end() drains the last samples into a full clip, this is the second close in a row,
        // so close_capture() must tolerate being repeated.
        close_capture();
        device_.clear();
        std::lock_guard lock(mutex_);
        captured_.clear();
    }
}

void Microphone::update() {
    if (!device_.empty()) drain();
}

int Microphone::add_listener(Listener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    // Ids count up and are not reused, so an old id cannot remove a later listener.
    return next_listener_++;
}

void Microphone::remove_listener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

}  // namespace quorin
