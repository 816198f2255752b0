// SPDX-License-Identifier: Apache-2.0
// The media screens as the app builds them: what a child sees and hears when using them.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "app/scene_list.h"
#include "media/music_play.h"
#include "media/screen_recorder.h"
#include "media/video_player_script.h"
#include "platform/audio/audio_system.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "tests/media/media_test_util.h"
#include "tests/support/grown_ups.h"

using namespace quorin;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Drives the media screens through the app's own scene list and checks what is visible, audible
// and saved. Each derived fixture loads its screen in SetUp, and the tests then tap named buttons
// and step the loop. Two kinds of time are involved: waits on the harness advance the virtual
// clock, while work in background threads is awaited in real time. Sounds and log lines are taken
// out of their lists when read, so tests first empty these lists where only later entries should
// count.
struct Screens : ::testing::Test {
    quorin::testing::MediaRig rig{app::build_list()};
    Harness& h = rig.harness;
    // Looks at the whole hierarchy, so an object under a hidden parent counts as not showing.
    bool active(const char* name) { return h.object(name).active_in_hierarchy(); }
    // Frames of the loop until the condition holds, for at most a few seconds of real time: the
    // video decoder and the encoder work in the background and a loaded machine may be slow.
    bool run_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more after the loop, so a condition met by the very last frame still counts as
        // success.
        return done();
    }
    // Names the objects that played a sound since the last call. Reading empties the list, so two
    // calls in a row do not see the same sound.
    std::vector<std::string> played() {
        std::vector<std::string> objects;
        for (const auto& p : audio(h.engine()).take_played()) objects.push_back(p.object);
        return objects;
    }
};

// --- videos ---

struct VideosScreen : Screens {
    void SetUp() override {
        h.engine().clock().set_lockstep(true);  // as in drive mode: frames wait for the decoder
        ASSERT_TRUE(h.load("videos"));
    }
    VideoPlayer& player() { return h.get<VideoPlayer>("VideoPlayer"); }
    // Plays clip 2 from near its end until the screen offers Again.
    void play_to_the_end() {
        ASSERT_TRUE(h.tap("Clip2"));
        // Frame 290 of 300 leaves ten frames, so the test need not wait through the whole
        // ten-second clip.
        h.engine().guard("test", [&] { player().set_frame(290); });
        h.wait(0.4);  // the last ten frames at 30 a second, and the last one's own time
        // Ten frames and the last one's own time make 11 / 30, or about 0.37 seconds, which fits
        // within the wait.
        ASSERT_TRUE(active("Again"));
        EXPECT_FALSE(active("Pause"));
    }
};

TEST_F(VideosScreen, TheClipAndItsSliderFollowTheVirtualClock) {
    ASSERT_TRUE(h.tap("Clip1"));
    ASSERT_EQ(player().frame_count(), 300);
    h.wait(5);
    // Five seconds at 30 frames a second are frame 150. One frame of tolerance allows for the
    // rounding between loop frames and video frames.
    EXPECT_NEAR(player().frame(), 150, 1);
    // The slider holds the current frame as a share of the frame count, so frame 150 of 300 is
    // 0.5.
    EXPECT_FLOAT_EQ(h.get<Slider>("Seek").value(), float(player().frame()) / 300);
    h.wait(1);
    EXPECT_NEAR(player().frame(), 180, 1);
}

TEST_F(VideosScreen, PauseComesBackWhenAnEndedClipIsPlayedAgain) {
    // Three ways to start playing after the end: repeat the clip, pick the same card again, or
    // pick the version without sound. Each round first plays to the end, so it begins from the
    // same ended state.
    for (const char* restart : {"Again", "Clip2", "Quiet"}) {
        SCOPED_TRACE(restart);
        play_to_the_end();
        ASSERT_TRUE(h.tap(restart));
        // Half a second of play, so a Pause button that only flickers on for a moment would not
        // pass.
        h.frame(30);
        EXPECT_TRUE(player().is_playing());
        EXPECT_TRUE(active("Pause")) << "a playing clip can be paused";
        EXPECT_FALSE(active("Again"));
    }
}

TEST_F(VideosScreen, AgainAfterASeekStartsTheClipFromItsStart) {
    play_to_the_end();
    auto& script = h.get<media::video_player_script>("Seek");
    // The script's pointer calls bracket the change of value, as a real drag would. Half of 300
    // frames is frame 150.
    h.engine().guard("test", [&] { script.OnPointerDown(); });
    h.get<Slider>("Seek").set_value(0.5f);
    h.engine().guard("test", [&] { script.OnPointerUp(); });
    ASSERT_EQ(player().frame(), 150);
    ASSERT_TRUE(h.tap("Again"));
    // A small number instead of 0, because the tap may already let a few frames pass. Continuing
    // from the seek would give 150 or more.
    EXPECT_LT(player().frame(), 10);
    EXPECT_TRUE(player().is_playing());
}

TEST_F(VideosScreen, TheClipsAreCentredPosterCardsAndTheStageShowsTheFirstPoster) {
    float sum = 0;
    for (const char* card : {"Clip0", "Clip1", "Clip2"}) {
        SceneObject& c = h.object(card);
        sum += c.transform().anchored_position().x;
        EXPECT_GE(c.transform().size().y, 120);
        // The fifth character of the card's name is its digit, so "Clip2" must show
        // "Images/Videos/2".
        EXPECT_EQ(h.get<Image>(std::string(card) + "/Poster").sprite->name,
                  std::string("Images/Videos/") + card[4]);
        EXPECT_FALSE(h.get<Text>(std::string(card) + "/Label").text().empty());
    }
    // Positions on both sides of the centre cancel out, so a row shifted sideways gives a sum
    // other than zero.
    EXPECT_FLOAT_EQ(sum, 0) << "the row of cards is centred";
    const Image& stage = h.get<Image>("StagePoster");
    EXPECT_EQ(stage.sprite->name, "Images/Videos/0");
    EXPECT_GT(stage.native_size().x, 0) << "the poster was generated";
}

// --- songs ---

struct SongsScreen : Screens {
    void SetUp() override { ASSERT_TRUE(h.load("songs")); }
    media::MusicPlay& player() { return h.get<media::MusicPlay>("MusicPlay"); }
};

TEST_F(SongsScreen, TheFirstPlayOfAVisitPlaysTheFirstSongAndShowsItsName) {
    // No song name is shown before the first play, although the screen is already loaded.
    EXPECT_EQ(h.get<Text>("MusicName").text(), "");
    ASSERT_TRUE(h.tap("PlayPause"));
    AudioSource& source = h.get<AudioSource>("MusicPlay");
    EXPECT_TRUE(source.is_playing());
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name, "ABC Song");
    EXPECT_EQ(h.get<Text>("MusicName").text(), "ABC Song");
    // The control shows the action it offers next, so it carries the pause picture while a song
    // plays.
    EXPECT_EQ(h.get<Image>("PlayPause").sprite->name, "Images/Pause");
    // From then on the control pauses and plays.
    h.wait(1);
    ASSERT_TRUE(h.tap("PlayPause"));
    EXPECT_FALSE(source.is_playing());
    EXPECT_FALSE(player().playing_state());
    ASSERT_TRUE(h.tap("PlayPause"));
    EXPECT_TRUE(source.is_playing());
    // About one second was played before the pause. A song started afresh would be close to 0.
    EXPECT_GT(source.time(), 0.9) << "it resumed where it was";
}

TEST_F(SongsScreen, TheListShowsWholeCardsAroundTheHighlightedCurrentSong) {
    const float view = h.object("SongList").transform().size().x;
    // The distance the content can scroll: a normalized position of 0 is its left end and 1 is
    // this many units further.
    const float range = h.object("SongList/Content").transform().size().x - view;
    const float pitch = h.object("Song1").transform().anchored_position().x -
                        h.object("Song0").transform().anchored_position().x;
    const float card = h.object("Song0").transform().size().x;
    const float margin = pitch - card;  // the gap before the first card and between cards
    // Checks the list after each change of song. The layout values above are measured from the
    // scene, so the check holds for other card sizes too.
    auto check = [&](int song) {
        SCOPED_TRACE(song);
        EXPECT_EQ(player().current_index(), song);
        const float pos = h.get<ScrollView>("SongList").horizontal_normalized_position();
        EXPECT_GE(pos, 0) << "no empty gap before the first card";
        EXPECT_LE(pos, 1) << "no empty gap after the last card";
        const float first = pos * range / pitch;  // cards scrolled out on the left
        EXPECT_NEAR(first, std::round(first), 1e-4) << "no card is cut in half";
        EXPECT_GE(song, std::round(first));
        // A view that shows n whole cards is n * pitch + margin wide. With a pitch of 220, a
        // margin of 20 and a view of 680, three cards fit, so with two cards scrolled out the song
        // may be 2, 3 or 4.
        EXPECT_LE(song, std::round(first) + (view - margin) / pitch - 1) << "the current song is in view";
        EXPECT_EQ(h.object("Highlight").transform().anchored_position().x,
                  h.object("Song" + std::to_string(song)).transform().anchored_position().x);
    };
    ASSERT_TRUE(h.tap("PlayPause"));
    check(0);
    // Walks far enough along the row to make the list scroll, and the taps after it come back
    // towards the start.
    for (int song = 1; song <= 4; ++song) {
        ASSERT_TRUE(h.tap("Next"));
        check(song);
    }
    ASSERT_TRUE(h.tap("Song1"));
    check(1);
    ASSERT_TRUE(h.tap("Previous"));
    check(0);
}

// --- recording ---

struct RecordingScreen : Screens {
    void SetUp() override { ASSERT_TRUE(h.load("recording")); }
    // True when none of the screen's recorders is working. The component list holds all kinds of
    // components, so each is cast and those that are not recorders are passed over.
    bool idle() {
        for (const char* r : {"CameraPreview", "SoundRecorder", "SoundOnlyRecorder"})
            for (auto* c : h.object(r).components()) {
                auto* rec = dynamic_cast<media::ScreenRecorder*>(c);
                if (rec && rec->phase() != media::ScreenRecorder::Phase::Idle) return false;
            }
        return true;
    }
    // Records for the given virtual time and waits until the recorders are idle, then runs one
    // more frame so that the screen can show the outcome. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void record(double seconds) {
        ASSERT_TRUE(h.tap("WithSound"));
        h.wait(seconds);
        ASSERT_TRUE(h.tap("Stop"));
        ASSERT_TRUE(run_until([&] { return idle(); }));
        h.frame();
    }
};

TEST_F(RecordingScreen, WhileRecordingALightAndTheTimeShowWithABigStopButton) {
    EXPECT_FALSE(active("Elapsed"));
    EXPECT_FALSE(active("RecordingLight"));
    ASSERT_TRUE(h.tap("WithSound"));
    h.wait(2.2);
    EXPECT_TRUE(active("Elapsed"));
    // 2.2 seconds read as "0:02", since only whole seconds are shown.
    EXPECT_EQ(h.get<Text>("Elapsed").text(), "0:02");
    EXPECT_TRUE(active("RecordingLight"));
    h.wait(0.6);
    // Lit at 2.2 seconds and dark at 2.8, so the two checks fall into different phases of the
    // blinking.
    EXPECT_FALSE(active("RecordingLight")) << "the light blinks";
    EXPECT_TRUE(active("Stop"));
    EXPECT_GE(h.object("Stop").transform().size().y, 200);
    // The buttons that start a recording are away while one runs.
    EXPECT_FALSE(active("WithVoice"));
    ASSERT_TRUE(h.tap("Stop"));
    // Stopping only begins the end of the recording. The file and the final state of the screen
    // come once the recorders are idle.
    ASSERT_TRUE(run_until([&] { return idle(); }));
    h.frame();
    EXPECT_FALSE(active("Elapsed"));
    EXPECT_FALSE(active("SaveProblem")) << "it was saved";
    EXPECT_TRUE(std::filesystem::exists(rig.saved()));
}

TEST_F(RecordingScreen, AFailedSaveSaysSoInAFriendlyLineAndTheLogKeepsTheDetail) {
    // A folder where the saved file would go: the finished recording cannot take its place.
    std::filesystem::create_directories(rig.saved());
    // The file inside keeps the folder from being empty, since an empty one could be removed by a
    // plain delete and would then not block the save.
    std::ofstream(rig.saved() + "/keep") << "x";
    // Clears earlier lines, so the recorder's message must come from the recording that follows.
    rig.log();
    record(1.0);
    EXPECT_TRUE(active("SaveProblem"));
    EXPECT_THAT(h.get<Text>("SaveProblem").text(), HasSubstr("could not be kept"));
    EXPECT_THAT(rig.log(), Contains(HasSubstr("ReplayCam1: ")));
    // The next recording that is saved takes the line away.
    std::filesystem::remove_all(rig.saved());
    ASSERT_TRUE(h.tap("WithSound"));
    h.frame();
    // The line is gone a frame after the new recording starts, and the last check makes sure that
    // it does not return once the recording is saved.
    EXPECT_FALSE(active("SaveProblem"));
    h.wait(1);
    ASSERT_TRUE(h.tap("Stop"));
    ASSERT_TRUE(run_until([&] { return idle(); }));
    h.frame();
    EXPECT_FALSE(active("SaveProblem"));
}

TEST_F(RecordingScreen, ARecordingThatCannotStartSaysSoAtOnceWithoutTheLightAndTime) {
    // A file where the data folder should be: nothing can be recorded into it.
    const std::filesystem::path dir = std::filesystem::path(rig.saved()).parent_path();
    std::filesystem::remove_all(dir);
    // Nothing can be created beneath a plain file, whatever the user's permissions. The temporary
    // stream closes at the end of the statement, so the file is complete before the tap.
    std::ofstream(dir) << "x";
    rig.log();
    ASSERT_TRUE(h.tap("WithSound"));
    h.wait(1.2);
    EXPECT_TRUE(active("SaveProblem"));
    // A different wording from that of a failed save, because here no recording came about at all.
    EXPECT_THAT(h.get<Text>("SaveProblem").text(), HasSubstr("cannot make videos"));
    EXPECT_FALSE(active("Elapsed"));
    EXPECT_FALSE(active("RecordingLight"));
    EXPECT_THAT(rig.log(), Contains(HasSubstr("ReplayCam1: cannot record")));
    // Stop must still be tappable after a failed start, and the screen must then offer recording
    // again.
    ASSERT_TRUE(h.tap("Stop"));
    h.frame();
    EXPECT_TRUE(active("SaveProblem")) << "the line stays until the next recording";
    EXPECT_TRUE(active("WithSound"));
    // Once recording is possible again, a saved recording takes the line away.
    std::filesystem::remove(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(h.tap("WithSound"));
    h.frame();
    EXPECT_FALSE(active("SaveProblem"));
    // The elapsed time is back, which tells a recording that really started from one that merely
    // cleared the message.
    EXPECT_TRUE(active("Elapsed"));
    h.wait(1);
    ASSERT_TRUE(h.tap("Stop"));
    ASSERT_TRUE(run_until([&] { return idle(); }));
    h.frame();
    EXPECT_FALSE(active("SaveProblem"));
    EXPECT_TRUE(std::filesystem::exists(rig.saved()));
}

TEST_F(RecordingScreen, NoCameraIsAQuietStatusWithACameraOffIcon) {
    EXPECT_FALSE(active("CameraOff"));
    // The status does not appear at once, so the screen gets time to look for a camera.
    h.wait(1.5);
    // The outcome depends on the real hardware, so a machine with a camera skips the test instead
    // of failing it.
    if (active("CameraPreview")) GTEST_SKIP() << "this machine has a camera";
    EXPECT_EQ(h.get<Text>("CameraText").text(), "No camera detected");
    EXPECT_THAT(rig.log(), Contains("No camera detected"));
    EXPECT_TRUE(active("CameraOff"));
    const Color c = h.get<Text>("CameraText").color;
    // Grey has nearly equal red and blue parts, while a red or orange warning has far more red
    // than blue.
    EXPECT_LT(c.r - c.b, 0.1f) << "grey, not an alarm";
}

// --- screenshot and voice ---

TEST_F(Screens, TakeAPictureSoundsTheShutterAndFlashesAfterThePictureIsTaken) {
    ASSERT_TRUE(h.load("screenshot"));
    h.frame();
    // Discards the sounds of opening the screen, so the checks below hear only those that follow
    // the tap.
    played();
    ASSERT_TRUE(h.tap("TakeScreenshot"));
    EXPECT_THAT(played(), Not(Contains("Shutter"))) << "a grown-up answers the gate first";
    ASSERT_TRUE(test_support::answer_gate(h, "TakeScreenshot"));
    EXPECT_THAT(played(), Contains("Shutter"));
    // The picture is taken from this frame, so a flash shown already would be in it. It appears
    // one frame later.
    EXPECT_FALSE(active("Flash")) << "the frame of the picture has no flash";
    h.frame();
    ASSERT_TRUE(active("Flash"));
    EXPECT_GT(h.get<Image>("Flash").color().a, 0.5f);
    // The flash must not catch taps meant for the buttons beneath it.
    EXPECT_FALSE(h.get<Image>("Flash").raycast_target);
    h.wait(0.5);
    EXPECT_FALSE(active("Flash"));
    // The pictures on the board are no buttons.
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = h.object("Picture" + std::to_string(i));
        EXPECT_FALSE(p.get<Button>());
        // Without a raycast target the picture also does not swallow a tap.
        EXPECT_FALSE(p.require<Image>().raycast_target);
    }
}

TEST_F(Screens, TheVoiceScreenSaysItsHintAloudWhenItOpensAndWhenTheHintIsTapped) {
    // Empties the list before loading, so the hint heard after the first frame must come from the
    // opening of the screen.
    audio(h.engine()).take_played();
    ASSERT_TRUE(h.load("voice"));
    h.frame();
    EXPECT_THAT(played(), Contains("Hint"));
    const AudioSource& say = h.get<AudioSource>("Hint");
    ASSERT_TRUE(say.clip);
    EXPECT_GT(say.clip->length, 1.0) << "the spoken hint was generated";
    // ... from the text that the screen shows.
    std::ifstream in(Harness::default_asset_root() / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    // Stays empty when the manifest has no entry for the hint, and the comparison with a non-empty
    // text on the screen then fails.
    std::string spoken;
    for (const auto& r : manifest["resources"])
        if (r["path"] == "Sounds/Hints/voice") spoken = r.value("text", "");
    EXPECT_EQ(spoken, h.get<Text>("Hint").text());
    ASSERT_TRUE(h.tap("Hint"));
    // The call to played() after the opening emptied the list, so this is a second playing, caused
    // by the tap.
    EXPECT_THAT(played(), Contains("Hint"));
}

}  // namespace
