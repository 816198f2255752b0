// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/scene_list.h"
#include "media/jpg_replay_cam.h"
#include "platform/audio/audio_system.h"
#include "platform/fsm/state_machine.h"
#include "tests/media/media_test_util.h"
#include "tests/support/grown_ups.h"

using namespace quorin;
using namespace quorin::media;
using ::testing::Contains;

namespace {
// Builds a one-object scene whose camera component saves under the given screenshot name. The
// tests that use it start a recording, step a frame and compare the screenshot requests with the
// files passed to the share sheet. The later tests load the app's own media scenes instead and go
// through their buttons. Results arrive a frame or more after the action that causes them, so each
// check must come after the right step.
std::vector<SceneEntry> shot_scene(std::string name) {
    return {{"shot", [name](Scene& s) { s.create("Cam").add<JPGReplayCam>().screenname = name; }}};
}
}  // namespace

TEST(JPGReplayCamTest, EachStartTakesAScreenshotAndSharesItOnceWritten) {
    quorin::testing::MediaRig rig(shot_scene("Screenshot.png"));
    ASSERT_TRUE(rig.harness.load("shot"));
    const std::string file = rig.data_dir.string() + "/Screenshot.png";
    EXPECT_EQ(rig.screen->screenshot_requests().size(), 1u);  // at scene start
    auto& cam = rig.harness.get<JPGReplayCam>("Cam");
    // Two rounds show that every start takes and shares a new picture, even though the file
    // already exists the second time.
    for (int i = 0; i < 2; ++i) {
        cam.StartRecording();
        EXPECT_EQ(rig.shared().size(), static_cast<std::size_t>(i));  // not before it is written
        rig.harness.frame();
        ASSERT_EQ(rig.shared().size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(rig.shared().back(), std::vector<std::string>{file});
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    // One request at scene start and one for each of the two starts. The first was never shared,
    // since only two shares were counted.
    EXPECT_EQ(rig.screen->screenshot_requests().size(), 3u);
    cam.StopRecording();
    rig.harness.frame();
    // Stopping takes no picture and shares nothing, even after a further frame.
    EXPECT_EQ(rig.shared().size(), 2u);
    EXPECT_EQ(rig.screen->screenshot_requests().size(), 3u);
}

TEST(JPGReplayCamTest, AnotherNameSharesTheFileItWroteAndAFailedShotSharesNothing) {
    quorin::testing::MediaRig rig(shot_scene("Picture.png"));
    ASSERT_TRUE(rig.harness.load("shot"));
    auto& cam = rig.harness.get<JPGReplayCam>("Cam");
    cam.StartRecording();
    rig.harness.frame();
    ASSERT_EQ(rig.shared().size(), 1u);
    EXPECT_EQ(rig.shared()[0], std::vector<std::string>{rig.data_dir.string() + "/Picture.png"});
    // The fake screen now reports failure and writes no file. The file from the first shot is
    // still on disk, so a share based on its mere existence would show up here.
    rig.screen->fail_screenshots = true;
    // Empties the log, so the message below must come from the failed shot.
    rig.log();
    cam.StartRecording();
    rig.harness.frame();
    EXPECT_EQ(rig.shared().size(), 1u);
    EXPECT_THAT(rig.log(), Contains("JPGReplayCam: the screenshot " + rig.data_dir.string() + "/Picture.png was not written"));
}

TEST(MediaScenes, TheScreensBuildAndTheVoiceScreenWarnsWithoutAMicrophone) {
    // The second argument leaves the rig without a microphone, which is what makes the voice
    // screen show its warning.
    quorin::testing::MediaRig rig(app::build_list(), false);
    for (const char* s : {"songs", "videos", "recording", "screenshot", "voice"}) ASSERT_TRUE(rig.harness.load(s)) << s;
    // The warning is hidden until the child tries to record. The tap itself still succeeds.
    EXPECT_FALSE(rig.harness.object("Microphone_waring").active_self());
    EXPECT_TRUE(rig.harness.tap("Record"));
    EXPECT_TRUE(rig.harness.object("Microphone_waring").active_self());
}

TEST(MediaScenes, TheRecordingScreenSavesAVoiceRecordingAndOffersIt) {
    quorin::testing::MediaRig rig(app::build_list());
    ASSERT_TRUE(rig.harness.load("recording"));
    EXPECT_FALSE(rig.harness.object("Share").active_self());
    EXPECT_TRUE(rig.harness.tap("WithVoice"));
    float db = 0;
    audio(rig.harness.engine()).get_float("close", db);
    // The mixer parameter reads -80 while the recording runs and 5 again once it is stopped, so
    // stopping must restore it.
    EXPECT_FLOAT_EQ(db, -80);
    rig.harness.wait(1);
    EXPECT_TRUE(rig.harness.tap("Stop"));
    audio(rig.harness.engine()).get_float("close", db);
    EXPECT_FLOAT_EQ(db, 5);
    // The file is written off the main loop; a loaded machine may be slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline is in real time because the virtual clock says nothing about how far the
    // background writer has got. Frames keep running meanwhile, and the short sleep leaves the
    // writer some processor time.
    while (global_variables(rig.harness.engine()).get_text("SharePath").empty() &&
           std::chrono::steady_clock::now() < deadline) {
        rig.harness.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(global_variables(rig.harness.engine()).get_text("SharePath"), rig.saved());
    // The path has to reach both the global variables and the screen's own state machine.
    EXPECT_EQ(rig.harness.get<StateMachine>("RecordingScreen").variables().get_text("Path"), rig.saved());
    // Gives the screen one more frame to react to the path before its Share button, hidden at the
    // start, is tapped.
    rig.harness.frame();
    EXPECT_TRUE(rig.harness.tap("Share"));
    EXPECT_TRUE(rig.shared().empty()) << "a grown-up answers the gate first";
    ASSERT_TRUE(test_support::answer_gate(rig.harness, "Share"));
    // Exactly one share, so the tap that only opened the gate must not have queued a second one.
    ASSERT_EQ(rig.shared().size(), 1u);
    EXPECT_EQ(rig.shared()[0], std::vector<std::string>{rig.saved()});
}
