// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "media_test_util.h"
#include "platform/media/recorder.h"

namespace quorin {
namespace {

using namespace media_test;

// Drives a Recorder through what can go wrong: bad targets and settings, calls in the wrong order,
// bad input, a write that fails midway and an object destroyed early. The order it expects is
// start, commits, stop, wait and then result; stop only asks for the finish, and wait blocks until
// it is done. After each failure the tests look at the folder as well as the error, because a
// failed take may neither leave a stray file nor harm the recording saved before under the same
// name.
RecorderSettings small() { return RecorderSettings::mp4(320, 240, 48000, 2); }

// Takes the length of the container, not of one track. as_number turns the probed value into a
// number for the comparisons.
double duration_of(const std::string& path) {
    return as_number(probe(path)["format"]["duration"]);
}

TEST(RecorderFailureTest, StartIsRefusedWhereNothingCanBeWritten) {
    TempDir dir;
    std::string plain_file = dir.file("plain");
    std::ofstream(plain_file) << "x";
    // says is a piece of text the error has to contain, so that each refusal names its own cause.
    struct Case {
        std::string path;
        RecorderSettings settings;
        std::string says;
    };
    // 4:2:0 video stores colour at half the width and height, which an odd 321 can't be split
    // into.
    RecorderSettings odd = RecorderSettings::mp4(321, 240, 48000, 2);
    // RecorderSettings::wav takes only a rate and channels, so the picture size is set by hand to
    // get the forbidden mix.
    RecorderSettings wav_video = RecorderSettings::wav(48000, 2);
    wav_video.width = 320;
    wav_video.height = 240;
    RecorderSettings nothing = RecorderSettings::mp4(0, 0, 0, 0);
    RecorderSettings odd_rate = RecorderSettings::mp4(320, 240, 12345, 2);
    const std::vector<Case> cases = {
        {dir.file("missing/take.mp4"), small(), dir.file("missing")},
        {plain_file + "/take.mp4", small(), plain_file},
        {"", small(), "no file name"},
        {dir.file("odd.mp4"), odd, "even"},
        {dir.file("video.wav"), wav_video, "WAV"},
        {dir.file("nothing.mp4"), nothing, "needs video or audio"},
        {dir.file("rate.mp4"), odd_rate, "12345"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so no error or state carries over from the one before.
        Recorder recorder;
        EXPECT_FALSE(recorder.start(c.path, c.settings)) << c.path;
        EXPECT_NE(recorder.error().find(c.says), std::string::npos) << recorder.error();
        // A refused start counts as a recording that is over: finished, with a failed result
        // carrying the same error, and nothing left to stop. A recorder that was not started at
        // all reports finished() as false.
        EXPECT_TRUE(recorder.finished());
        EXPECT_FALSE(recorder.result().ok);
        EXPECT_EQ(recorder.result().error, recorder.error());
        EXPECT_FALSE(recorder.stop());
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain"}) << "nothing may be left behind";
}

TEST(RecorderFailureTest, ReadOnlyDirectoryIsRefused) {
    // Root may write to a directory whatever its mode, so the refusal can't be provoked there.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    // Without the owner's write bit no entry can be created in the directory, while reading and
    // entering it still work.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    Recorder recorder;
    EXPECT_FALSE(recorder.start(dir.file("take.mp4"), small()));
    EXPECT_NE(recorder.error().find("Permission denied"), std::string::npos) << recorder.error();
}

TEST(RecorderFailureTest, StopWithoutStartAndTwiceAreRefused) {
    TempDir dir;
    Recorder recorder;
    EXPECT_FALSE(recorder.stop());
    EXPECT_EQ(recorder.error(), "stop without a running recording");
    EXPECT_FALSE(recorder.finished());

    ASSERT_TRUE(recorder.start(dir.file("a.mp4"), small()));
    auto picture = make_picture(320, 240, 1);
    // One frame is enough for a file that can be finished; a take with no content ends as a
    // failure. The row length is 320 * 4 = 1280 bytes.
    ASSERT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 1280, 0));
    ASSERT_TRUE(recorder.stop());
    // Placed before wait on purpose: the message checked next belongs to the time between the two.
    EXPECT_FALSE(recorder.stop()) << "a second stop";
    EXPECT_EQ(recorder.error(), "the recording is already being finished");
    ASSERT_TRUE(recorder.wait());
    EXPECT_TRUE(recorder.result().ok);
    EXPECT_FALSE(recorder.stop()) << "stop after finishing";
}

TEST(RecorderFailureTest, SecondStartIsRefusedAndTheFirstRecordingCarriesOn) {
    TempDir dir;
    Recorder recorder;
    std::string first = dir.file("first.mp4");
    RecorderSettings settings = small();
    // The loop hands over its frames without pausing, and the length checked at the end depends on
    // all of them reaching the file.
    settings.block_when_behind = true;
    ASSERT_TRUE(recorder.start(first, settings));
    EXPECT_FALSE(recorder.start(dir.file("second.mp4"), small()));
    EXPECT_EQ(recorder.error(), "a recording is already running");
    auto picture = make_picture(320, 240, 1);
    // Frame i is stamped i / 30 s in nanoseconds, the last at 466,666,666. Fifteen frames of 1/30
    // s make 0.5 s. The int64_t cast matters: 3 * 1'000'000'000 already overflows a 32-bit int.
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 320 * 4,
                                          int64_t(i) * 1'000'000'000 / 30));
    ASSERT_TRUE(recorder.stop());
    // stop has returned but wait has not been called, so the first take still occupies the
    // recorder.
    EXPECT_FALSE(recorder.start(dir.file("second.mp4"), small())) << "still finishing";
    ASSERT_TRUE(recorder.wait());
    ASSERT_TRUE(recorder.result().ok) << recorder.result().error;
    // Neither refused start may have created second.mp4.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"first.mp4"});
    EXPECT_NEAR(duration_of(first), 0.5, 1.0 / 30);
}

TEST(RecorderFailureTest, CommitsOutsideARecordingOrWithBadInputAreRefused) {
    TempDir dir;
    Recorder recorder;
    auto picture = make_picture(320, 240, 1);
    auto tone = make_tone(0, 1024, 48000, 2);
    // No recording runs yet, so there is nothing to take the frame or the samples.
    EXPECT_FALSE(recorder.commit_frame(picture.data(), 320, 240, 1280, 0));
    EXPECT_FALSE(recorder.commit_samples(tone.data(), 1024, 0));

    // A rate and channel count of 0 ask for a file without sound.
    ASSERT_TRUE(recorder.start(dir.file("v.mp4"), RecorderSettings::mp4(320, 240, 0, 0)));
    EXPECT_FALSE(recorder.commit_samples(tone.data(), 1024, 0)) << "no audio track";
    EXPECT_FALSE(recorder.commit_frame(nullptr, 320, 240, 1280, 0));
    // A row of 320 px needs 1280 bytes, and 100 would make rows overlap.
    EXPECT_FALSE(recorder.commit_frame(picture.data(), 320, 240, 100, 0)) << "short rows";
    EXPECT_FALSE(recorder.commit_frame(picture.data(), 0, 240, 1280, 0));
    EXPECT_FALSE(recorder.commit_frame(picture.data(), 320, 240, 1280, -1));
    // The refusals above must not spoil the take: a good frame is still accepted and the file ends
    // well.
    EXPECT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 1280, 0));
    ASSERT_TRUE(recorder.stop());
    ASSERT_TRUE(recorder.wait());
    EXPECT_TRUE(recorder.result().ok) << recorder.result().error;
    // The picture and the time are valid; only the recording is over.
    EXPECT_FALSE(recorder.commit_frame(picture.data(), 320, 240, 1280, 1'000'000'000));
}

// A full disk, as a file-size limit: the error is reported, the half-written file is removed
// and the recording saved before survives.
TEST(RecorderFailureTest, WriteFailureKeepsThePreviousFile) {
    TempDir dir;
    std::string path = dir.file("Quorinvideo.mp4");
    Recorder recorder;
    ASSERT_TRUE(record(recorder, path, small(), Take{.seconds = 1.0}).ok);
    // The size stands for the content of the first take and is compared after the failure.
    auto before = std::filesystem::file_size(path);

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, the "File too large" expected below.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, to 262,144 bytes, since a process without privileges
    // couldn't raise the hard one again.
    limited.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Noise compresses badly, and with a larger picture and three seconds the file is meant to run
    // past the limit.
    RecordingResult result = record(recorder, path, RecorderSettings::mp4(640, 360, 48000, 2),
                                    Take{.seconds = 3.0, .noise = true});
    // Limit and handler hold for the whole process, so both go back before the checks and the
    // tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    // The error names the path the caller asked for, so it makes sense to someone who knows
    // nothing of a temporary file.
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Quorinvideo.mp4"});
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_NEAR(duration_of(path), 1.0, 1.0 / 30);
}

TEST(RecorderFailureTest, TargetThatCannotBeReplacedIsAnErrorResult) {
    TempDir dir;
    std::string path = dir.file("taken");
    // A directory with a file in it occupies the target name, so no recording can be put there
    // without destroying what it holds.
    std::filesystem::create_directory(path);
    std::ofstream(path + "/inside") << "kept";
    Recorder recorder;
    RecordingResult result = record(recorder, path, small(), Take{.seconds = 0.5});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    // Only the directory may remain, without a finished take stranded under another name.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::exists(path + "/inside"));
}

TEST(RecorderFailureTest, LeavingWhileRecordingThrowsTheTakeAway) {
    TempDir dir;
    std::string path = dir.file("Quorinvideo.mp4");
    {
        // The one-second take saved here is what both abandoned ones below have to leave alone.
        Recorder first;
        ASSERT_TRUE(record(first, path, small(), Take{.seconds = 1.0}).ok);
    }
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.start(path, small()));
        auto picture = make_picture(320, 240, 2);
        // The block ends without stop, so the destructor meets a running recording that already
        // holds a frame.
        ASSERT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 1280, 0));
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Quorinvideo.mp4"});
    EXPECT_NEAR(duration_of(path), 1.0, 1.0 / 30);

    Recorder cancelled;
    ASSERT_TRUE(cancelled.start(path, small()));
    // After cancel, wait still returns true, because the recording did come to its end. That it
    // failed is told by the result.
    cancelled.cancel();
    ASSERT_TRUE(cancelled.wait());
    EXPECT_FALSE(cancelled.result().ok);
    EXPECT_NE(cancelled.result().error.find("cancelled"), std::string::npos);
    EXPECT_NEAR(duration_of(path), 1.0, 1.0 / 30);
}

TEST(RecorderFailureTest, LeavingWhileFinishingCompletesTheFile) {
    TempDir dir;
    std::string path = dir.file("Quorinvideo.mp4");
    {
        Recorder recorder;
        RecorderSettings settings = small();
        settings.block_when_behind = true;
        ASSERT_TRUE(recorder.start(path, settings));
        for (int i = 0; i < 30; ++i) {
            // Thirty different pictures, one for each slot of the 30 fps file, make exactly 1.0 s.
            auto picture = make_picture(320, 240, i);
            ASSERT_TRUE(recorder.commit_frame(picture.data(), 320, 240, 1280,
                                              int64_t(i) * 1'000'000'000 / 30));
        }
        // No wait follows, so the destructor runs while the file may still be in the making.
        // Unlike an unstopped take, this one has to be completed: 1.0 s in the file shows that no
        // frame was lost.
        ASSERT_TRUE(recorder.stop());
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Quorinvideo.mp4"});
    EXPECT_NEAR(duration_of(path), 1.0, 1.0 / 30);
}

}  // namespace
}  // namespace quorin
