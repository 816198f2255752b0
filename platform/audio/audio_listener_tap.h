// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstddef>

namespace quorin {

// Receives the mixed output of the app (what the audio listener hears), for recorders. Called on
// the audio thread with each block as it goes to the device: keep it short and copy the samples.
class AudioListenerTap {
public:
    virtual ~AudioListenerTap() = default;
    // `frames` frames of `channels` interleaved float samples at `rate` frames per second.
    virtual void on_mixed(const float* samples, std::size_t frames, int channels, int rate) = 0;
};

}  // namespace quorin
