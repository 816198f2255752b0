// SPDX-License-Identifier: Apache-2.0
// The browser build's reading of an MP4's boxes, against what FFmpeg reads of the same files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/media/media_reader.h"
#include "platform/web/mp4_info.h"
#include "tests/platform/media/media_test_util.h"

namespace quorin::media_test {
namespace {

// Makes small clips with ffmpeg, reads each one twice and compares the answers: web::read_mp4_info
// parses the bytes in memory, MediaReader opens the same file by path and serves as the reference.
// The second test turns to input that has to be refused: a file with sound only, plain text, and a
// good clip cut short at many points. bytes_of links the two sides by loading a file whole; a file
// that can't be opened comes back as an empty string, so the mistake shows up as a refusal in the
// test.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

struct Clip {
    const char* name;
    std::vector<std::string> ffmpeg;  // the output path is appended
};

TEST(Mp4Info, AgreesWithFfmpegOnRateFrameCountSizeAndWhetherThereIsSound) {
    const Clip clips[] = {
        {"30 fps with sound, index at the end",
         {"-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=2", "-f", "lavfi", "-i", "sine=sample_rate=44100:d=2",
          "-c:v", "libx264", "-bf", "2", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "1", "-shortest"}},
        {"NTSC rate, index first, no sound",
         {"-f", "lavfi", "-i", "testsrc=s=640x360:r=30000/1001:d=1.5", "-c:v", "libx264", "-pix_fmt", "yuv420p",
          "-movflags", "+faststart"}},
        {"25 fps, stereo 48 kHz",
         {"-f", "lavfi", "-i", "testsrc=s=160x90:r=25:d=1", "-f", "lavfi", "-i", "sine=sample_rate=48000:d=1",
          "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2", "-shortest"}},
    };
    TempDir dir;
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir.path() / "clip.mp4").string();
        // A copy, because the table is const and the output path has to come last on ffmpeg's
        // command line.
        std::vector<std::string> args = c.ffmpeg;
        args.push_back(path);
        run_ffmpeg(args);
        MediaReader reader;
        ASSERT_TRUE(reader.open(path)) << reader.error();
        const VideoInfo& want = reader.info();
        VideoInfo got;
        std::string error;
        ASSERT_TRUE(web::read_mp4_info(bytes_of(path), got, error)) << error;
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.frame_count, want.frame_count);
        // Tight enough to tell 30000/1001 (29.97003) from a rounded 29.97.
        EXPECT_NEAR(got.frame_rate(), want.frame_rate(), 1e-6);
        // Worked out from the picture alone, so a sound track of slightly different length doesn't
        // matter. 45 frames at 30000/1001 last 1.5015 s, which the tolerance keeps apart from a
        // plain 1.5.
        EXPECT_NEAR(got.duration, static_cast<double>(want.frame_count) / want.frame_rate(), 1e-3);
        EXPECT_EQ(got.has_audio, want.has_audio);
    }
}

TEST(Mp4Info, RefusesWhatIsNoVideoAndSurvivesEveryCutOfAFile) {
    TempDir dir;
    const std::string sound = (dir.path() / "sound.mp4").string();
    run_ffmpeg({"-f", "lavfi", "-i", "sine=d=0.5", "-c:a", "aac", sound});
    VideoInfo info;
    std::string error;
    // The boxes are well formed here; what is missing is a picture track, and the message has to
    // say so rather than call the file broken.
    EXPECT_FALSE(web::read_mp4_info(bytes_of(sound), info, error));
    EXPECT_EQ(error, "the file has no video track");
    EXPECT_FALSE(web::read_mp4_info("not a video at all", info, error));
    EXPECT_EQ(error, "not an MP4 file (no movie box)");
    // Both refusals went through the same info, and neither may leave a frame count in it.
    EXPECT_EQ(info.frame_count, 0);

    const std::string clip = (dir.path() / "clip.mp4").string();
    make_red_blue_clip(clip);
    const std::string whole = bytes_of(clip);
    // From here on info holds the facts of the whole clip, against which the cuts are measured.
    ASSERT_TRUE(web::read_mp4_info(whole, info, error)) << error;
    // Every cut (the sanitizers watch the reads): a refusal, or the whole file's own facts.
    for (std::size_t n = 0; n < whole.size(); n += 7) {
        // Fresh for each cut, so a count left by an earlier one can't pass for this one's.
        VideoInfo cut;
        if (web::read_mp4_info(std::string_view(whole).substr(0, n), cut, error)) {
            // Accepting a cut is fine only with the full count; the number of frames that happen
            // to fit before the cut would be wrong.
            EXPECT_EQ(cut.frame_count, info.frame_count) << n;
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(cut.frame_count, 0);
        }
    }
}

}  // namespace
}  // namespace quorin::media_test
