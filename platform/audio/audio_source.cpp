// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin {

// Derives a source's playing position from the engine clock, without asking the mixer. While it
// plays, the position is the clock time minus start_; while paused, it is frozen in paused_at_.
// The commands update this state and then pass the change to the backend if there is one, so
// positions also advance without a mixer.
AudioSystem& AudioSource::system() const { return audio(engine()); }

void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    start_ = engine().clock().time();
    system().record(*this, start_);
    if (auto* b = system().backend()) b->play(*this, 0);
}

void AudioSource::pause() {
    if (!is_playing()) return;
    // Must come before paused_ is set, since time() would then return the old paused_at_.
    paused_at_ = time();
    paused_ = true;
    if (auto* b = system().backend()) b->pause(*this);
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the origin past the pause: paused at 3 s and resumed at clock 10, start_ becomes 7 and
    // time() goes on from 3.
    start_ = engine().clock().time() - paused_at_;
    if (auto* b = system().backend()) b->play(*this, paused_at_);
}

void AudioSource::stop() {
    playing_ = paused_ = false;
    if (auto* b = system().backend()) b->stop(*this);
}

bool AudioSource::is_playing() const {
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return true;
    return engine().clock().time() - start_ < clip->length;
}

double AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    if (paused_) return paused_at_;
    double t = engine().clock().time() - start_;
    if (clip->length <= 0) return 0;
    if (loop) return std::fmod(t, clip->length);
    return std::min(t, clip->length);
}

void AudioSource::set_time(double seconds) {
    double len = clip ? clip->length : 0;
    seconds = std::clamp(seconds, 0.0, len);
    if (paused_) {
        paused_at_ = seconds;
        return;
    }
    start_ = engine().clock().time() - seconds;
    if (playing_)
        if (auto* b = system().backend()) b->play(*this, seconds);
}

void AudioSource::on_destroy() {
    if (playing_)
        if (auto* b = system().backend()) b->stop(*this);
}

}  // namespace quorin
