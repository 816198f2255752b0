// SPDX-License-Identifier: Apache-2.0
#pragma once
// The facts of an MP4 file that the browser's video element does not tell: frame count and
// frame rate (from the video track's sample table), the picture's size and whether there is a
// sound track (its channels and rate stay unread: the element plays it). Read from the file's boxes alone, without decoding anything.
#include <string>
#include <string_view>

#include "platform/media/media_reader.h"

namespace quorin::web {

// False, with `error` saying why, when `bytes` is not an MP4 with a video track.
bool read_mp4_info(std::string_view bytes, VideoInfo& info, std::string& error);

}  // namespace quorin::web
