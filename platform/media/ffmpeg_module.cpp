// SPDX-License-Identifier: Apache-2.0
// The entry of libquorin_ffmpeg.so: the FFmpeg classes behind the media backend interfaces.
#include "platform/media/media_backend.h"
#include "platform/media/recorder.h"
#include "platform/media/video_decoder.h"

namespace {

// Hands out the FFmpeg decoder and recorder as interface pointers, so that the program using the
// module needs no FFmpeg types.
class FfmpegBackend final : public quorin::MediaBackend {
public:
    std::unique_ptr<quorin::VideoSource> make_video_decoder(quorin::AudioFormat audio,
                                                            int queue_frames) override {
        return std::make_unique<quorin::VideoDecoder>(audio, queue_frames);
    }
    std::unique_ptr<quorin::RecordingSink> make_recorder() override {
        return std::make_unique<quorin::Recorder>();
    }
};

}  // namespace

// C linkage and default visibility keep the symbol findable under its plain name when the module
// is loaded.
extern "C" __attribute__((visibility("default"))) quorin::MediaBackend* quorin_ffmpeg_backend() {
    // Built on the first call and owned by the module; callers must not delete it.
    static FfmpegBackend backend;
    return &backend;
}
