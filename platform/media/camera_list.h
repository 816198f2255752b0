// SPDX-License-Identifier: Apache-2.0
#pragma once
// CameraList: the video capture devices of the machine, found through V4L2. Having none is the
// normal case on a desktop or a build machine.

#include <string>
#include <vector>

namespace quorin {

struct CameraInfo {
    std::string name;          // the driver's card name, "Integrated Camera"
    std::string device;        // "/dev/video0"
    bool front_facing = true;  // a guess from the name, see CameraList::guess_front_facing
};

class CameraList {
public:
    // Devices named video<N> in `device_dir` that can capture video, by number. Nodes that are
    // not V4L2 devices, cannot be opened or only carry metadata are left out.
    static std::vector<CameraInfo> list(const std::string& device_dir = "/dev");

    // V4L2 does not say which way a camera looks. Names with "back", "rear", "world" or
    // "environment" face away; everything else (built-in and USB web cameras) faces the user.
    static bool guess_front_facing(const std::string& name);
};

}  // namespace quorin
