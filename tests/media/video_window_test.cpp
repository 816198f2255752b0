// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scene_list.h"
#include "media/video_normal.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/fsm/state_machine.h"
#include "platform/media/media_reader.h"
#include "platform/media/video_player.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"

using namespace quorin;

// The video screen in a real (offscreen) window: the decoded frames are drawn where the player is.
TEST(VideoWindow, TheClipsFramesAreDrawnOnTheScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine(Harness::default_asset_root(), 1);
    engine.set_build_list(app::build_list());
    sdl::WindowOptions options;
    options.width = 960;
    options.height = 540;
    sdl::WindowApp window(engine, options);
    // Frames wait for the decoder, as in drive mode, so a loaded machine cannot leave the picture
    // behind the play time.
    engine.clock().set_lockstep(true);
    ASSERT_TRUE(engine.load_scene_now(engine.scene_index("videos")));
    engine.guard("test", [&] { engine.scene()->find("video_normal")->require<media::video_normal>().Number(0); });
    // A second and a half of the clip (30 frames a second).
    const VideoPlayer& player = *engine.scene()->find("video_normal")->require<media::video_normal>().aaa;
    for (int i = 0; i < 45; ++i) window.frame(1.0 / 30);
    ASSERT_FALSE(player.end_reached());
    ASSERT_NEAR(player.frame(), 45, 1) << "the clip is not playing";
    std::vector<std::uint8_t> shot;
    int w = 0, h = 0;
    engine.services().get<Screen>().set_frame_tap([&](const std::uint8_t* rgba, int width, int height, int pitch) {
        w = width;
        h = height;
        shot.assign(rgba, rgba + static_cast<std::size_t>(pitch) * height);
    });
    window.draw(true);
    engine.services().get<Screen>().set_frame_tap({});
    ASSERT_GT(w, 0);
    // The middle of the surface shows the middle of the clip's picture.
    const Vec3 centre = engine.scene()->find("VideoPlayer")->transform().position();
    const int x = w / 2 + static_cast<int>(centre.x * h / 10), y = h / 2 - static_cast<int>(centre.y * h / 10);
    const std::uint8_t* p = &shot[(static_cast<std::size_t>(y) * w + x) * 4];
    MediaReader reader;
    ASSERT_TRUE(reader.open((Harness::default_asset_root() / "Videos/0_ABC.mp4").string()));
    VideoFrame frame;
    AudioChunk chunk;
    MediaReader::Item item = MediaReader::Item::Audio;
    while (item == MediaReader::Item::Audio) item = reader.read(frame, chunk);
    ASSERT_EQ(item, MediaReader::Item::Video) << "the clip has no picture";
    const std::uint8_t* q = &frame.rgba[(static_cast<std::size_t>(frame.height) / 2 * frame.width + frame.width / 2) * 4];
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q[c], 60) << "channel " << c;
}
