// SPDX-License-Identifier: Apache-2.0
#pragma once
// Screenshots: an RGBA picture written as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace quorin {

// Encodes width x height RGBA pixels (rows `stride` bytes apart, 0 = width * 4, top row first).
// Empty on bad arguments.
std::vector<uint8_t> encode_png(const uint8_t* rgba, int width, int height, int stride = 0);

// Writes the picture to `path`. The file appears complete or not at all: it is written beside
// the path and renamed over it at the end, so a reader never sees half a picture and a failed
// write keeps the previous file. False with `error` (when given) telling why.
bool write_png(const std::string& path, const uint8_t* rgba, int width, int height,
               std::string* error = nullptr, int stride = 0);

}  // namespace quorin
