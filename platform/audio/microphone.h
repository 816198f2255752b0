// SPDX-License-Identifier: Apache-2.0
#pragma once
// The microphone: devices, their sample rates, and recording into a clip that a source can play.
//
//   Microphone& mic = microphone(engine);
//   auto clip = mic.start("", /*loop*/ true, /*seconds*/ 20, 44100);  // "" is the default device
//   ... mic.end("");  // the clip keeps what was recorded
//
// Captured samples reach the clip (and the listeners) on the main loop, once a frame, so clips
// are only ever touched there. This base is a device without a microphone (headless runs); the
// window front end installs the SDL capture (platform/sdl/sdl_microphone.h), tests a double.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

#include "platform/core/module.h"

namespace quorin {

class Engine;

class Microphone {
public:
    // Captured audio on the main loop: `frames` mono samples at `rate`.
    using Listener = std::function<void(const float* samples, std::size_t frames, int rate)>;

    virtual ~Microphone() = default;

    // Capture devices by name; the first is the default.
    virtual std::vector<std::string> devices() const { return {}; }
    // The device's supported rates; 0 and 0 when it takes any rate. False for an unknown device.
    virtual bool device_caps(const std::string& device, int& min_freq, int& max_freq) const;

    // Records `device` ("" or null: the default) into a new mono clip of `length_seconds` at
    // `frequency`. A looping clip wraps to its start when full; a clip that does not loop ends
    // the recording when full. Null, with a log line, when the device cannot be opened.
    AudioClipRef start(Engine& engine, const std::string& device, bool loop, int length_seconds, int frequency);
    // Stops recording; the clip keeps what was recorded. Nothing happens when not recording.
    void end(const std::string& device);
    bool is_recording(const std::string& device) const;
    // Frames written into the clip so far (wraps with a looping clip).
    std::size_t position(const std::string& device) const;

    // Moves what was captured since the last call into the clip and to the listeners (each frame).
    void update();
    // A microphone fed on the main loop delivers what it heard since the last call (each frame,
    // before the update).
    virtual void feed() {}
    int add_listener(Listener listener);
    void remove_listener(int id);

protected:
    // The device backend: start delivering captured mono float samples at `frequency` through
    // push_captured (from any thread) until close_capture() returns.
    virtual bool open_capture(const std::string& device, int frequency, std::string& error);
    virtual void close_capture() {}
    void push_captured(const float* samples, std::size_t frames);

private:
    std::string resolve(const std::string& device) const;
    void drain();  // main loop: the captured samples into the clip

    std::string device_;  // the recording device, empty when not recording
    AudioClipRef clip_;
    bool loop_ = false;
    std::size_t position_ = 0;
    mutable std::mutex mutex_;  // captured_
    std::vector<float> captured_;
    std::vector<float> scratch_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_ = 1;
};

// The engine's microphone (the device-less one unless a front end installed another).
Microphone& microphone(Engine& engine);
// Replaces the engine's microphone (the frame system of microphone_module updates whichever is in).
void install_microphone(Engine& engine, std::shared_ptr<Microphone> mic);
// The module that updates the engine's microphone each frame; `mic` (may be null: the
// device-less one) is installed at start.
Module microphone_module(std::shared_ptr<Microphone> mic = nullptr);

}  // namespace quorin
