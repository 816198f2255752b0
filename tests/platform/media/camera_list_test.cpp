// SPDX-License-Identifier: Apache-2.0
#include "platform/media/camera_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "media_test_util.h"

namespace quorin {
namespace {

using namespace media_test;

// Covers a plain file, a device that does not answer as a camera, and a name without a number. A
// missing folder gives an empty list, not an exception.
TEST(CameraListTest, NodesThatAreNotCamerasAreLeftOut) {
    TempDir dir;
    std::ofstream(dir.file("video0")) << "not a device";
    std::filesystem::create_symlink("/dev/null", dir.path() / "video1");  // no V4L2 answer
    std::filesystem::create_symlink("/dev/null", dir.path() / "videoX");
    EXPECT_TRUE(CameraList::list(dir.path().string()).empty());
    EXPECT_TRUE(CameraList::list(dir.file("no-such-dir")).empty());
}

// The result depends on the machine, so only rules that hold for every entry are checked; without
// a camera the loop does not run.
TEST(CameraListTest, TheMachinesOwnListIsConsistent) {
    for (const CameraInfo& camera : CameraList::list()) {
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(camera.device.rfind("/dev/video", 0), 0u) << camera.device;
        EXPECT_EQ(camera.front_facing, CameraList::guess_front_facing(camera.name));
    }
}

TEST(CameraListTest, FacingIsGuessedFromTheName) {
    struct Case {
        const char* name;
        bool front;
    };
    // Rear, back, world and environment mean a rear camera, in upper or lower case. Other names,
    // the empty one included, count as front.
    for (Case c : {Case{"Integrated Camera", true}, Case{"HD Pro Webcam C920", true},
                   Case{"Front Camera", true}, Case{"Rear Camera", false},
                   Case{"BACK camera", false}, Case{"World-facing sensor", false},
                   Case{"environment cam", false}, Case{"", true}})
        EXPECT_EQ(CameraList::guess_front_facing(c.name), c.front) << c.name;
}

}  // namespace
}  // namespace quorin
