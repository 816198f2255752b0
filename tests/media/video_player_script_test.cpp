// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>

#include "media/video_normal.h"
#include "media/video_player_script.h"
#include "platform/fsm/event_log.h"
#include "platform/ui/raw_image.h"
#include "tests/media/media_test_util.h"

using namespace quorin;
using namespace quorin::media;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// The videos of the assets (300 frames at 30 fps with sound), a player, both starters.
std::vector<SceneEntry> video_scene() {
    return {{"video", [](Scene& s) {
                 SceneObject& m = s.create("Screen");
                 auto& fsm = m.add<StateMachine>();
                 SceneObject& surface = s.create("Surface");
                 surface.add<RawImage>();
                 auto& player = surface.add<VideoPlayer>();
                 // The order here is what the numbers in the tests mean: index 0 is 0_ABC, 1 is
                 // 1_Colours and 2 is 2_Animals.
                 std::vector<VideoClipRef> clips;
                 for (const char* v : {"Videos/0_ABC", "Videos/1_Colours", "Videos/2_Animals"})
                     clips.push_back(load_video_clip(s.engine().resources(), v));
                 SceneObject& seek = s.create("Seek");
                 seek.add<Slider>();
                 auto& script = seek.add<video_player_script>();
                 script.fsm = fsm;
                 script.aaa = player;
                 script.videoClips = clips;
                 // This second starter gets the same state machine and player as the script above,
                 // so a clip started through either one shows on the one Surface.
                 auto& normal = s.create("Normal").add<video_normal>();
                 normal.fsm = fsm;
                 normal.aaa = player;
                 normal.videoClips = clips;
             }}};
}

struct VideoTest : ::testing::Test {
    quorin::testing::MediaRig rig{video_scene()};
    Harness& h = rig.harness;
    void SetUp() override {
        h.engine().clock().set_lockstep(true);  // as in drive mode: frames wait for the decoder
        ASSERT_TRUE(h.load("video"));
    }
    video_player_script& script() { return h.get<video_player_script>("Seek"); }
    VideoPlayer& player() { return h.get<VideoPlayer>("Surface"); }
    Slider& slider() { return h.get<Slider>("Seek"); }
    // The tests enter the scripts' methods through the engine's guard, under the name "test",
    // instead of calling them bare.
    void call(const std::function<void()>& fn) { h.engine().guard("test", fn); }
};

}  // namespace

TEST_F(VideoTest, ReleasingTheSliderJumpsToThatShareOfTheFrames) {
    call([&] { script().Number(0); });
    ASSERT_EQ(player().frame_count(), 300);
    // The target is the share times the frame count, cut down to a whole frame: 0.5 * 300 = 150,
    // and 0.999 * 300 = 299.7 gives 299, the last frame, where rounding up would give 300, one
    // past the end.
    const std::pair<float, std::int64_t> cases[] = {{0.5f, 150}, {0.999f, 299}, {0.0f, 0}};
    for (auto [value, frame] : cases) {
        SCOPED_TRACE(value);
        // The order matters: press, move, release. The value is set while the slider is held, and
        // the player's frame is read only after the release.
        call([&] { script().OnPointerDown(); });
        slider().set_value(value);
        call([&] { script().OnPointerUp(); });
        EXPECT_EQ(player().frame(), frame);
        EXPECT_FALSE(script().held());
    }
}

TEST_F(VideoTest, WhileHeldTheSliderIsNotMovedByThePlayingVideo) {
    call([&] { script().Number(1); });
    // A tenth of a second is about three frames at 30 a second, enough to show that the clip is
    // moving before the slider is taken.
    h.wait(0.1);
    ASSERT_GT(player().frame(), 0);
    call([&] { script().OnPointerDown(); });
    slider().set_value(0.8f);
    // The comparison starts from the frame at the moment of holding. Half a second at 30 frames a
    // second adds 15, give or take one for where the wait falls between two frames.
    const std::int64_t held_at = player().frame();
    h.wait(0.5);
    EXPECT_NEAR(player().frame(), held_at + 15, 1) << "the video plays on while held";
    EXPECT_FLOAT_EQ(slider().value(), 0.8f);
    call([&] { script().OnPointerUp(); });
    // After the release the slider follows the video again, so it reads about 0.8 only if the
    // release moved the player to frame 240 or so. Had the clip just played on, it would be near
    // frame 18 and the slider near 0.06.
    h.frame(3);
    EXPECT_NEAR(slider().value(), 0.8f, 0.05f);
}

TEST_F(VideoTest, RecordPlayRestartsWithoutSoundAndPlaySwitchesItBack) {
    call([&] { script().Number(0); });
    h.wait(0.1);
    EXPECT_GT(player().frame(), 0);
    EXPECT_TRUE(player().is_audio_track_enabled(0));
    // RecordPlay goes back to frame 0 and keeps playing with track 0 off. The checks before it
    // make sure that the clip had left frame 0 and had its sound on, so both changes are real.
    call([&] { script().RecordPlay(); });
    EXPECT_EQ(player().frame(), 0);
    EXPECT_TRUE(player().is_playing());
    EXPECT_FALSE(player().is_audio_track_enabled(0));
    call([&] { script().Play(); });
    EXPECT_TRUE(player().is_audio_track_enabled(0));
    // The player still holds clip 0 here, so the name check shows a switch to another clip as well
    // as a restart.
    call([&] { script().RecordPlaySong(); });
    EXPECT_EQ(player().clip()->name, "2_Animals");
    EXPECT_EQ(player().frame(), 0);
    EXPECT_TRUE(player().is_audio_track_enabled(0));
}

TEST_F(VideoTest, NumberStartsTheClipAndSendsOneInTheSameCall) {
    // Takes out what loading the scene may have logged, so that the count below covers the Number
    // call alone.
    fsm_event_log(h.engine()).take();
    call([&] { h.get<video_normal>("Normal").Number(1); });
    EXPECT_EQ(player().clip()->name, "1_Colours");
    EXPECT_TRUE(player().is_playing());
    // No frame runs between the call and this line, so an event sent later, from a frame step,
    // would not be counted.
    auto events = fsm_event_log(h.engine()).take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, "1");
}

TEST_F(VideoTest, TheEndOfAClipSetsPlayAndTheSliderBackToZero) {
    call([&] { script().Number(2); });
    // Jumping close to the end saves playing the first 290 frames, nearly ten seconds of clip.
    call([&] { player().set_frame(290); });
    h.wait(0.4);  // the last ten frames at 30 a second, and the last one's own time
    EXPECT_TRUE(h.get<StateMachine>("Screen").variables().get_bool("play"));
    EXPECT_TRUE(player().end_reached());
    // The slider is back at zero although the player still reports that the end was reached, so it
    // no longer shows the player's position.
    EXPECT_FLOAT_EQ(slider().value(), 0);
    // The frames were drawn on the surface.
    EXPECT_TRUE(h.get<RawImage>("Surface").has_picture());
    EXPECT_EQ(h.get<RawImage>("Surface").picture().width, 1280);
}

TEST_F(VideoTest, AMissingOrDamagedVideoIsLoggedAndNothingPlays) {
    const auto bad = rig.data_dir / "bad.mp4";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the player opens the file.
    std::ofstream(bad) << "not a video";
    // Entry 0 points at a file that exists but holds no video, and entry 1 at one that does not
    // exist. They fail at different points and are expected to log different reasons.
    script().videoClips[0] = std::make_shared<VideoClip>(VideoClip{"bad", bad});
    script().videoClips[1] = load_video_clip(h.engine().resources(), "Videos/none");
    rig.log();
    call([&] { script().Number(0); });
    call([&] { script().Number(1); });
    // The list has three entries, so 7 lies past its end and must end in a log line, not in a read
    // outside the list.
    call([&] { script().Number(7); });
    auto lines = rig.log();
    EXPECT_THAT(lines, Contains(HasSubstr("cannot play video bad")));
    EXPECT_THAT(lines, Contains("cannot play video none: the file is missing"));
    EXPECT_THAT(lines, Contains(HasSubstr("video_player_script has no video 7")));
    // A few frames give a start that was put off the chance to show up before the player is
    // checked.
    h.frame(5);
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(player().frame_count(), 0);
}
