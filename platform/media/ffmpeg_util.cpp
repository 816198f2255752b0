// SPDX-License-Identifier: Apache-2.0
#include "platform/media/ffmpeg_util.h"

#include <mutex>

namespace quorin::media_detail {

// Small FFmpeg helpers for log level, error text and local file names.
void quiet_ffmpeg_log() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

std::string av_error_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A negative result means FFmpeg has no description for the code, so the number is shown
    // instead.
    if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

std::string file_url(const std::string& path) { return "file:" + path; }

}  // namespace quorin::media_detail
