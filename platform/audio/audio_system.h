// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener_tap.h"

namespace quorin {

class AudioSource;
class Engine;

// A sound made while it plays (a video's track). read() runs on the audio thread: it fills up to
// `frames` interleaved frames in the mixer's format and returns how many it filled.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual std::size_t read(float* out, std::size_t frames) = 0;
    virtual float gain() const { return 1; }
};

// What a mixer must do to follow the sources; the window front end implements it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioSource& source, double from_seconds) = 0;
    virtual void pause(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual void set_parameter(const std::string& name, float decibels) = 0;
    // The mixed output; taps are called on the audio thread (none without an audio device).
    virtual void add_tap(AudioListenerTap&) {}
    virtual void remove_tap(AudioListenerTap&) {}
    // Streams mixed with the sources; once remove_stream returns, read() is not called again.
    virtual void add_stream(AudioStream&) {}
    virtual void remove_stream(AudioStream&) {}
    // The output format: frames per second and channels (2 for stereo).
    virtual int output_rate() const { return 44100; }
    virtual int output_channels() const { return 2; }
};

// The engine's sound service: the record of what was played (for the driver), the mixer's
// exposed parameters, and the link to a real mixer.
class AudioSystem {
public:
    struct Played {
        std::string object;
        std::string clip;
        double time;
    };

    // Every app mixer exposes "close", the group of the app's own sound that the recording
    // screens turn down while the voice is recorded.
    AudioSystem() { expose("close", 5); }

    void set_backend(AudioBackend* backend) { backend_ = backend; }
    // The output format of the mixer, or of a default one when there is none (headless).
    int output_sample_rate() const { return backend_ ? backend_->output_rate() : 44100; }
    int speaker_mode_channels() const { return backend_ ? backend_->output_channels() : 2; }
    AudioBackend* backend() const { return backend_; }

    std::vector<Played> take_played();
    const std::vector<Played>& played() const { return played_; }

    // Exposed mixer parameters in decibels ("close", ...).
    bool set_float(const std::string& name, float decibels);
    bool get_float(const std::string& name, float& decibels) const;
    void expose(const std::string& name, float initial) { params_[name] = initial; }

private:
    friend class AudioSource;
    void record(const AudioSource& source, double time);
    AudioBackend* backend_ = nullptr;
    std::vector<Played> played_;
    std::map<std::string, float> params_;
};

AudioSystem& audio(Engine& engine);

}  // namespace quorin
