#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener_tap.h"

namespace quorin {

class AudioSource;
class Engine;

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

    void set_backend(AudioBackend* backend) { backend_ = backend; }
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
