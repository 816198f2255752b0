// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace quorin {

struct OggVorbisInfo {
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;
};

// The format and length of an Ogg Vorbis file from its first and last pages only: opening it
// as a decoder builds its codebooks first, which costs milliseconds per clip on the frame that
// loads a scene. nullopt when the file is not a plain single-stream Ogg Vorbis file; callers
// then open it whole.
std::optional<OggVorbisInfo> read_ogg_vorbis_info(const std::filesystem::path& file);

}  // namespace quorin
