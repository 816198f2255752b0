// SPDX-License-Identifier: Apache-2.0
// The media backend in the browser build: videos and screen recordings are not made there yet
// (no FFmpeg; the browser's own decoder and MediaRecorder are the way to bring them). Callers
// get no decoder or recorder and say so, as they do when the desktop module is missing.
#include "platform/media/media_backend.h"

namespace quorin {

namespace {
constexpr char kWhy[] = "videos and recordings are not in the browser version yet";
}

std::string media_module_path() { return {}; }

MediaBackend* load_media_backend(const std::string&, std::string& error) {
    error = kWhy;
    return nullptr;
}

MediaBackend* media_backend() { return nullptr; }
std::string media_backend_error() { return kWhy; }

std::unique_ptr<VideoSource> make_video_decoder(AudioFormat, int) { return nullptr; }
std::unique_ptr<RecordingSink> make_recorder() { return nullptr; }

}  // namespace quorin
