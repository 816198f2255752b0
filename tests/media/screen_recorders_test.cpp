// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "media/screen_recorders.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/ui/text.h"
#include "platform/core/screen.h"
#include "platform/fsm/state_machine.h"
#include "tests/media/media_test_util.h"

using namespace quorin;
using namespace quorin::media;
using quorin::testing::MediaRig;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// One scene per variant: the recorder on "Rec" (with its own audio source), its machine on
// "Screen" with "secondsInt".
template <class R>
SceneEntry recorder_scene(const char* name, int seconds = 30) {
    // The lambda runs when the scene is loaded, after this function has returned, so it captures
    // `seconds` by value.
    return {name, [seconds](Scene& s) {
                SceneObject& m = s.create("Screen");
                auto& fsm = m.add<StateMachine>();
                fsm.variables().set("secondsInt", FsmValue(seconds));
                SceneObject& o = s.create("Rec");
                o.add<AudioSource>();
                auto& r = o.add<R>();
                // For Record the branch is discarded at compile time, so that type needs no `fsm`
                // member; its machine is still in the scene but not connected to it.
                if constexpr (!std::is_same_v<R, Record>) r.fsm = fsm;
                // Something the app plays, for the listener recorders.
                auto& tone = s.create("Tone").add<AudioSource>();
                auto clip = std::make_shared<AudioClip>();
                clip->name = "tone";
                clip->frequency = 44100;
                clip->channels = 1;
                // Sixty seconds of a constant level, longer than any recording made here, so the
                // tone cannot run out. It sounds only in tests that call play() on it.
                clip->samples.assign(44100 * 60, 0.25f);
                clip->length = 60;
                tone.clip = clip;
            }};
}

// `seconds` reaches ReplayCam alone; the other machines keep the default of 30. The scene names
// are also the prefixes the recorders put before their log messages.
std::vector<SceneEntry> scenes(int seconds = 30) {
    return {recorder_scene<Record>("Record"),       recorder_scene<ReplayCam>("ReplayCam", seconds),
            recorder_scene<ReplayCam1>("ReplayCam1"), recorder_scene<ReplayCam2>("ReplayCam2"),
            recorder_scene<ReplayCam3>("ReplayCam3")};
}

// Finds the recorder through its base class, so the helpers work with every variant. Call it again
// after each load and don't keep the reference, because a new scene brings its own components. An
// object without a recorder throws.
ScreenRecorder& rec(MediaRig& rig) {
    for (Component* c : rig.harness.object("Rec").components())
        if (auto* r = dynamic_cast<ScreenRecorder*>(c)) return *r;
    throw std::runtime_error("no recorder");
}

// Frames until the recorder is idle again: its encoder saves off the main loop, in real time,
// and a loaded machine may be slow.
void finish_saving(MediaRig& rig) {
    // The limit is in real time, not loop time, because the encoder's speed does not depend on the
    // loop's clock. When it passes, the function returns without failing, so callers have to check
    // the outcome.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (rec(rig).phase() != ScreenRecorder::Phase::Idle && std::chrono::steady_clock::now() < deadline) {
        rig.harness.frame();
        // Without the pause the loop would race through frames while the encoder still needs real
        // time.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Records for `seconds` of loop time, then stops and lets the saving finish.
void record(MediaRig& rig, double seconds) {
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    rig.harness.wait(seconds);
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    finish_saving(rig);
    // Turns a save that timed out into a failure. An ASSERT in a helper leaves only the helper:
    // the calling test goes on to its next line.
    ASSERT_EQ(rec(rig).phase(), ScreenRecorder::Phase::Idle);
}

std::string var(MediaRig& rig, const char* name) {
    return rig.harness.get<StateMachine>("Screen").variables().get_text(name);
}

// Counts regular files directly in the directory, not in subdirectories, so a leftover partial
// file beside the recording makes the count 2.
int files_in(const std::filesystem::path& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

TEST(ScreenRecorders, TwoRecordingsInARowLeaveOneFileHoldingTheSecond) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam1");
    rig.harness.get<AudioSource>("Tone").play();
    rig.log();
    record(rig, 1.0);
    // The recorder logs whether a file was already there: "false" for the first recording, "true"
    // for the second, which replaces it.
    EXPECT_THAT(rig.log(), Contains("false"));
    // The lengths differ, 1 s and 2 s, so the duration read below tells which recording the file
    // holds.
    record(rig, 2.0);
    auto lines = rig.log();
    EXPECT_THAT(lines, Contains("true"));
    EXPECT_THAT(lines, ::testing::Not(Contains("false")));
    EXPECT_EQ(files_in(rig.data_dir), 1);

    auto p = quorin::testing::probe(rig.saved());
    auto v = quorin::testing::stream_of(p, "video");
    auto a = quorin::testing::stream_of(p, "audio");
    // stream_of gives null for a missing stream; stopping here keeps the lookups below from
    // working on null.
    ASSERT_TRUE(v.is_object());
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(v["codec_name"], "h264");
    // The fake screen's pictures are 64 x 36, so this size is the recorder's output and not that
    // of the frames it was given.
    EXPECT_EQ(v["width"], 1920);
    EXPECT_EQ(v["height"], 1080);
    EXPECT_EQ(v["r_frame_rate"], "30/1");
    // Allows one video frame at 30 a second, about 0.033 s, plus 1 ms for rounding.
    EXPECT_NEAR(quorin::testing::seconds_of(v, "duration"), 2.0, 1.0 / 30 + 1e-3);
    EXPECT_EQ(a["codec_name"], "aac");
    EXPECT_EQ(a["channels"], 2);
    // ffprobe prints the sample rate as text but the channel count as a number, hence the
    // different comparisons.
    EXPECT_EQ(a["sample_rate"], "44100");
    // Looser than for video, because AAC is cut into blocks of 1024 samples, about 0.023 s each at
    // 44100 Hz, and so cannot end at an exact time.
    EXPECT_NEAR(quorin::testing::seconds_of(a, "duration"), 2.0, 0.1);
}

TEST(ScreenRecorders, AMissingDataDirectoryIsCreatedForTheRecording) {
    MediaRig rig(scenes());
    // Removed before the scene loads, so the recorder has to make the directory itself.
    std::filesystem::remove_all(rig.data_dir);
    rig.harness.load("ReplayCam1");
    record(rig, 1.0);
    EXPECT_TRUE(std::filesystem::is_regular_file(rig.saved())) << ::testing::PrintToString(rig.log());
}

TEST(ScreenRecorders, PathAndSharePathHoldTheSavedFileForEveryMachineVariant) {
    // Record is left out, because the scene gives it no machine to write "Path" to.
    for (const char* scene : {"ReplayCam", "ReplayCam1", "ReplayCam2", "ReplayCam3"}) {
        SCOPED_TRACE(scene);
        // A new rig for each variant: a file or variable left by the one before could otherwise
        // satisfy these checks.
        MediaRig rig(scenes());
        rig.harness.load(scene);
        rig.harness.get<AudioSource>("Tone").play();
        record(rig, 0.5);
        EXPECT_EQ(var(rig, "Path"), rig.saved());
        // "Path" belongs to the scene's own machine, "SharePath" to the engine-wide variables;
        // both must name the same file.
        EXPECT_EQ(global_variables(rig.harness.engine()).get_text("SharePath"), rig.saved());
        EXPECT_TRUE(std::filesystem::exists(rig.saved()));
    }
}

TEST(ScreenRecorders, ReplayCamLogsTheWrittenPathThenWhetherAFileWasThere) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam");
    rig.log();
    record(rig, 0.5);
    auto lines = rig.log();
    auto saved = std::find(lines.begin(), lines.end(), "Saved recording to: " + rig.saved());
    ASSERT_NE(saved, lines.end());
    // Guards the dereference below, in case the saved line is the last one.
    ASSERT_NE(saved + 1, lines.end());
    // "false", as this is the first recording in a fresh directory.
    EXPECT_EQ(*(saved + 1), "false");
}

TEST(ScreenRecorders, ReplayCamTakesAtMostSecondsIntOfVoice) {
    MediaRig rig(scenes(30));
    rig.harness.load("ReplayCam");
    // Two seconds more than the 30 allowed, so the voice has to be cut off while the recording is
    // still running.
    record(rig, 32);
    EXPECT_EQ(rig.mic->opened_rate, 44100);  // the output rate
    // 30 * 44100 = 1323000 frames, plus 44100 / 60 = 735 for one loop step: the microphone
    // delivers in blocks that follow the loop, so the cut can come up to a block late.
    EXPECT_LE(rig.mic->delivered, 30 * 44100 + 44100 / 60);
    EXPECT_FALSE(microphone(rig.harness.engine()).is_recording(""));
    auto a = quorin::testing::stream_of(quorin::testing::probe(rig.saved()), "audio");
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(a["channels"], 2);
    // The audio stream ends with the voice, near 30 s, and does not run on for the full 32 s.
    EXPECT_LE(quorin::testing::seconds_of(a, "duration"), 30.05);
    EXPECT_GE(quorin::testing::seconds_of(a, "duration"), 29.9);
}

TEST(ScreenRecorders, RecordUsesTheMicrophoneAt720pThenRestoresTheScreenAndShares) {
    MediaRig rig(scenes(), true, 48000);
    // A size other than 1280 x 720, so that both the switch and the return can be seen.
    rig.harness.engine().set_screen(1600, 900);
    rig.harness.load("Record");
    Screen& screen = rig.harness.engine().services().get<Screen>();
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    // Checked before any frame runs: the switch happens within StartRecording itself.
    EXPECT_EQ(screen.resolution().width, 1280);
    EXPECT_EQ(screen.resolution().height, 720);
    EXPECT_TRUE(screen.resolution().full_screen);
    rig.harness.wait(1);
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    finish_saving(rig);
    EXPECT_EQ(screen.resolution().width, 1600);
    EXPECT_EQ(screen.resolution().height, 900);
    EXPECT_THAT(rig.log(), Contains(rig.saved()));
    ASSERT_EQ(rig.shared().size(), 1u);
    // One share request holding one path.
    EXPECT_EQ(rig.shared()[0], std::vector<std::string>{rig.saved()});
    auto p = quorin::testing::probe(rig.saved());
    auto v = quorin::testing::stream_of(p, "video");
    auto a = quorin::testing::stream_of(p, "audio");
    ASSERT_TRUE(v.is_object() && a.is_object());
    EXPECT_EQ(v["width"], 1280);
    EXPECT_EQ(v["height"], 720);
    // 48000 is the maximum the rig's microphone reports here. The rate follows the microphone, and
    // the single channel below fits a recording of the voice alone.
    EXPECT_EQ(a["sample_rate"], "48000");
    EXPECT_EQ(a["channels"], 1);
}

TEST(ScreenRecorders, ReplayCam2WritesARealAudioOnlyMp4UnderTheSavedName) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam2");
    rig.harness.get<AudioSource>("Tone").play();
    record(rig, 1);
    auto p = quorin::testing::probe(rig.saved());
    ASSERT_TRUE(p.is_object());
    // ffprobe names a whole family of formats for such a file, so look for "mp4" within the text.
    EXPECT_THAT(p["format"]["format_name"].get<std::string>(), HasSubstr("mp4"));
    // Exactly one stream: the file has the saved name but no video in it.
    ASSERT_EQ(p["streams"].size(), 1u);
    EXPECT_EQ(p["streams"][0]["codec_name"], "aac");
}

TEST(ScreenRecorders, ReplayCam3SharesTheSavedFile) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam3");
    record(rig, 0.5);
    ASSERT_EQ(rig.shared().size(), 1u);
    EXPECT_EQ(rig.shared()[0], std::vector<std::string>{rig.saved()});
    EXPECT_EQ(rig.mic->opened_rate, 44100);
}

TEST(ScreenRecorders, StopWithoutStartAndASecondStartAreLoggedAndChangeNothing) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam1");
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    EXPECT_THAT(rig.log(), Contains("ReplayCam1: StopRecording without a running recording"));
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    rig.harness.wait(0.5);
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    EXPECT_THAT(rig.log(), Contains("ReplayCam1: a recording is already running"));
    // The refused second start leaves the first recording running, which is why it can still be
    // stopped below.
    EXPECT_EQ(rec(rig).phase(), ScreenRecorder::Phase::Recording);
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    // No frame runs between the stop and this start, so the recorder is still in its saving phase
    // and refuses, with a different message from the one for a running recording.
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    EXPECT_THAT(rig.log(), Contains("ReplayCam1: the last recording is still being saved"));
}

TEST(ScreenRecorders, AFailedSaveKeepsThePreviousFileAndLeavesNoPartialOne) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam1");
    rig.harness.get<AudioSource>("Tone").play();
    record(rig, 1.0);
    const auto before = std::filesystem::file_size(rig.saved());
    // Drops the lines of the first, successful recording, so the check for a missing "true"
    // concerns the failed one alone.
    rig.log();
    // A full disk: writes past 64 KiB fail.
    std::signal(SIGXFSZ, SIG_IGN);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error the recorder can report.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered; with the hard limit unchanged, an ordinary user can raise it
    // again afterwards.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    record(rig, 3.0);
    // record() has waited for the saving, so the limit covered the encoder's writes. It applies to
    // the whole process and must be lifted before later tests write their files.
    setrlimit(RLIMIT_FSIZE, &old);
    auto lines = rig.log();
    EXPECT_THAT(lines, Contains(HasSubstr("ReplayCam1: recording to " + rig.saved() + " failed")));
    EXPECT_THAT(lines, ::testing::Not(Contains("true")));
    // An unchanged size and a single file show that the failed recording was written beside the
    // old one and then removed, without touching it.
    EXPECT_EQ(std::filesystem::file_size(rig.saved()), before);
    EXPECT_EQ(files_in(rig.data_dir), 1);
}

TEST(ScreenRecorders, AnUnwritableDataDirectoryIsLoggedAtStart) {
    MediaRig rig(scenes());
    std::ofstream(rig.data_dir / "plain") << "x";  // a file where a directory must be made
    // The path leads through a regular file, so creating the directory fails for every user;
    // taking away write permission would not stop root.
    rig.harness.engine().services().get<Application>().set_data_dir(rig.data_dir / "plain" / "dir");
    rig.harness.load("ReplayCam1");
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    EXPECT_THAT(rig.log(), Contains(HasSubstr("ReplayCam1: cannot record")));
    // A failed start leaves the recorder idle, not half started.
    EXPECT_EQ(rec(rig).phase(), ScreenRecorder::Phase::Idle);
}

TEST(ScreenRecorders, LeavingTheScreenWhileSavingStillSavesAndWhileRecordingKeepsTheOldFile) {
    MediaRig rig(scenes());
    rig.harness.load("ReplayCam1");
    rig.harness.get<AudioSource>("Tone").play();
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    rig.harness.wait(0.5);
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    // Replaces the scene right after the stop, while the recorder is still saving. The message and
    // the file are expected straight after the load, with no call to finish_saving.
    rig.harness.load("ReplayCam");
    EXPECT_THAT(rig.log(), Contains("ReplayCam1: saved " + rig.saved() + " after the screen was left"));
    ASSERT_TRUE(std::filesystem::exists(rig.saved()));
    // From here the finished file is the old one, which the abandoned recording below must leave
    // alone.
    const auto before = std::filesystem::file_size(rig.saved());

    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    rig.harness.wait(0.5);
    // This time the scene is left without a stop, so the recording is dropped.
    rig.harness.load("ReplayCam1");
    EXPECT_THAT(rig.log(), Contains("ReplayCam: the screen was left during a recording; nothing was saved"));
    EXPECT_EQ(std::filesystem::file_size(rig.saved()), before);
    // The abandoned recording leaves no partial file behind.
    EXPECT_EQ(files_in(rig.data_dir), 1);
}

TEST(ReplayCamPreview, NoCameraIsLoggedShownAndDeactivatesThePreview) {
    std::vector<SceneEntry> list = {{"Preview", [](Scene& s) {
                                         SceneObject& t = s.create("Text2");
                                         auto& text = t.add<Text>();
                                         SceneObject& o = s.create("Rec");
                                         o.add<AudioSource>();
                                         o.add<ReplayCam>().text2 = text;
                                     }}};
    MediaRig rig(list);
    rig.harness.load("Preview");
    // 0.9 s in, the object is still active; after 0.3 s more, 1.2 s in all, it is not. The camera
    // check must therefore act between those two moments, not as soon as the scene loads.
    rig.harness.wait(0.9);
    EXPECT_TRUE(rig.harness.object("Rec").active_self());
    rig.harness.wait(0.3);
    EXPECT_THAT(rig.log(), Contains("No camera detected"));
    EXPECT_EQ(rig.harness.get<Text>("Text2").text(), "No camera detected");
    EXPECT_FALSE(rig.harness.object("Rec").active_self());
}

TEST(ScreenRecorders, WithoutMicrophoneOrFramesTheFailureIsLogged) {
    MediaRig rig(scenes(), false);
    // A plain Screen takes the fake one's place before the scene is loaded. With no microphone and
    // no tone playing either, the recorder gets neither picture nor sound.
    rig.harness.engine().services().set<Screen>(std::make_shared<Screen>());
    rig.harness.load("ReplayCam");
    rig.log();
    rig.harness.engine().guard("test", [&] { rec(rig).StartRecording(); });
    rig.harness.wait(0.5);
    rig.harness.engine().guard("test", [&] { rec(rig).StopRecording(); });
    finish_saving(rig);
    EXPECT_THAT(rig.log(), Contains("ReplayCam: nothing was recorded to " + rig.saved()));
    // An empty recording must not leave a file under the saved name.
    EXPECT_FALSE(std::filesystem::exists(rig.saved()));
}
