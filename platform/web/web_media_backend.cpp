// SPDX-License-Identifier: Apache-2.0
// The media backend in the browser build: no FFmpeg module; the browser decodes the videos
// (web_video_source.h) and records the screen (web_recorder.h).
#include "platform/media/media_backend.h"
#include "platform/web/web_recorder.h"
#include "platform/web/web_video_source.h"

namespace quorin {

namespace {
class WebMediaBackend : public MediaBackend {
public:
    std::unique_ptr<VideoSource> make_video_decoder(AudioFormat, int) override {
        return std::make_unique<web::WebVideoSource>();
    }
    std::unique_ptr<RecordingSink> make_recorder() override { return std::make_unique<web::WebRecorder>(); }
};
}  // namespace

std::string media_module_path() { return {}; }

MediaBackend* load_media_backend(const std::string&, std::string& error) {
    error = "the browser version has no media module";
    return nullptr;
}

MediaBackend* media_backend() {
    static WebMediaBackend backend;
    return &backend;
}
std::string media_backend_error() { return {}; }

std::unique_ptr<VideoSource> make_video_decoder(AudioFormat audio, int queue_frames) {
    return media_backend()->make_video_decoder(audio, queue_frames);
}
std::unique_ptr<RecordingSink> make_recorder() { return media_backend()->make_recorder(); }

}  // namespace quorin
