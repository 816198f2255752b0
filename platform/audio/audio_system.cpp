// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin {

// Holds the sound service's log of plays and the mixer parameters. AudioSource::play() adds to the
// log through record(), and take_played() hands it over and leaves it empty.
AudioSystem& audio(Engine& engine) { return engine.services().state<AudioSystem>(); }

void AudioSystem::record(const AudioSource& source, double time) {
    // At 10000 entries the oldest 5000 go at once, which bounds a log that is not collected.
    if (played_.size() >= 10000) played_.erase(played_.begin(), played_.begin() + 5000);
    played_.push_back({source.object().name(), source.clip ? source.clip->name : std::string(), time});
}

std::vector<AudioSystem::Played> AudioSystem::take_played() {
    std::vector<Played> out;
    out.swap(played_);
    return out;
}

bool AudioSystem::set_float(const std::string& name, float decibels) {
    auto it = params_.find(name);
    // Only exposed names can be set; an unknown one is neither created nor sent on.
    if (it == params_.end()) return false;
    it->second = decibels;
    if (backend_) backend_->set_parameter(name, decibels);
    return true;
}

bool AudioSystem::get_float(const std::string& name, float& decibels) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    decibels = it->second;
    return true;
}

}  // namespace quorin
