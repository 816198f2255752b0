// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/testing/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_bytes.h"

using namespace quorin;

namespace {

using test_support::wav;

// Checks the sound file reader and the two quick ways of reading a clip's header against small WAV
// files built in memory and the Ogg Vorbis sounds of the asset tree. The helper here puts bytes
// into a temporary directory in binary mode, so no byte is translated, and its stream is closed
// before the path is returned. Writing to the same name again replaces the old content, which the
// loops over damaged files rely on. The WAV tests compare exact values, while the Ogg tests take
// the full decoder as the measure for the header reader.
std::filesystem::path write(const test_support::TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::filesystem::path p = dir.path() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

}  // namespace

TEST(AudioFileReader, ReadsAWavFileAsFloatsInPieces) {
    test_support::TempDir dir("quorin-audio");
    // Six interleaved samples in two channels make three frames: (16384, -16384), (0, 32767) and
    // (-32768, 8192).
    const auto file = write(dir, "stereo.wav", wav(2, 8000, {16384, -16384, 0, 32767, -32768, 8192}));
    AudioFileReader reader(file);
    ASSERT_TRUE(reader.is_open()) << reader.error();
    EXPECT_EQ(reader.channels(), 2);
    EXPECT_EQ(reader.rate(), 8000);
    EXPECT_EQ(reader.frames(), 3);
    std::vector<float> got(4);
    // The count given to read and the one it returns are in frames, not samples, so two stereo
    // frames fill all four floats. Samples are divided by 32768: 16384 becomes 0.5.
    ASSERT_EQ(reader.read(got.data(), 2), 2);
    EXPECT_FLOAT_EQ(got[0], 0.5f);
    EXPECT_FLOAT_EQ(got[1], -0.5f);
    EXPECT_FLOAT_EQ(got[2], 0.0f);
    // Only the third frame is left, so a request for two returns one. Its -32768 maps to exactly
    // -1.0 and 8192 to 0.25.
    ASSERT_EQ(reader.read(got.data(), 2), 1);
    EXPECT_FLOAT_EQ(got[0], -1.0f);
    EXPECT_FLOAT_EQ(got[1], 0.25f);
    EXPECT_EQ(reader.read(got.data(), 2), 0) << "the end";

    AudioClip clip;
    ASSERT_TRUE(read_clip_info(file, clip));
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.frequency, 8000);
    // The length is in seconds: frames over rate, not samples over rate, which would be twice as
    // long for stereo.
    EXPECT_DOUBLE_EQ(clip.length, 3.0 / 8000);
}

TEST(AudioFileReader, RefusesMalformedFiles) {
    test_support::TempDir dir("quorin-audio");
    const std::string good = wav(1, 8000, std::vector<std::int16_t>(100, 1000));
    std::string no_data = good.substr(0, 36);  // the format chunk, then nothing
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases break the file at successive depths: no bytes, a wrong tag, a header without
    // chunks, a cut chunk, missing data, and last a complete layout whose channel count or rate is
    // zero.
    const Case cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + good.substr(4)},
        {"text after the header", "RIFF....WAVEnot really"},
        {"cut in the format chunk", good.substr(0, 30)},
        {"no data chunk", no_data},
        {"no channels", wav(0, 8000, {1, 2, 3})},
        {"no rate", wav(1, 0, {1, 2, 3})},
    };
    for (const Case& c : cases) {
        const auto file = write(dir, "bad.wav", c.bytes);
        AudioFileReader reader(file);
        EXPECT_FALSE(reader.is_open()) << c.name;
        EXPECT_FALSE(reader.error().empty()) << c.name;
        AudioClip clip;
        EXPECT_FALSE(read_clip_info(file, clip)) << c.name;
        // A refused file must leave the length at zero, so a caller does not take a half-read
        // header for a real clip.
        EXPECT_EQ(clip.length, 0) << c.name;
    }
    // A missing file does not throw from the constructor; it shows through is_open like a damaged
    // one.
    EXPECT_FALSE(AudioFileReader(dir.path() / "missing.wav").is_open());
}

TEST(AudioFileReader, ReadsTheGeneratedOggVorbisSongs) {
    const auto song = Harness::default_asset_root() / "Songs" / "0_ABC Song.ogg";
    ASSERT_TRUE(std::filesystem::exists(song)) << song << ": the build generates the songs";
    AudioFileReader reader(song);
    ASSERT_TRUE(reader.is_open()) << reader.error();
    EXPECT_GT(reader.length(), 5.0);
    // The buffer needs room for frames times channels: 4096 frames of a stereo song are 8192
    // floats.
    std::vector<float> piece(4096 * static_cast<std::size_t>(reader.channels()));
    std::int64_t total = 0;
    float peak = 0;
    // The loop ends when read returns 0. The total adds up frames, while the inner loop has to
    // visit n times channels samples to find the peak.
    for (std::int64_t n; (n = reader.read(piece.data(), 4096)) > 0;) {
        total += n;
        for (std::int64_t i = 0; i < n * reader.channels(); ++i) peak = std::max(peak, std::abs(piece[i]));
    }
    EXPECT_EQ(total, reader.frames());
    // A decoder that returned the right number of zeros would pass the count above but not this.
    EXPECT_GT(peak, 0.05f);
}

// Clip headers are read from the Ogg pages alone: for every generated sound, exactly what the
// decoder reports.
TEST(OggVorbisInfo, MatchesTheDecoderOnEveryGeneratedSound) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Harness::default_asset_root()))
        if (e.path().extension() == ".ogg") files.push_back(e.path());
    // Without this, an empty asset directory would let the loop below pass without comparing
    // anything.
    ASSERT_GT(files.size(), 100u) << "the build generates the sounds as Ogg Vorbis";
    for (const auto& file : files) {
        const auto info = read_ogg_vorbis_info(file);
        ASSERT_TRUE(info) << file;
        AudioFileReader reader(file);
        ASSERT_TRUE(reader.is_open()) << file;
        EXPECT_EQ(info->channels, reader.channels()) << file;
        EXPECT_EQ(info->rate, reader.rate()) << file;
        EXPECT_EQ(info->frames, reader.frames()) << file;
    }
}

TEST(OggVorbisInfo, DamagedFilesAreLeftToTheDecoder) {
    test_support::TempDir dir("quorin-ogg");
    const auto song = Harness::default_asset_root() / "Songs" / "0_ABC Song.ogg";
    std::ifstream in(song, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    // Makes sure the cuts below really shorten the song: both half its size and 58 bytes must fall
    // well inside it.
    ASSERT_GT(good.size(), 10000u);
    std::string bad_tail = good;
    bad_tail[bad_tail.size() - 3] ^= 0x55;  // the last page fails its CRC
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The 58 bytes of the last case are one whole Ogg page: 27 bytes of page header, one segment
    // length and the 30 bytes of the Vorbis identification header. Channels and rate are there,
    // but no later page gives the length.
    const Case cases[] = {
        {"empty", ""},
        {"a WAV named .ogg", wav(1, 8000, {1, 2, 3})},
        {"cut short", good.substr(0, good.size() / 2)},
        {"last page damaged", bad_tail},
        {"first page only", good.substr(0, 58)},
    };
    for (const Case& c : cases) EXPECT_FALSE(read_ogg_vorbis_info(write(dir, "x.ogg", c.bytes))) << c.name;
    // The intact bytes under the same name are accepted, so the refusals above come from the
    // content and not from the path.
    EXPECT_TRUE(read_ogg_vorbis_info(write(dir, "x.ogg", good)));
}
