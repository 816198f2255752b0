// SPDX-License-Identifier: Apache-2.0
#include "platform/media/video_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "media_test_util.h"

namespace quorin {
namespace {

using namespace media_test;
using namespace std::chrono_literals;

// Plays a short generated clip through VideoDecoder and checks which frames, positions and sound
// come out. SetUp writes the clip into the fixture's own directory, and each test opens it with a
// decoder of its own. Because decoding runs in the background, the tests reach a given play time
// through show(), which polls until the wanted frame or the end arrives, and then compare frame
// indexes exactly. The clip has 60 frames at 30 per second, so play time 1.5 means frame 45 and
// the whole lasts two seconds.
class VideoDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        clip_ = dir_.file("red_blue.mp4");
        make_red_blue_clip(clip_);
    }

    // The decoder works in the background: poll at `play_time` until the frame for that time
    // is on screen (or the clip ended). Returns the last frame poll() handed out.
    static std::shared_ptr<const VideoFrame> show(VideoDecoder& d, double play_time) {
        // The small addition guards against rounding: 29/30 * 30 may come out a hair below 29, and
        // floor would then give 28.
        auto wanted = int64_t(std::floor(play_time * d.frame_rate() + 1e-6));
        std::shared_ptr<const VideoFrame> last;
        auto give_up = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < give_up) {
            // poll() returns null when there is nothing new, so the last real frame is kept.
            if (auto f = d.poll(play_time)) last = f;
            // The end check matters for times past the clip: at 100 s the wanted index is 3000,
            // which never comes.
            if ((last && last->index >= wanted) || d.end_reached()) break;
            std::this_thread::sleep_for(1ms);
        }
        return last;
    }

    TempDir dir_;
    std::string clip_;
};

bool is_blue(const VideoFrame& f) {
    Rgb c = centre_colour(f.rgba, f.width, f.height);
    return c.b > 200 && c.r < 40 && c.g < 40;
}

TEST_F(VideoDecoderTest, PlaysEveryFrameToTheEnd) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip_)) << decoder.error();
    EXPECT_EQ(decoder.frame_count(), 60);
    EXPECT_DOUBLE_EQ(decoder.frame_rate(), 30.0);
    EXPECT_EQ(decoder.width(), 320);
    EXPECT_EQ(decoder.height(), 240);
    EXPECT_EQ(decoder.current_frame(), 0);
    for (int64_t i = 0; i < 60; ++i) {
        EXPECT_FALSE(decoder.end_reached()) << "before frame " << i;
        auto f = show(decoder, decoder.frame_time(i));
        ASSERT_TRUE(f);
        // An exact match, because the time asked for advances one frame per step and no frame may
        // be skipped.
        ASSERT_EQ(f->index, i);
        EXPECT_EQ(decoder.current_frame(), i);
    }
    // The last frame is shown; the end is seen once the decoder has confirmed there is no more.
    auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!decoder.end_reached() && std::chrono::steady_clock::now() < give_up) {
        EXPECT_EQ(decoder.poll(10.0), nullptr);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(decoder.end_reached());
    EXPECT_EQ(decoder.current_frame(), 59);
}

TEST_F(VideoDecoderTest, NothingNewMeansKeepTheFrameShown) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip_));
    ASSERT_TRUE(show(decoder, 0.0));
    // Without this pause the checks below could pass merely because no further frame was decoded
    // yet.
    std::this_thread::sleep_for(50ms);  // let the queue fill
    EXPECT_EQ(decoder.poll(0.0), nullptr) << "frame 0 handed out twice";
    EXPECT_EQ(decoder.poll(0.5 / 30), nullptr) << "frame 1 is not due yet";
}

TEST_F(VideoDecoderTest, LateFramesAreSkipped) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip_));
    // 1.5 * 30 = 45, so the 45 frames before it are already late.
    auto f = show(decoder, 1.5);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->index, 45);
    EXPECT_TRUE(is_blue(*f));
}

TEST_F(VideoDecoderTest, SeekJumpsToTheFrame) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(clip_));
    ASSERT_TRUE(show(decoder, 0.2));
    struct Case {
        int64_t target;
        int64_t landed;
    };
    for (Case c : {Case{45, 45}, Case{29, 29}, Case{0, 0}, Case{1000, 59}, Case{-5, 0}}) {
        decoder.seek(c.target);
        // Checked before any poll, so the position must change in seek() itself, clamped to 0..59.
        EXPECT_EQ(decoder.current_frame(), c.landed) << "the slider must not jump back";
        EXPECT_FALSE(decoder.end_reached());
        auto f = show(decoder, decoder.frame_time(c.landed));
        ASSERT_TRUE(f) << "target " << c.target;
        // A frame left over from before the seek shows up here: a stale 45 after seeking to 29
        // would end show() at once with the wrong index.
        EXPECT_EQ(f->index, c.landed);
    }
    // After the end, a seek back plays on.
    decoder.seek(59);
    show(decoder, 100.0);
    decoder.seek(10);
    EXPECT_FALSE(decoder.end_reached());
    auto f = show(decoder, decoder.frame_time(11));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->index, 11);
}

TEST_F(VideoDecoderTest, AudioTrackFeedsTheMixerAndCanBeSwitchedOff) {
    VideoDecoder decoder(AudioFormat{48000, 2});
    ASSERT_TRUE(decoder.open(clip_));
    size_t total = 0;
    std::vector<float> buffer(1024 * 2);
    for (int64_t i = 0; i < 60; ++i) {
        show(decoder, decoder.frame_time(i));
        // At most 60 * 1024 = 61440 audio frames are read here, so the rest is drained after the
        // end is reached.
        total += decoder.read_audio(buffer.data(), 1024);
    }
    auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!decoder.end_reached() && std::chrono::steady_clock::now() < give_up) decoder.poll(9);
    size_t got;
    while ((got = decoder.read_audio(buffer.data(), 1024)) > 0) total += got;
    // Counted in frames, not single samples: two seconds at 48000 give 96000, whatever the channel
    // count.
    EXPECT_NEAR(double(total), 2.0 * 48000, 2048);

    decoder.set_audio_enabled(false);
    decoder.seek(0);
    show(decoder, 1.0);
    EXPECT_EQ(decoder.read_audio(buffer.data(), 1024), 0u);
    decoder.set_audio_enabled(true);
    decoder.seek(0);
    show(decoder, 1.0);
    EXPECT_GT(decoder.read_audio(buffer.data(), 1024), 0u) << "sound back on after a restart";
}

TEST_F(VideoDecoderTest, BadClipIsRefusedAndAnotherReplacesIt) {
    VideoDecoder decoder;
    std::string missing = dir_.file("missing.mp4");
    EXPECT_FALSE(decoder.open(missing));
    EXPECT_FALSE(decoder.is_open());
    EXPECT_NE(decoder.error().find(missing), std::string::npos);
    EXPECT_EQ(decoder.poll(1.0), nullptr);
    // A closed decoder must not look like one that has finished its clip.
    EXPECT_FALSE(decoder.end_reached());
    decoder.seek(3);  // harmless while closed

    ASSERT_TRUE(decoder.open(clip_));
    EXPECT_TRUE(decoder.error().empty());
    // Moves on to frame 15, so that the reopened clip has a position to lose.
    ASSERT_TRUE(show(decoder, 0.5));
    ASSERT_TRUE(decoder.open(clip_)) << "reopening restarts the clip";
    auto f = show(decoder, 0.0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->index, 0);
}

}  // namespace
}  // namespace quorin
