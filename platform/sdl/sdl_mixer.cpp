// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/sdl_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace quorin::sdl {

// Plays audio sources by mixing their decoded clips, added streams and gains into float frames,
// which SDL's device callback pulls through mix. The main loop starts, changes and drops voices
// under one mutex shared with the audio thread, while files decode on threads of their own and
// publish progress through atomics. The update call, made once a frame, clears what has ended,
// follows the sources' settings and closes the device after a quiet spell; play and the add calls
// wake it first. Decoded clips are in the output format, so the format has to stay fixed once
// clips exist.
float decibels_to_gain(float decibels) {
    if (decibels <= -80) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

namespace {
// SDL picks its sample converters on their first use, unguarded: two decode threads that are
// first at once can find none and fail a clip at random. They are picked here, before any.
void choose_sdl_converters_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 8000, AUDIO_F32SYS, 2, 44100);
    });
}
}  // namespace

SdlMixer::SdlMixer(Engine& engine, Format format) : engine_(engine), format_(format) {
    choose_sdl_converters_once();
    audio(engine_).set_backend(this);
}

SdlMixer::SdlMixer(Engine& engine) : engine_(engine) {
    choose_sdl_converters_once();
    // The device may change the format, so it is opened before the engine can send sounds to be
    // decoded.
    open_output();
    audio(engine_).set_backend(this);
}

SdlMixer::~SdlMixer() {
    // Closing first ends the callback, which reads the voices and streams of this object.
    if (device_) SDL_CloseAudioDevice(device_);
    wait_decoded();
    // Another mixer may have taken over as backend since; that one stays registered.
    if (audio(engine_).backend() == this) audio(engine_).set_backend(nullptr);
}

void SdlMixer::open_output() {
    // Marked before trying, so a machine without a device gets one attempt and one log line.
    if (output_tried_) return;
    output_tried_ = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine_.log().write(std::string("no audio device (") + SDL_GetError() + "): the app runs silently");
        return;
    }
    // Clips are decoded at the output format: once some are, SDL converts to it instead.
    if (!open_device(clips_.empty() ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0))
        engine_.log().write(std::string("no audio device (") + SDL_GetError() + "): the app runs silently");
}

bool SdlMixer::open_device(int allowed_changes) {
    SDL_AudioSpec want{}, have{};
    want.freq = format_.rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(format_.channels);
    want.samples = 1024;
    want.callback = &SdlMixer::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed_changes);
    if (!device_) return false;
    // Stored while the device is still paused: the callback divides by the channel count and must
    // see the format actually obtained.
    format_ = {have.freq, have.channels};
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// The quiet time starts at the first quiet call and resets on any sound. With no device, and none
// put to sleep, there is nothing to time. The sleeping flag tells a device closed here from one
// that never opened, so wake reopens only the former.
void SdlMixer::sleep_when_quiet(bool quiet) {
    const double now = engine_.clock().time();
    if (!quiet || (!device_ && !asleep_)) {
        quiet_since_ = -1;
        return;
    }
    if (quiet_since_ < 0) quiet_since_ = now;
    if (device_ && now - quiet_since_ >= kSleepAfter) {
        SDL_CloseAudioDevice(device_);  // waits for the callback: never under the lock
        device_ = 0;
        asleep_ = true;
    }
}

void SdlMixer::wake() {
    quiet_since_ = -1;
    if (!asleep_) return;
    asleep_ = false;
    if (!open_device(0))  // the clips are decoded at the format it had
        engine_.log().write(std::string("the audio device did not open again (") + SDL_GetError() + "): silent");
}

void SdlMixer::callback(void* self, Uint8* stream, int len) {
    auto* mixer = static_cast<SdlMixer*>(self);
    // Bytes to frames: 8192 bytes of stereo float are 8192 / 4 / 2 = 1024 frames.
    std::size_t frames = static_cast<std::size_t>(len) / sizeof(float) / static_cast<std::size_t>(mixer->format_.channels);
    mixer->mix(reinterpret_cast<float*>(stream), frames);
}

void SdlMixer::mix(float* out, std::size_t frames) {
    const std::size_t ch = static_cast<std::size_t>(format_.channels);
    std::fill(out, out + frames * ch, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.paused) continue;
        // These acquire loads pair with the decode thread's release stores: once ready is seen,
        // the failed flag and all samples are complete; before that, only the decoded frames may
        // be read.
        const bool done = v.clip->ready.load(std::memory_order_acquire);
        const std::size_t decoded = v.clip->decoded.load(std::memory_order_acquire);
        // Nothing can be heard yet, but the position moves on, so a clip whose decode takes 0.2 s
        // comes in 0.2 s into the sound, not late from its start.
        if ((done && v.clip->failed) || (!done && decoded == 0)) {
            v.position += static_cast<std::int64_t>(frames);  // keeps time while decoding
            continue;
        }
        const DecodedAudio& a = v.clip->audio;
        const std::int64_t length = static_cast<std::int64_t>(done ? a.frames() : decoded);
        if (length == 0) continue;
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.position >= length) {
                // The position stays put here, so playback resumes at the same frame once more is
                // decoded. A finished clip that does not loop stays at its end until update drops
                // it.
                if (!done || !v.loop) break;  // still decoding: waits for the next piece
                // The remainder matters when the position ran on during decoding: 2500 in a clip
                // of 1000 frames continues at 500.
                v.position %= length;
            }
            const float* src = a.samples.data() + static_cast<std::size_t>(v.position) * ch;
            for (std::size_t c = 0; c < ch; ++c) out[f * ch + c] += src[c] * v.gain;
            ++v.position;
        }
    }
    if (stream_buffer_.size() < frames * ch) stream_buffer_.resize(frames * ch);
    for (AudioStream* stream : streams_) {
        const std::size_t got = std::min(frames, stream->read(stream_buffer_.data(), frames));
        // Voice gains already include master through group_gain, so only streams are scaled by it
        // here.
        auto master = decibels_.find("master");
        const float gain = std::max(0.0f, stream->gain()) * (master == decibels_.end() ? 1.0f : decibels_to_gain(master->second));
        for (std::size_t i = 0; i < got * ch; ++i) out[i] += stream_buffer_[i] * gain;
    }
    // Voices add up without limit: 0.8 and 0.7 give 1.5, cut to 1.
    for (std::size_t i = 0; i < frames * ch; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Taps run on the audio thread with the mutex held, so a tap that adds or removes a tap or
    // stream from here would deadlock.
    for (AudioListenerTap* tap : taps_) tap->on_mixed(out, frames, format_.channels, format_.rate);
}

// Returns a clip at once, perhaps still decoding. Files are shared by path, so sources playing the
// same file use one decode; a failed file stays in the map too and is not tried again.
std::shared_ptr<SdlMixer::Clip> SdlMixer::clip_for(const AudioClip* source_clip) {
    auto clip = std::make_shared<Clip>();
    if (!source_clip) {
        clip->failed = true;
        clip->ready = true;
        return clip;
    }
    const AudioClip& c = *source_clip;
    if (!c.samples.empty()) {  // made in memory (a recording): converted now, not kept
        clip->failed = !convert(c.samples, c.channels, c.frequency, format_.channels, format_.rate, clip->audio, clip->error);
        clip->file = c.name;
        clip->ready = true;
        return clip;
    }
    if (c.file.empty()) {  // missing file: the resources already logged it
        clip->failed = true;
        clip->reported = true;
        clip->ready = true;
        return clip;
    }
    if (auto it = clips_.find(c.file); it != clips_.end()) return it->second;
    clip->file = c.file;
    clips_[c.file] = clip;
    // The thread works on a copy of the format and its own reference to the clip, so it never
    // touches the mixer.
    Format fmt = format_;
    // The future is kept because destroying one from std::async waits for its task, which would
    // stall play.
    decodes_.push_back(std::async(std::launch::async, [clip, fmt] {
        Clip* c = clip.get();
        clip->failed = !decode_file_progressively(clip->file, fmt.channels, fmt.rate, clip->audio, clip->error,
                                                  [c](std::size_t frames) { c->decoded.store(frames, std::memory_order_release); });
        // Set last, as it publishes the failed flag, the error and the samples written before it.
        clip->ready.store(true, std::memory_order_release);
    }));
    return clip;
}

// A value given to set_parameter wins over the audio system's own; with neither, the gain is 1.
// Master at -20 dB and a group at -20 dB give 0.1 * 0.1 = 0.01.
float SdlMixer::group_gain(const std::string& group) const {
    auto gain_of = [&](const std::string& name) {
        auto it = decibels_.find(name);
        if (it != decibels_.end()) return decibels_to_gain(it->second);
        float db = 0;
        return audio(engine_).get_float(name, db) ? decibels_to_gain(db) : 1.0f;
    };
    return gain_of("master") * (group.empty() ? 1.0f : gain_of(group));
}

float SdlMixer::source_gain(const AudioSource& s) const {
    return s.mute ? 0.0f : std::max(0.0f, s.volume) * group_gain(s.output_group);
}

// Compares addresses without touching the source; callers hold the mutex, and the pointer is good
// only while they do.
SdlMixer::Voice* SdlMixer::find(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.key == &source) return &v;
    return nullptr;
}

void SdlMixer::play(const AudioSource& source, double from_seconds) {
    wake();
    // Found before locking, since converting a clip made in memory takes time and the callback
    // would wait for it.
    auto clip = clip_for(source.clip.get());
    Voice v;
    v.source = Ref<const AudioSource>(source);
    v.key = &source;
    v.clip = std::move(clip);
    // Seconds to frames at the output rate: 1.5 s at 44100 is frame 66150; negative starts become
    // 0.
    v.position = static_cast<std::int64_t>(std::max(0.0, from_seconds) * format_.rate);
    v.loop = source.loop;
    v.gain = source_gain(source);
    v.group = source.output_group;
    std::lock_guard lock(mutex_);
    // A source has at most one voice, so playing it again restarts it, and the fresh voice is not
    // paused.
    if (Voice* old = find(source)) *old = std::move(v);
    else voices_.push_back(std::move(v));
}

void SdlMixer::pause(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    // The voice stays in the list, and so also keeps the device from going to sleep.
    if (Voice* v = find(source)) v->paused = true;
}

void SdlMixer::stop(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == &source; }),
                  voices_.end());
}

void SdlMixer::set_parameter(const std::string& name, float decibels) {
    std::lock_guard lock(mutex_);
    decibels_[name] = decibels;
    refresh_voices();
}

void SdlMixer::refresh_voices() {
    for (Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        // The source may be gone before update has dropped its voice.
        if (!s) continue;
        v.loop = s->loop;
        v.gain = source_gain(*s);
    }
}

void SdlMixer::add_tap(AudioListenerTap& tap) {
    wake();
    std::lock_guard lock(mutex_);
    if (std::find(taps_.begin(), taps_.end(), &tap) == taps_.end()) taps_.push_back(&tap);
}

// The mix holds the same mutex while it calls taps, so once this returns the tap is no longer in
// use and may be destroyed. The same goes for streams.
void SdlMixer::remove_tap(AudioListenerTap& tap) {
    std::lock_guard lock(mutex_);
    taps_.erase(std::remove(taps_.begin(), taps_.end(), &tap), taps_.end());
}

void SdlMixer::add_stream(AudioStream& stream) {
    wake();
    std::lock_guard lock(mutex_);
    if (std::find(streams_.begin(), streams_.end(), &stream) == streams_.end()) streams_.push_back(&stream);
}

void SdlMixer::remove_stream(AudioStream& stream) {
    std::lock_guard lock(mutex_);
    streams_.erase(std::remove(streams_.begin(), streams_.end(), &stream), streams_.end());
}

void SdlMixer::update() {
    decodes_.erase(std::remove_if(decodes_.begin(), decodes_.end(),
                                  [](const std::future<void>& f) {
                                      // Only finished futures are erased; erasing a running one
                                      // would block the main loop.
                                      return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                  }),
                   decodes_.end());
    for (auto& [file, clip] : clips_) {
        if (clip->ready && clip->failed && !clip->reported) {
            clip->reported = true;
            engine_.log().write("cannot play sound " + file.string() + ": " + clip->error);
        }
    }
    std::unique_lock lock(mutex_);
    // The order counts: a voice without its source goes at once, one still decoding stays because
    // its length is unknown, and only then can failure or the end be judged.
    auto finished = [](const Voice& v) {
        if (!v.source.alive()) return true;
        if (!v.clip->ready) return false;
        if (v.clip->failed) return true;
        return !v.loop && v.position >= static_cast<std::int64_t>(v.clip->audio.frames());
    };
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), finished), voices_.end());
    refresh_voices();
    const bool quiet = voices_.empty() && streams_.empty() && taps_.empty();
    // Closing the device waits for the callback, which may itself be waiting for this mutex in
    // mix; holding it would deadlock.
    lock.unlock();
    sleep_when_quiet(quiet);
}

void SdlMixer::wait_decoded() {
    for (auto& f : decodes_)
        if (f.valid()) f.wait();
    decodes_.clear();
}

std::size_t SdlMixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

double SdlMixer::seconds_until_sound_ends() const {
    constexpr double kDeviceBufferFrames = 1024;  // the position moves a device buffer at a time
    double soonest = std::numeric_limits<double>::infinity();
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
        if (v.paused || v.loop) continue;
        if (!v.clip->ready.load(std::memory_order_acquire)) return 0;
        if (v.clip->failed) return 0;  // dropped by the next update
        const auto left = static_cast<double>(static_cast<std::int64_t>(v.clip->audio.frames()) - v.position);
        // With 44100 frames left at 44100 Hz this is 45124 / 44100, about 1.02 s. A position past
        // the end counts as none left.
        soonest = std::min(soonest, (std::max(0.0, left) + kDeviceBufferFrames) / format_.rate);
    }
    return soonest;
}

}  // namespace quorin::sdl
