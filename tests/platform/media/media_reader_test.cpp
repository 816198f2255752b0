// SPDX-License-Identifier: Apache-2.0
#include "platform/media/media_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "media_test_util.h"

namespace quorin {
namespace {

using namespace media_test;

// Every test gets its own folder and a newly encoded clip, so a test may add files beside it
// without affecting the others.
class MediaReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip_ = dir_.file("red_blue.mp4");
        // If ffmpeg fails here, the fatal failure makes GoogleTest skip the test body, so no test
        // runs on a missing clip.
        make_red_blue_clip(clip_);
    }
    TempDir dir_;
    std::string clip_;
};

// The limits leave room for the small colour shifts of YUV conversion and lossy encoding. Only the
// centre pixel is looked at, as the whole picture has one colour.
bool is_red(const VideoFrame& f) {
    Rgb c = centre_colour(f.rgba, f.width, f.height);
    return c.r > 200 && c.g < 40 && c.b < 40;
}
bool is_blue(const VideoFrame& f) {
    Rgb c = centre_colour(f.rgba, f.width, f.height);
    return c.b > 200 && c.r < 40 && c.g < 40;
}

TEST_F(MediaReaderTest, ReportsWhatTheFileHolds) {
    MediaReader reader;
    ASSERT_TRUE(reader.open(clip_)) << reader.error();
    const VideoInfo& info = reader.info();
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_DOUBLE_EQ(info.frame_rate(), 30.0);
    EXPECT_EQ(info.frame_count, 60);
    // 60 frames at 30 per second make 2 s; one frame of tolerance allows for how the container
    // rounds the track lengths.
    EXPECT_NEAR(info.duration, 2.0, 1.0 / 30);
    EXPECT_TRUE(info.has_audio);
    EXPECT_EQ(info.audio_sample_rate, 44100);
    EXPECT_EQ(info.audio_channels, 1);
}

TEST_F(MediaReaderTest, DecodesEveryFrameInOrderAsRgba) {
    MediaReader reader;
    ASSERT_TRUE(reader.open(clip_));
    // Set before the first read, so each item up to End must be a picture.
    reader.set_audio_enabled(false);
    VideoFrame video;
    AudioChunk audio;
    int64_t expected = 0;
    MediaReader::Item item;
    while ((item = reader.read(video, audio)) != MediaReader::Item::End) {
        ASSERT_EQ(item, MediaReader::Item::Video) << "audio while the track is off";
        ASSERT_EQ(video.index, expected);
        // The time follows from the index: frame 45 is at 1.5 s.
        EXPECT_DOUBLE_EQ(video.time, expected / 30.0);
        ASSERT_EQ(video.rgba.size(), size_t(320 * 240 * 4));
        // The first second, frames 0 to 29, is red and the second one, 30 to 59, is blue.
        EXPECT_TRUE(expected < 30 ? is_red(video) : is_blue(video)) << "frame " << expected;
        ++expected;
    }
    EXPECT_EQ(expected, 60);
}

// Key frames every 10 frames with reordering: the frames just before a key frame are the ones
// a careless seek skips.
TEST_F(MediaReaderTest, SeekLandsOnTheExactFrame) {
    MediaReader reader;
    ASSERT_TRUE(reader.open(clip_));
    struct Case {
        int64_t target;
        int64_t landed;
        bool red;
    };
    // Frames 29 and 9 lie just before the key frames at 30 and 10. Targets outside the clip are
    // clamped: 500 lands on 59 and -3 on 0. One reader serves all cases, so seeks go backwards too
    // and also start from the last frame.
    for (Case c : {Case{45, 45, false}, Case{29, 29, true}, Case{30, 30, false},
                   Case{9, 9, true}, Case{10, 10, true}, Case{0, 0, true}, Case{59, 59, false},
                   Case{500, 59, false}, Case{-3, 0, true}}) {
        ASSERT_TRUE(reader.seek(c.target)) << reader.error();
        VideoFrame video;
        AudioChunk audio;
        MediaReader::Item item;
        // Sound may come before the first picture after a seek, so it is skipped here, but it must
        // not start before the landing point, which is 1.5 s for frame 45.
        while ((item = reader.read(video, audio)) == MediaReader::Item::Audio) {
            EXPECT_GE(audio.time, c.landed / 30.0 - 1e-6) << "audio from before the target";
        }
        ASSERT_EQ(item, MediaReader::Item::Video) << "target " << c.target;
        EXPECT_EQ(video.index, c.landed) << "target " << c.target;
        EXPECT_TRUE(c.red ? is_red(video) : is_blue(video)) << "target " << c.target;
    }
}

TEST_F(MediaReaderTest, AudioIsTheToneConvertedToTheMixerFormat) {
    MediaReader reader;
    // The file holds 44100 Hz mono, so both the rate and the channel count have to be converted.
    ASSERT_TRUE(reader.open(clip_, AudioFormat{48000, 2}));
    VideoFrame video;
    AudioChunk audio;
    std::vector<float> left;
    bool channels_agree = true;
    MediaReader::Item item;
    while ((item = reader.read(video, audio)) != MediaReader::Item::End) {
        if (item != MediaReader::Item::Audio) continue;
        // Samples are interleaved left, right, so each step of two is one moment in time.
        for (size_t i = 0; i + 1 < audio.samples.size(); i += 2) {
            left.push_back(audio.samples[i]);
            channels_agree = channels_agree && audio.samples[i] == audio.samples[i + 1];
        }
    }
    EXPECT_TRUE(channels_agree) << "the mono track belongs on both channels";
    // Two seconds at 48000 Hz are 96000 samples per channel; the tolerance covers codec padding at
    // the ends.
    EXPECT_NEAR(double(left.size()), 2.0 * 48000, 2048);
    // 440 Hz crosses zero 880 times a second; a wrong rate or layout shifts this.
    int crossings = 0;
    // The first and last 4800 samples, 0.1 s each, are left out so that the edges of the track do
    // not distort the count. The 9600 taken off below match this: about 1.8 s remain, with some
    // 1584 crossings.
    for (size_t i = 4800; i + 1 < left.size() - 4800; ++i)
        crossings += (left[i] < 0) != (left[i + 1] < 0);
    double seconds = double(left.size() - 9600) / 48000;
    EXPECT_NEAR(crossings / seconds, 880, 10);
}

// A missing file, garbage, an empty file, sound without a picture and a folder must all fail in
// the same way: not open, with the path in the error.
TEST_F(MediaReaderTest, BadFilesAreRefusedWithAReason) {
    std::string garbage = dir_.file("garbage.mp4");
    std::ofstream(garbage) << std::string(4096, 'x');
    std::string empty = dir_.file("empty.mp4");
    std::ofstream{empty};
    std::string sound_only = dir_.file("sound.m4a");
    run_ffmpeg({"-f", "lavfi", "-i", "sine=duration=0.5", "-c:a", "aac", sound_only});
    for (const std::string& path :
         {dir_.file("missing.mp4"), garbage, empty, sound_only, dir_.path().string()}) {
        MediaReader reader;
        EXPECT_FALSE(reader.open(path)) << path;
        EXPECT_FALSE(reader.is_open());
        EXPECT_NE(reader.error().find(path), std::string::npos) << reader.error();
        VideoFrame video;
        AudioChunk audio;
        // Reading after a failed open must end at once, so a caller's read loop stops without a
        // separate check.
        EXPECT_EQ(reader.read(video, audio), MediaReader::Item::End);
    }
}

TEST_F(MediaReaderTest, NamesAreNeverReadAsProtocols) {
    // Would fetch from the network if the name were taken as a URL.
    MediaReader reader;
    EXPECT_FALSE(reader.open("http://127.0.0.1:9/clip.mp4"));
    // A colon in a file name is legal and must not make the reader look for a protocol.
    std::string odd = dir_.file("tcp:clip.mp4");
    std::filesystem::copy_file(clip_, odd);
    EXPECT_TRUE(reader.open(odd)) << reader.error();
}

// A clip cut short in the middle plays what it has and ends instead of failing or crashing.
TEST_F(MediaReaderTest, TruncatedClipEndsEarly) {
    std::string whole = dir_.file("front_index.mp4");
    // Moves the index to the front of the file. MP4 normally has it at the end, where the cut
    // below would remove it and the clip could not be opened at all.
    run_ffmpeg({"-i", clip_, "-c", "copy", "-movflags", "+faststart", whole});
    auto size = std::filesystem::file_size(whole);
    std::string cut = dir_.file("cut.mp4");
    std::filesystem::copy_file(whole, cut);
    std::filesystem::resize_file(cut, size / 2);

    MediaReader reader;
    ASSERT_TRUE(reader.open(cut)) << reader.error();
    VideoFrame video;
    AudioChunk audio;
    int frames = 0;
    MediaReader::Item item;
    // The comparison counts as 1 for a picture and 0 for sound.
    while ((item = reader.read(video, audio)) != MediaReader::Item::End)
        frames += item == MediaReader::Item::Video;
    EXPECT_GT(frames, 0);
    // Fewer than 60 shows that the cut really took pictures away and the test did not just play a
    // whole clip.
    EXPECT_LT(frames, 60);
}

}  // namespace
}  // namespace quorin
