// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "app/scene_list.h"
#include "media/music_play.h"
#include "media/scroll_audio.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_error.h"
#include "platform/ui/button.h"
#include "tests/media/media_test_util.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::media;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// Checks how MusicPlay picks songs, seeks, pauses and ends, first in a hand-built scene of clips
// that have just a name and a length, then in the app's "songs" scene with its own files. Tests
// call the player inside the engine's guard, let frames pass and read the result from the audio
// source, slider, text, list and picture. Player and slider drive each other: playing moves the
// slider, and a changed slider value seeks in the song. Tests that read the log empty it first, so
// that they see just the lines of the step under test.
AudioClipRef clip(std::string name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = seconds;
    return c;
}

// Six songs of 10 s, indexmax 4, indexmaxscroll 4, as the edge cases have them.
std::vector<SceneEntry> player_scene() {
    return {{"player", [](Scene& s) {
                 SceneObject& ui = s.create("UI");
                 auto& name = ui.add_child("Name").add<Text>();
                 auto& slider = ui.add_child("Slider").add<Slider>();
                 auto& view = ui.add_child("List").add<ScrollView>();
                 auto& image = ui.add_child("Toggle").add<Image>();
                 SceneObject& o = s.create("MusicPlay");
                 o.add<AudioSource>();
                 auto& p = o.add<MusicPlay>();
                 // Songs are numbered from 0, so song5 is the last valid one and lies above
                 // indexmax.
                 for (int i = 0; i < 6; ++i) p.clipNames.push_back(clip("song" + std::to_string(i), 10));
                 p.indexmax = 4;
                 p.indexmaxscroll = 4;
                 p.musicName = name;
                 p.slider = slider;
                 p.myScrollRect = view;
                 p.stopimage = image;
                 p.playsprite = std::make_shared<Sprite>(Sprite{"play", {}, 1, 1});
                 p.stopsprite = std::make_shared<Sprite>(Sprite{"stop", {}, 1, 1});
                 // This link turns a slider change into a seek; without it a drag would move the
                 // slider alone. The lambda outlives this function, so it keeps a Ref and not the
                 // local reference.
                 slider.on_value_changed.add([ref = Ref<MusicPlay>(p)](float) { ref->ChangeAudioTime(); });
             }}};
}

struct MusicPlayTest : ::testing::Test {
    // GoogleTest makes a new fixture for each test, so every test starts with its own engine and
    // no song started.
    Harness h{player_scene()};
    void SetUp() override { ASSERT_TRUE(h.load("player")); }
    MusicPlay& player() { return h.get<MusicPlay>("MusicPlay"); }
    AudioSource& source() { return h.get<AudioSource>("MusicPlay"); }
    // The picture names the state: "play" while a song is playing, "stop" while it is paused or
    // has ended.
    std::string sprite() { return h.get<Image>("UI/Toggle").sprite->name; }
    void call(const std::function<void()>& fn) { h.engine().guard("test", fn); }
};

}  // namespace

TEST_F(MusicPlayTest, NextAndPreviousStopAtTheEndsAndRestartTheSong) {
    call([&] { player().StartAudio(4); });
    // Three seconds in, so that a time of 0 afterwards can come only from a restart.
    h.wait(3);
    // Index 4 equals indexmax, so the step forward stays on song4 although a song5 exists.
    call([&] { player().IndexAdd(); });
    EXPECT_EQ(player().current_index(), 4);
    EXPECT_DOUBLE_EQ(source().time(), 0);
    EXPECT_EQ(source().clip->name, "song4");
    call([&] { player().StartAudio(0); });
    h.wait(3);
    call([&] { player().IndexSubmit(); });
    EXPECT_EQ(player().current_index(), 0);
    EXPECT_DOUBLE_EQ(source().time(), 0);
    EXPECT_TRUE(source().is_playing());
    EXPECT_EQ(h.get<Text>("UI/Name").text(), "song0");
}

TEST_F(MusicPlayTest, TheListFollowsTheSongIncludingBelowZeroForTheFirst) {
    call([&] { player().StartAudio(0); });
    // Both positions in this test fit (song - 1) / indexmaxscroll: (0 - 1) / 4 = -0.25 and (5 - 1)
    // / 4 = 1. The first is not clamped to 0.
    EXPECT_FLOAT_EQ(h.get<ScrollView>("UI/List").horizontal_normalized_position(), -0.25f);
    call([&] { player().StartAudio(5); });
    EXPECT_FLOAT_EQ(h.get<ScrollView>("UI/List").horizontal_normalized_position(), 1.0f);
    // StartAudio accepts 5 although indexmax is 4: that limit holds for stepping with IndexAdd,
    // not for choosing a song directly.
    EXPECT_EQ(player().current_index(), 5);
}

TEST_F(MusicPlayTest, ASongNumberOutsideTheListIsLoggedAndChangesNothing) {
    call([&] { player().StartAudio(2); });
    h.engine().log().take();
    // Six songs have the numbers 0 to 5, so 6 is the first one outside.
    call([&] { player().StartAudio(6); });
    EXPECT_THAT(h.engine().log().take(), Contains(::testing::HasSubstr("MusicPlay has no song 6")));
    EXPECT_EQ(player().current_index(), 2);
}

TEST_F(MusicPlayTest, DraggingTheSliderToHalfSeeksToHalfTheLength) {
    call([&] { player().StartAudio(1); });
    h.frame();
    // Setting the value fires on_value_changed, which calls ChangeAudioTime: 0.5 of 10 s is 5 s,
    // and the source is there before any frame runs.
    h.get<Slider>("UI/Slider").set_value(0.5f);
    EXPECT_NEAR(source().time(), 5.0, 1e-6);
    h.frame();
    // One frame plays 1/60 s, which is 1/600 of a 10 s song, so the slider goes on from 0.5 to
    // about 0.50167. The tolerance is smaller than that step, so a slider that stood still would
    // fail.
    EXPECT_NEAR(h.get<Slider>("UI/Slider").value(), 0.5f + 1.0f / 600, 1e-4);
}

TEST_F(MusicPlayTest, ASongPlayedToItsEndLeavesTheSliderAtZeroAndThePausedPicture) {
    call([&] { player().StartAudio(1); });
    EXPECT_EQ(sprite(), "play");
    h.wait(9.9);
    EXPECT_TRUE(player().playing_state());
    // 9.9 + 0.2 = 10.1 s, just past the end of the song.
    h.wait(0.2);
    EXPECT_FLOAT_EQ(h.get<Slider>("UI/Slider").value(), 0);
    EXPECT_FALSE(player().playing_state());
    EXPECT_EQ(sprite(), "stop");
    // The next play/pause plays it again from the start.
    audio(h.engine()).take_played();
    call([&] { player().StopAudio(); });
    EXPECT_TRUE(source().is_playing());
    EXPECT_NEAR(source().time(), 0, 1e-9);
    // Exactly one sound was started since the list was emptied.
    EXPECT_EQ(audio(h.engine()).take_played().size(), 1u);
}

TEST_F(MusicPlayTest, PlayPauseResumesWhereItWasAndTheFirstPressOnlyPauses) {
    call([&] { player().StopAudio(); });
    EXPECT_FALSE(player().playing_state());
    EXPECT_EQ(sprite(), "stop");
    EXPECT_FALSE(source().is_playing());
    call([&] { player().StartAudio(3); });
    h.wait(2);
    call([&] { player().StopAudio(); });
    const double at = source().time();
    h.wait(1);
    EXPECT_DOUBLE_EQ(source().time(), at);
    call([&] { player().StopAudio(); });
    EXPECT_EQ(sprite(), "play");
    h.wait(1);
    // The tolerance is a little over one frame (1/60 s, about 0.0167), the step in which playing
    // advances.
    EXPECT_NEAR(source().time(), at + 1, 0.02);
}

TEST(SongsScene, SongLengthsComeFromTheOggFilesAndAMissingSongIsLogged) {
    quorin::test_support::AppHarness h;
    ASSERT_TRUE(h.load("songs"));
    MusicPlay& p = h.get<MusicPlay>("MusicPlay");
    ASSERT_EQ(p.clipNames.size(), 5u);
    EXPECT_NEAR(p.clipNames[0]->length, 51.43, 0.05);
    EXPECT_EQ(p.clipNames[0]->frequency, 44100);
    // Puts a clip with no file behind it in place of song 1. It keeps the name "none", which the
    // message below uses.
    p.clipNames[1] = load_clip(h.engine().resources(), "Songs/none", "none");
    h.engine().log().take();
    h.engine().guard("test", [&] { p.StartAudio(1); });
    EXPECT_THAT(h.engine().log().take(), Contains("cannot play song none: its file is missing or damaged"));
    // Nothing is checked after these frames; they let the scene go on updating after the refused
    // song.
    h.frame(10);
}

TEST(SongsScene, TappingAnEntryPlaysItAndTheEntriesLogTheirSelection) {
    quorin::test_support::AppHarness h;
    ASSERT_TRUE(h.load("songs"));
    h.engine().log().take();
    EXPECT_TRUE(h.tap("Song2"));
    EXPECT_EQ(h.get<MusicPlay>("MusicPlay").current_index(), 2);
    EXPECT_EQ(h.get<Text>("MusicName").text(), "Row Row Row Your Boat");
    h.tap("Song3");
    h.frame();
    // ElementsAre fixes the whole log with its order and length, so one extra or missing line from
    // either tap fails.
    EXPECT_THAT(h.engine().log().take(), ElementsAre("Song2 was selected", "44", "0", "Song3 was selected", "44"));
}
