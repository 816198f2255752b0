// SPDX-License-Identifier: Apache-2.0
#include "platform/media/media_backend.h"

#include "platform/core/module_loader.h"

namespace quorin {
namespace {

// Loads the FFmpeg module on first demand and forwards the factory calls to its backend. This name
// must match the function the module exports.
constexpr char entry[] = "quorin_ffmpeg_backend";

const LoadedModule<MediaBackend>& loaded() {
    // Initialised once, even with concurrent callers. A failed load is kept as well, so its error
    // stays available and later calls do not try again.
    static const LoadedModule<MediaBackend> once(media_module_path(), entry, "media");
    return once;
}

}  // namespace

std::string media_module_path() { return module_path("QUORIN_FFMPEG_MODULE", "libquorin_ffmpeg.so"); }

MediaBackend* load_media_backend(const std::string& path, std::string& error) {
    return load_module_backend<MediaBackend>(path, entry, "media", error);
}

MediaBackend* media_backend() { return loaded().backend; }
std::string media_backend_error() { return loaded().error; }

std::unique_ptr<VideoSource> make_video_decoder(AudioFormat audio, int queue_frames) {
    MediaBackend* b = media_backend();
    return b ? b->make_video_decoder(audio, queue_frames) : nullptr;
}

std::unique_ptr<RecordingSink> make_recorder() {
    MediaBackend* b = media_backend();
    return b ? b->make_recorder() : nullptr;
}

}  // namespace quorin
