// SPDX-License-Identifier: Apache-2.0
#include "platform/web/mp4_info.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

namespace quorin::web {

namespace {

// Walks the nested boxes of an MP4 held in memory and derives the facts of its picture and sound.
// The movie box is found first, then each track in it is measured by read_track, and read_mp4_info
// keeps the first usable video track and notes a sound track. Boxes are views into the caller's
// bytes, not copies, so those bytes must outlive the walk. Numbers are big-endian and be() checks
// no bounds: its callers compare lengths first.
std::uint64_t be(std::string_view s, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

struct Box {
    std::string_view type;
    std::string_view body;
};

// The boxes one after another in `s`; nullopt once `s` is used up or a size does not fit.
class Boxes {
public:
    explicit Boxes(std::string_view s) : s_(s) {}
    std::optional<Box> next() {
        if (s_.size() < 8) return std::nullopt;
        std::uint64_t size = be(s_, 0, 4);
        std::size_t header = 8;
        // Size 1 means the real size is in the 8 bytes after the type, which makes the header 16
        // bytes long.
        if (size == 1) {
            if (s_.size() < 16) return std::nullopt;
            size = be(s_, 8, 8);
            header = 16;
        } else if (size == 0) {
            size = s_.size();  // to the end of the file
        }
        // A size below the header would underflow the body's length. Each accepted box takes at
        // least 8 bytes, so the loops over next() end.
        if (size < header || size > s_.size()) return std::nullopt;
        Box b{s_.substr(4, 4), s_.substr(header, static_cast<std::size_t>(size) - header)};
        s_.remove_prefix(static_cast<std::size_t>(size));
        return b;
    }
    // Consumes the boxes up to and including the match, so calling it again gives the next sibling
    // of that type.
    std::optional<Box> find(std::string_view type) {
        while (auto b = next())
            if (b->type == type) return b;
        return std::nullopt;
    }

private:
    std::string_view s_;
};

std::optional<Box> child(std::string_view body, std::string_view type) { return Boxes(body).find(type); }

struct Track {
    std::string handler;
    std::uint32_t timescale = 0;
    std::int64_t samples = 0;
    std::uint64_t ticks = 0;  // the samples' durations together
    int width = 0, height = 0;
};

bool read_track(std::string_view trak, Track& t) {
    auto mdia = child(trak, "mdia");
    if (!mdia) return false;
    auto hdlr = child(mdia->body, "hdlr");
    auto mdhd = child(mdia->body, "mdhd");
    if (!hdlr || hdlr->body.size() < 12 || !mdhd || mdhd->body.empty()) return false;
    t.handler = std::string(hdlr->body.substr(8, 4));
    const bool v1 = mdhd->body[0] == 1;
    // Version 1 has two 8-byte times after the 4 bytes of version and flags (4 + 16 = 20); version
    // 0 has two 4-byte ones (4 + 8 = 12).
    const std::size_t scale_at = v1 ? 20 : 12;
    if (mdhd->body.size() < scale_at + 4) return false;
    t.timescale = static_cast<std::uint32_t>(be(mdhd->body, scale_at, 4));
    auto minf = child(mdia->body, "minf");
    auto stbl = minf ? child(minf->body, "stbl") : std::nullopt;
    if (!stbl) return false;
    if (auto stts = child(stbl->body, "stts"); stts && stts->body.size() >= 8) {
        const std::uint64_t entries = be(stts->body, 4, 4);
        // Checked once for the whole table, so the reads in the loop stay inside it; the product
        // is 64-bit and cannot wrap.
        if (stts->body.size() < 8 + entries * 8) return false;
        for (std::uint64_t i = 0; i < entries; ++i) {
            const std::uint64_t count = be(stts->body, 8 + i * 8, 4), delta = be(stts->body, 12 + i * 8, 4);
            t.samples += static_cast<std::int64_t>(count);
            t.ticks += count * delta;
        }
    }
    // The first sample entry: the picture's size.
    if (auto stsd = child(stbl->body, "stsd"); stsd && stsd->body.size() >= 8 && t.handler == "vide") {
        if (auto entry = Boxes(stsd->body.substr(8)).next(); entry && entry->body.size() >= 28) {
            t.width = static_cast<int>(be(entry->body, 24, 2));
            t.height = static_cast<int>(be(entry->body, 26, 2));
        }
    }
    return true;
}

}  // namespace

bool read_mp4_info(std::string_view bytes, VideoInfo& info, std::string& error) {
    info = {};
    auto moov = Boxes(bytes).find("moov");
    if (!moov) {
        error = "not an MP4 file (no movie box)";
        return false;
    }
    bool video = false;
    Boxes traks(moov->body);
    while (auto trak = traks.find("trak")) {
        Track t;
        // A track that cannot be read is passed over, and the rest of the file still counts.
        if (!read_track(trak->body, t)) continue;
        if (t.handler == "vide" && !video && t.samples > 0 && t.ticks > 0 && t.timescale > 0) {
            video = true;
            info.width = t.width;
            info.height = t.height;
            info.frame_count = t.samples;
            info.duration = static_cast<double>(t.ticks) / t.timescale;
            // samples per second as a fraction: samples * timescale / ticks
            std::uint64_t num = static_cast<std::uint64_t>(t.samples) * t.timescale, den = t.ticks;
            // 300 samples of 1001 ticks at timescale 30000 give 9000000 / 300300; the divisor 300
            // makes it 30000 / 1001.
            const std::uint64_t g = std::gcd(num, den);
            num /= g;
            den /= g;
            // Halving both keeps the ratio nearly the same until they fit an int. A small den can
            // reach 0 here, hence the minimum of 1 below.
            while (num > INT32_MAX || den > INT32_MAX) {
                num >>= 1;
                den >>= 1;
            }
            info.frame_rate_num = static_cast<int>(num);
            info.frame_rate_den = static_cast<int>(std::max<std::uint64_t>(1, den));
        } else if (t.handler == "soun") {
            info.has_audio = true;  // its channels and rate are the browser's business
        }
    }
    if (!video || info.width <= 0 || info.height <= 0) {
        error = "the file has no video track";
        info = {};
        return false;
    }
    return true;
}

}  // namespace quorin::web
