// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/microphone.h"

namespace quorin {

// A microphone that hears a sound file: while it records, each frame delivers the file's next
// samples (mixed to mono, resampled to the capture rate) for the time the engine's clock moved
// on, then silence once the file has ended. Headless runs use it so recordings can be tested.
class FileMicrophone : public Microphone {
public:
    explicit FileMicrophone(Engine& engine) : engine_(engine) {}

    // Loads the file (WAV or OGG Vorbis); false, with error(), when it cannot be read.
    bool load(const std::filesystem::path& file);
    const std::string& error() const { return error_; }
    double length() const { return rate_ > 0 ? static_cast<double>(samples_.size()) / rate_ : 0; }

    std::vector<std::string> devices() const override { return {"sound file"}; }
    // Delivers what was heard since the last call (each frame, before the microphone's update).
    void feed() override;

protected:
    bool open_capture(const std::string& device, int frequency, std::string& error) override;
    void close_capture() override { capturing_ = false; }

private:
    Engine& engine_;
    std::vector<float> samples_;  // mono
    int rate_ = 0;
    std::string error_;
    bool capturing_ = false;
    int frequency_ = 0;
    double start_ = 0;
    std::size_t delivered_ = 0;  // frames at the capture rate
};

// Makes a file microphone hearing `file` the engine's microphone; null, with `error`, when the
// file cannot be read. The frame systems stay as they are: the microphone's own feeds it.
std::shared_ptr<FileMicrophone> use_file_microphone(Engine& engine, const std::filesystem::path& file,
                                                        std::string& error);

}  // namespace quorin
