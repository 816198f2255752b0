// SPDX-License-Identifier: Apache-2.0
#include "platform/media/recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "media_test_util.h"
#include "platform/media/media_reader.h"

namespace quorin {
namespace {

using namespace media_test;

// Records generated pictures and tones, then inspects the finished file from outside, with probe
// for its streams and with a decoder for pixels and samples. Most tests go through record, which
// takes the settings and a Take and returns the result; those that need exact time stamps or their
// own content call start, commit, stop and wait themselves. Time stamps are nanoseconds on the
// recording's own clock, and the file's length and frame count follow from them. One frame of the
// 30 fps grid, kFrame, is the usual tolerance for lengths.
constexpr double kFrame = 1.0 / 30;

// rate and channels describe the sound. name becomes part of the test's name, so GoogleTest allows
// only letters, digits and underscores in it, and it must be unique within the suite.
struct Mp4Case {
    const char* name;
    int width, height, rate, channels;
};

// GoogleTest finds this by argument lookup and prints the name in its messages; without it a case
// would be shown as raw bytes.
void PrintTo(const Mp4Case& c, std::ostream* os) { *os << c.name; }

class RecorderMp4Test : public ::testing::TestWithParam<Mp4Case> {};

// The screen recordings' shapes: the microphone one at 1280 x 720 and the 1920 x 1080 ones.
TEST_P(RecorderMp4Test, WritesH264AndAacWithTheRecordingSettings) {
    const Mp4Case c = GetParam();
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("take.mp4");
    RecordingResult result = record(recorder, path,
                                    RecorderSettings::mp4(c.width, c.height, c.rate, c.channels),
                                    Take{.seconds = 2.0});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.path, path);
    // Checked first, since a dropped frame would explain a wrong count further down.
    EXPECT_EQ(recorder.dropped_frames(), 0);

    auto probed = probe(path);
    const auto* video = stream_of(probed, "video");
    const auto* audio = stream_of(probed, "audio");
    // probed is printed on failure because a missing stream is best understood from what the file
    // does hold.
    ASSERT_TRUE(video && audio) << probed.dump();
    // The recorder's own word is compared with the file, then pinned to H.264, so a fallback to
    // another encoder fails the next check even if it is reported correctly.
    EXPECT_EQ((*video)["codec_name"], recorder.video_codec());
    EXPECT_EQ(recorder.video_codec(), "h264") << "the Debian FFmpeg carries an H.264 encoder";
    EXPECT_EQ((*video)["width"], c.width);
    EXPECT_EQ((*video)["height"], c.height);
    EXPECT_EQ((*video)["pix_fmt"], "yuv420p");
    // Both rates have to be 30: avg_frame_rate is frames over time, so uneven spacing or a missing
    // slot can move it while r_frame_rate stays.
    EXPECT_DOUBLE_EQ(rate_of((*video)["r_frame_rate"]), 30.0);
    EXPECT_DOUBLE_EQ(rate_of((*video)["avg_frame_rate"]), 30.0);
    // Two seconds at 30 fps: 2.0 * 30 = 60.
    EXPECT_EQ(as_number((*video)["nb_read_frames"]), 60);
    EXPECT_NEAR(as_number((*video)["duration"]), 2.0, kFrame);
    EXPECT_EQ((*audio)["codec_name"], "aac");
    EXPECT_EQ(as_number((*audio)["sample_rate"]), c.rate);
    EXPECT_EQ((*audio)["channels"], c.channels);
    // AAC is coded in blocks of 1024 samples, 23.2 ms at 44100 Hz and 21.3 ms at 48000 Hz. A track
    // rounded to a whole block stays within the 33.3 ms of kFrame.
    EXPECT_NEAR(as_number((*audio)["duration"]), 2.0, kFrame);
    EXPECT_NEAR(as_number(probed["format"]["duration"]), 2.0, kFrame);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"take.mp4"}) << "temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RecorderMp4Test,
                         ::testing::Values(Mp4Case{"Mic720p", 1280, 720, 44100, 1},
                                           Mp4Case{"Screen1080p", 1920, 1080, 48000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecorderTest, KeyFrameEveryThreeSeconds) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("keys.mp4");
    auto result = record(recorder, path, RecorderSettings::mp4(320, 240, 48000, 2),
                         Take{.seconds = 7.0});
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<double> keys = key_frame_times(path);
    // Key frames belong at 0, 3 and 6 s; the next would come at 9 s, after the end. An exact count
    // also catches extra ones that an encoder inserts at scene changes.
    ASSERT_EQ(keys.size(), 3u);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_NEAR(keys[i], 3.0 * i, 1e-3);
}

// Rate control only comes near its target, so the test accepts a quarter either way: 4,432,320 to
// 7,387,200 bits per second.
TEST(RecorderTest, VideoBitRateIsTheTarget) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("rate.mp4");
    auto result = record(recorder, path, RecorderSettings::mp4(1280, 720, 48000, 2),
                         Take{.seconds = 4.0});
    ASSERT_TRUE(result.ok) << result.error;
    auto probed = probe(path);
    const auto* video = stream_of(probed, "video");
    ASSERT_TRUE(video);
    EXPECT_NEAR(as_number((*video)["bit_rate"]), 5'909'760, 5'909'760 * 0.25);
}

// Frames arrive at the rate the app draws; the file keeps its 30 fps grid.
TEST(RecorderTest, FramesArePlacedOnTheThirtyFpsGrid) {
    // At 60 Hz 120 pictures are drawn in 2 s, two for each slot, and 60 remain. At 15 Hz there are
    // 30, landing on slots 0, 2, 4 up to 58; the odd slots between are filled by repeating, which
    // makes 59 frames.
    struct Case {
        int draw_rate;
        int frames_in_file;
    };
    // At 15 Hz the last picture, drawn at 29/15 s, fills slot 58.
    for (Case c : {Case{60, 60}, Case{15, 59}}) {
        TempDir dir;
        Recorder recorder;
        std::string path = dir.file("grid.mp4");
        auto result = record(recorder, path, RecorderSettings::mp4(320, 240, 48000, 2),
                             Take{.seconds = 2.0, .frame_rate = c.draw_rate});
        ASSERT_TRUE(result.ok) << result.error;
        auto probed = probe(path);
        const auto* video = stream_of(probed, "video");
        ASSERT_TRUE(video);
        EXPECT_EQ(as_number((*video)["nb_read_frames"]), c.frames_in_file) << c.draw_rate;
        EXPECT_DOUBLE_EQ(rate_of((*video)["r_frame_rate"]), 30.0) << c.draw_rate;
        // Two frames of tolerance, because the 15 Hz video ends at 59 / 30 = 1.967 s, a whole slot
        // before the sound.
        EXPECT_NEAR(as_number(probed["format"]["duration"]), 2.0, 2 * kFrame) << c.draw_rate;
    }
}

// A stall of under a second is filled with the last picture; a longer one (the clock jumped)
// is left as a gap instead of making the encoder catch up.
TEST(RecorderTest, OnlyShortStallsAreFilled) {
    // With a pause of 0.5 s picture 10 moves from slot 10 to slot 25, and the 15 slots from 10 to
    // 24 are filled: 10 + 15 + 10 = 35. With 5 s it lands on slot 160, the 150 slots before it
    // stay empty, and the file holds just the 20 pictures committed.
    struct Case {
        double pause;
        int frames_in_file;
    };
    for (Case c : {Case{0.5, 10 + 15 + 10}, Case{5.0, 20}}) {
        TempDir dir;
        Recorder recorder;
        std::string path = dir.file("stall.mp4");
        // No sound, so the length measured at the end comes from the picture times alone.
        RecorderSettings settings = RecorderSettings::mp4(320, 240, 0, 0);
        settings.block_when_behind = true;
        ASSERT_TRUE(recorder.start(path, settings));
        auto picture = make_picture(320, 240, 3);
        for (int i = 0; i < 20; ++i) {
            // Pictures 0 to 9 keep their time and the later ones are all shifted by the pause.
            // Rounding to whole nanoseconds keeps floating-point error from pushing a stamp below
            // its slot.
            double t = i / 30.0 + (i >= 10 ? c.pause : 0.0);
            ASSERT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 1280,
                                              std::llround(t * 1e9)));
        }
        ASSERT_TRUE(recorder.stop());
        ASSERT_TRUE(recorder.wait());
        ASSERT_TRUE(recorder.result().ok) << recorder.result().error;
        auto probed = probe(path);
        const auto* video = stream_of(probed, "video");
        ASSERT_TRUE(video);
        EXPECT_EQ(as_number((*video)["nb_read_frames"]), c.frames_in_file) << c.pause;
        // The gap stays part of the length: after a 5 s pause 20 frames span 20 / 30 + 5 = 5.667
        // s. A recorder that closed the gap would pass the frame count and fail here.
        EXPECT_NEAR(as_number(probed["format"]["duration"]), 20 / 30.0 + c.pause, kFrame)
            << c.pause;
    }
}

TEST(RecorderTest, PicturesOfAnotherSizeAreScaled) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("scaled.mp4");
    // The pictures are 2:1 and the video 16:9, so size and shape both differ. Only the size of the
    // result is checked, not how the picture is fitted into it.
    auto result = record(recorder, path, RecorderSettings::mp4(1280, 720, 48000, 2),
                         Take{.seconds = 0.5, .picture_width = 1000, .picture_height = 500});
    ASSERT_TRUE(result.ok) << result.error;
    auto probed = probe(path);
    const auto* video = stream_of(probed, "video");
    ASSERT_TRUE(video);
    EXPECT_EQ((*video)["width"], 1280);
    EXPECT_EQ((*video)["height"], 720);
}

// Written as BT.709 and read back by the player's decoder: a mismatch of colour matrices
// shows as saturated colours shifted by tens of levels.
TEST(RecorderTest, ColoursSurviveRecordingAndPlayback) {
    const Rgb bars[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {255, 200, 0},
                        {40, 90, 160}};
    // Six bars of 64 px make the width of 384.
    const int width = 384, height = 64;
    std::vector<uint8_t> picture(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture[(size_t(y) * width + x) * 4];
            // Column x belongs to bar x / 64, which runs from 0 to 5.
            const Rgb& c = bars[x / 64];
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        }
    TempDir dir;
    std::string path = dir.file("bars.mp4");
    RecorderSettings settings = RecorderSettings::mp4(width, height, 0, 0);
    settings.block_when_behind = true;
    Recorder recorder;
    ASSERT_TRUE(recorder.start(path, settings));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(recorder.commit_frame(picture.data(), width, height, width * 4,
                                          int64_t(i) * 1'000'000'000 / 30));
    ASSERT_TRUE(recorder.stop());
    ASSERT_TRUE(recorder.wait());
    ASSERT_TRUE(recorder.result().ok) << recorder.result().error;

    MediaReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.error();
    VideoFrame frame;
    AudioChunk audio;
    // One frame is enough, as all ten are the same picture.
    ASSERT_EQ(reader.read(frame, audio), MediaReader::Item::Video);
    for (int bar = 0; bar < 6; ++bar) {
        // Samples the middle of each bar, row 32 and column bar * 64 + 32, so column 160 for bar
        // 2. Near an edge the halved colour resolution and the compression would mix in the
        // neighbouring bar.
        const uint8_t* p = &frame.rgba[(size_t(height / 2) * width + bar * 64 + 32) * 4];
        // Eight levels leave room for lossy coding and rounding, yet lie well below the shift a
        // wrong matrix causes.
        EXPECT_NEAR(p[0], bars[bar].r, 8) << "bar " << bar;
        EXPECT_NEAR(p[1], bars[bar].g, 8) << "bar " << bar;
        EXPECT_NEAR(p[2], bars[bar].b, 8) << "bar " << bar;
    }
}

TEST(RecorderTest, AudioOnlyMp4IsAac) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("voice.mp4");
    auto result = record(recorder, path, RecorderSettings::mp4_audio(48000, 2),
                         Take{.seconds = 1.5});
    ASSERT_TRUE(result.ok) << result.error;
    auto probed = probe(path);
    // A null stream is the expected answer here: the file must not carry an empty video track.
    EXPECT_EQ(stream_of(probed, "video"), nullptr);
    const auto* audio = stream_of(probed, "audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ((*audio)["codec_name"], "aac");
    EXPECT_EQ(as_number((*audio)["sample_rate"]), 48000);
    EXPECT_EQ((*audio)["channels"], 2);
    EXPECT_NEAR(as_number(probed["format"]["duration"]), 1.5, kFrame);
    EXPECT_EQ(recorder.video_codec(), "");
}

// Decodes a WAV file back to its 16-bit samples.
std::vector<int16_t> wav_samples(const std::string& path) {
    // s16le to standard output is bare samples without a header, so the bytes can be taken as they
    // are. -nostdin keeps ffmpeg from reading the input of the test run.
    ProcessResult r = run_process({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f",
                                   "s16le", "-"});
    // Two bytes make a sample. Copying them avoids reading a char buffer through an int16_t
    // pointer, and as the data is little-endian it gives the right values on a little-endian
    // machine.
    std::vector<int16_t> samples(r.out.size() / 2);
    std::memcpy(samples.data(), r.out.data(), samples.size() * 2);
    return samples;
}

TEST(RecorderTest, WavHoldsTheSamplesAsSixteenBitPcm) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("sound.wav");
    ASSERT_TRUE(recorder.start(path, RecorderSettings::wav(22050, 2)));
    // Left: values across the range, beyond it clipped. Right: the negatives.
    const std::vector<float> left = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 0.25f};
    std::vector<float> samples;
    for (float v : left) {
        // Samples are interleaved, left before right, so the eight values become sixteen floats.
        samples.push_back(v);
        samples.push_back(-v);
    }
    // The count is per channel, 8 here and not 16. Passing samples.size() would make the recorder
    // read past the end of the vector.
    ASSERT_TRUE(recorder.commit_samples(samples.data(), int(left.size()), 0));
    ASSERT_TRUE(recorder.stop());
    ASSERT_TRUE(recorder.wait());
    ASSERT_TRUE(recorder.result().ok) << recorder.result().error;

    auto probed = probe(path);
    const auto* audio = stream_of(probed, "audio");
    ASSERT_TRUE(audio);
    EXPECT_EQ((*audio)["codec_name"], "pcm_s16le");
    EXPECT_EQ(as_number((*audio)["sample_rate"]), 22050);
    EXPECT_EQ((*audio)["channels"], 2);
    // Values are scaled by 32768 and clipped: 0.5 gives 16384 and 0.25 gives 8192, while 1.0 would
    // give 32768 and is held at 32767. -1.0 fits exactly as -32768, and 1.5 and -1.5 end at the
    // same two limits.
    const std::vector<int16_t> expected = {0,      0,      16384, -16384, -16384, 16384,
                                           32767,  -32768, -32768, 32767, 32767,  -32768,
                                           -32768, 32767,  8192,  -8192};
    // PCM loses nothing, so the samples have to match exactly, order of channels included.
    EXPECT_EQ(wav_samples(path), expected);
}

// A microphone that starts later than the clock: the audio is placed where it belongs.
TEST(RecorderTest, LateAudioIsPrecededBySilence) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("late.wav");
    // Sound that begins at 0.5 s of a one-second take leaves 0.5 * 8000 = 4000 samples to be
    // filled with silence.
    auto result = record(recorder, path, RecorderSettings::wav(8000, 1),
                         Take{.seconds = 1.0, .audio_start = 0.5});
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<int16_t> samples = wav_samples(path);
    // The full 8000 show that the silence was added in front; sound merely moved to the start
    // would give 4000.
    ASSERT_EQ(samples.size(), 8000u);
    // ASSERT stops at the first wrong sample instead of reporting thousands.
    for (size_t i = 0; i < 4000; ++i) ASSERT_EQ(samples[i], 0) << i;
    // Looks a little past the start, since the first sample of a tone may itself be zero.
    EXPECT_NE(samples[4002], 0);
}

TEST(RecorderTest, TwoRecordingsInARowLeaveOneFileHoldingTheSecond) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("Quorinvideo.mp4");
    // The same recorder is used twice, so this also shows that finishing one take leaves it ready
    // for the next.
    ASSERT_TRUE(record(recorder, path, RecorderSettings::mp4(320, 240, 48000, 2),
                       Take{.seconds = 1.0})
                    .ok);
    // Size, sound format and length all differ from the first take, so the 640 px and 2.0 s below
    // can only come from this one.
    auto second = record(recorder, path, RecorderSettings::mp4(640, 480, 44100, 1),
                         Take{.seconds = 2.0});
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Quorinvideo.mp4"});
    auto probed = probe(path);
    const auto* video = stream_of(probed, "video");
    ASSERT_TRUE(video);
    EXPECT_EQ((*video)["width"], 640);
    EXPECT_NEAR(as_number(probed["format"]["duration"]), 2.0, kFrame);
}

TEST(RecorderTest, StopRightAfterStartWritesNothingAndKeepsTheOldFile) {
    TempDir dir;
    Recorder recorder;
    std::string path = dir.file("Quorinvideo.mp4");
    ASSERT_TRUE(record(recorder, path, RecorderSettings::mp4(320, 240, 48000, 2)).ok);
    ASSERT_TRUE(recorder.start(path, RecorderSettings::mp4(320, 240, 48000, 2)));
    // Nothing was committed between start and stop, so there is no content to make a file from.
    ASSERT_TRUE(recorder.stop());
    // wait succeeds although the recording failed: it tells that the end was reached, and the
    // result tells how.
    ASSERT_TRUE(recorder.wait());
    EXPECT_FALSE(recorder.result().ok);
    EXPECT_EQ(recorder.result().error, "nothing was recorded to " + path);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Quorinvideo.mp4"});
    // The length of the earlier take, which the empty one must not have replaced.
    EXPECT_NEAR(as_number(probe(path)["format"]["duration"]), 1.0, kFrame);
}

}  // namespace
}  // namespace quorin
