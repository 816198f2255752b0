#include "platform/media/ffmpeg_util.h"

namespace quorin::media_detail {

std::string av_error_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

std::string file_url(const std::string& path) { return "file:" + path; }

}  // namespace quorin::media_detail
