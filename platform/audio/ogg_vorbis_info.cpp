// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/ogg_vorbis_info.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace quorin {

namespace {
constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::int64_t le64(const unsigned char* p) {
    return static_cast<std::int64_t>(std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32);
}
// Ogg's CRC-32: polynomial 0x04c11db7, not reflected, over the page with its CRC field zeroed.
std::uint32_t page_crc(const unsigned char* p, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= std::uint32_t(i >= 22 && i < 26 ? 0 : p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}
// A whole page starts at p (its capture pattern, version, length and CRC agree): a chance
// "OggS" in the audio data is not one.
bool page_at(const unsigned char* p, std::size_t left) {
    if (left < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
    std::size_t n = kPageHeader + p[26];
    if (left < n) return false;
    for (std::size_t i = 0; i < p[26]; ++i) n += p[kPageHeader + i];
    return left >= n && page_crc(p, n) == le32(p + 22);
}
}  // namespace

std::optional<OggVorbisInfo> read_ogg_vorbis_info(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // First page: the identification header, alone in its page.
    std::array<unsigned char, kPageHeader + 255 + 30> first{};
    in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (!page_at(first.data(), got) || (first[5] & 0x02) == 0) return std::nullopt;  // not a stream's first page
    const std::uint32_t serial = le32(first.data() + 14);
    const std::size_t body = kPageHeader + first[26];
    if (got < body + 30) return std::nullopt;
    const unsigned char* id = first.data() + body;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0) return std::nullopt;
    OggVorbisInfo info;
    info.channels = id[11];
    info.rate = static_cast<int>(le32(id + 12));
    if (info.channels <= 0 || info.rate <= 0) return std::nullopt;

    // Last page of the stream: its granule position is the number of frames.
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    const std::size_t tail = std::min(size, kMaxPage);
    std::vector<unsigned char> end(tail);
    in.seekg(static_cast<std::streamoff>(size - tail));
    in.read(reinterpret_cast<char*>(end.data()), static_cast<std::streamsize>(tail));
    if (static_cast<std::size_t>(in.gcount()) != tail) return std::nullopt;
    for (std::size_t i = tail - std::min(tail, kPageHeader);; --i) {
        const unsigned char* p = end.data() + i;
        if (page_at(p, tail - i)) {
            if (le32(p + 14) != serial || (p[5] & 0x04) == 0) return std::nullopt;  // another stream, or cut short
            info.frames = le64(p + 6);
            return info.frames >= 0 ? std::optional(info) : std::nullopt;
        }
        if (i == 0) return std::nullopt;
    }
}

}  // namespace quorin
