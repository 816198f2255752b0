// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/tracked.h"
#include "platform/sdl/clip_decoder.h"

namespace quorin {
class Engine;
class AudioSource;
}  // namespace quorin

namespace quorin::sdl {

// The app's mixer on an SDL audio device: every playing source is a voice, voices overlap, and
// each source's output group is scaled by the exposed parameter of that name (decibels; 0 dB
// when not exposed); the parameter "master" scales everything. Taps receive the mixed output.
// Files are decoded off the main loop the first time they are played and kept for later plays;
// a song plays from its first decoded piece on, while the rest is still decoding.
class SdlMixer : public AudioBackend {
public:
    struct Format {
        int rate = 44100;
        int channels = 2;
    };

    // Opens the default output device and becomes the engine's audio backend. Without a device
    // it writes one log line and stays silent.
    explicit SdlMixer(Engine& engine);
    // No device until open_output(): the output is made only by calling mix() (tests, offline
    // rendering, a window before its first frame is shown).
    SdlMixer(Engine& engine, Format format);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Opens the default output device once, if none is open; sounds already playing go on there.
    void open_output();
    bool has_device() const { return device_ != 0; }
    // After this long with nothing to play, hear or stream, the device is closed so its thread
    // stops waking the machine; the next sound opens it again.
    static constexpr double kSleepAfter = 10.0;
    Format format() const { return format_; }

    void play(const AudioSource& source, double from_seconds) override;
    void pause(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void set_parameter(const std::string& name, float decibels) override;
    void add_tap(AudioListenerTap& tap) override;
    void remove_tap(AudioListenerTap& tap) override;
    void add_stream(AudioStream& stream) override;
    void remove_stream(AudioStream& stream) override;
    int output_rate() const override { return format_.rate; }
    int output_channels() const override { return format_.channels; }

    // Once a frame on the main loop: follows volume, mute and loop changes, drops voices whose
    // source is gone and logs clips that could not be decoded.
    void update();
    // Fills `frames` frames of interleaved output (the device callback).
    void mix(float* out, std::size_t frames);
    // Waits until every decode that was started has finished (tests).
    void wait_decoded();

    std::size_t voice_count() const;
    // How long the loop may sleep before a sound a scene may be waiting for ends: infinity when
    // none plays once (looping and paused voices never end by themselves), 0 while a playing clip
    // is still decoding (its end is not known yet). The end is heard one device buffer late,
    // which this includes.
    double seconds_until_sound_ends() const;

private:
    struct Clip {
        std::atomic<bool> ready{false};
        std::atomic<std::size_t> decoded{0};  // frames playable while the decode still runs
        bool failed = false;
        bool reported = false;
        std::string error;
        std::filesystem::path file;
        DecodedAudio audio;
    };
    struct Voice {
        Ref<const AudioSource> source;  // touched on the main loop only
        const AudioSource* key = nullptr;
        std::shared_ptr<Clip> clip;
        std::int64_t position = 0;  // frames; runs on while the clip is still decoding
        bool paused = false;
        bool loop = false;
        float gain = 1;
        std::string group;
    };

    static void callback(void* self, Uint8* stream, int len);
    std::shared_ptr<Clip> clip_for(const AudioClip* clip);  // null: silence
    float group_gain(const std::string& group) const;  // linear, master included
    float source_gain(const AudioSource& source) const;
    Voice* find(const AudioSource& source);
    void refresh_voices();  // main loop, under the lock: follows the sources' settings
    bool open_device(int allowed_changes);
    void sleep_when_quiet(bool quiet);  // main loop
    void wake();                        // main loop: reopens a device closed for quiet

    Engine& engine_;
    Format format_;
    SDL_AudioDeviceID device_ = 0;
    bool output_tried_ = false;
    bool asleep_ = false;       // the device was closed for quiet
    double quiet_since_ = -1;   // engine time since nothing plays; -1 while something does
    mutable std::mutex mutex_;  // voices, gains, taps
    std::vector<Voice> voices_;
    std::map<std::string, float> decibels_;
    std::vector<AudioListenerTap*> taps_;
    std::vector<AudioStream*> streams_;
    std::vector<float> stream_buffer_;  // audio thread only
    std::map<std::filesystem::path, std::shared_ptr<Clip>> clips_;  // main loop only
    std::vector<std::future<void>> decodes_;
};

// Decibels to a linear gain; -80 dB and below is silence.
float decibels_to_gain(float decibels);

}  // namespace quorin::sdl
