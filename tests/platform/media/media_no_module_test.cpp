// SPDX-License-Identifier: Apache-2.0
// Without the media module the app runs on: a video stays empty and says why in the log.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/media_backend.h"
#include "platform/media/video_player.h"
#include "platform/testing/harness.h"
#include "platform/ui/raw_image.h"

using namespace quorin;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

TEST(NoMediaModule, VideoPlayerStaysEmptyAndLogsWhy) {
    // Before the first use: the module is looked up once per process.
    setenv("QUORIN_FFMPEG_MODULE", "/nonexistent/libquorin_ffmpeg.so", 1);
    Harness h({{"video", [](Scene& s) {
                    SceneObject& surface = s.create("Surface");
                    surface.add<RawImage>();
                    surface.add<VideoPlayer>();
                }}});
    ASSERT_TRUE(h.load("video"));
    h.engine().log().take();
    auto& player = h.get<VideoPlayer>("Surface");
    // Any existing file: the player must not get as far as reading it.
    auto clip = std::make_shared<VideoClip>(VideoClip{"Videos/0_ABC", std::filesystem::current_path()});
    h.engine().guard("test", [&] {
        player.set_clip(clip);
        player.play();
        player.set_frame(10);
    });
    h.frame(5);
    EXPECT_FALSE(player.is_prepared());
    EXPECT_EQ(player.frame_count(), 0);
    EXPECT_EQ(media_backend(), nullptr);
    EXPECT_THAT(media_backend_error(), HasSubstr("/nonexistent/libquorin_ffmpeg.so"));
    EXPECT_THAT(h.engine().log().take(),
                Contains(HasSubstr("cannot play video Videos/0_ABC: cannot load the media module")));
    EXPECT_EQ(make_recorder(), nullptr);
}

}  // namespace
