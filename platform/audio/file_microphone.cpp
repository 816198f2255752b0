// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/file_microphone.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_file.h"
#include "platform/core/engine.h"

namespace quorin {

// Turns a sound file into microphone input. load() decodes the whole file to mono, open_capture()
// notes the clock time at which recording starts, and feed() pushes the samples that have come due
// since its last call. The due count comes from the total time elapsed, so rounding does not build
// up over frames.
bool FileMicrophone::load(const std::filesystem::path& file) {
    AudioFileReader reader(file);
    if (!reader.is_open()) {
        error_ = reader.error().empty() ? "cannot read " + file.string() : reader.error();
        return false;
    }
    const int channels = std::max(1, reader.channels());
    std::vector<float> mono;
    std::vector<float> block(4096 * static_cast<std::size_t>(channels));
    for (;;) {
        std::int64_t n = reader.read(block.data(), 4096);
        if (n < 0) {
            error_ = reader.error();
            return false;
        }
        if (n == 0) break;
        for (std::int64_t f = 0; f < n; ++f) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += block[static_cast<std::size_t>(f * channels + c)];
            mono.push_back(sum / static_cast<float>(channels));
        }
    }
    // Stored only after the whole file has decoded, so a read error midway leaves the earlier
    // samples and rate in place.
    samples_ = std::move(mono);
    rate_ = reader.rate();
    error_.clear();
    return true;
}

bool FileMicrophone::open_capture(const std::string&, int frequency, std::string& error) {
    if (rate_ <= 0 || frequency <= 0) {
        error = "no sound file to hear";
        return false;
    }
    capturing_ = true;
    frequency_ = frequency;
    start_ = engine_.clock().time();
    delivered_ = 0;
    return true;
}

void FileMicrophone::feed() {
    if (!capturing_) return;
    const double heard = engine_.clock().time() - start_;
    // Half a second at 44100 Hz makes 22050 samples due; the small addend keeps a product like
    // 22049.9999999 from being floored to one less.
    const auto due = static_cast<std::size_t>(std::floor(heard * frequency_ + 1e-6));
    if (due <= delivered_) return;
    std::vector<float> out;
    out.reserve(due - delivered_);
    // File samples per captured sample: a 22050 Hz file captured at 44100 Hz gives 0.5, so output
    // 3 lies at 1.5, halfway between file samples 1 and 2.
    const double step = static_cast<double>(rate_) / frequency_;
    for (std::size_t i = delivered_; i < due; ++i) {
        // Linear interpolation between the file's samples around this capture instant.
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        if (k >= samples_.size()) {
            out.push_back(0);
            continue;
        }
        // The last sample has no successor, so it is held.
        const float next = k + 1 < samples_.size() ? samples_[k + 1] : samples_[k];
        const auto t = static_cast<float>(at - static_cast<double>(k));
        out.push_back(samples_[k] + (next - samples_[k]) * t);
    }
    delivered_ = due;
    push_captured(out.data(), out.size());
}

std::shared_ptr<FileMicrophone> use_file_microphone(Engine& engine, const std::filesystem::path& file,
                                                    std::string& error) {
    auto mic = std::make_shared<FileMicrophone>(engine);
    // Loading comes before installing, so an unreadable file leaves the engine's microphone
    // unchanged.
    if (!mic->load(file)) {
        error = mic->error();
        return nullptr;
    }
    install_microphone(engine, mic);
    return mic;
}

}  // namespace quorin
