// SPDX-License-Identifier: Apache-2.0
#include "platform/media/camera_list.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/ascii.h"
#include "platform/core/parse_int.h"

namespace quorin {

namespace {

// The N of "videoN", or -1 for any other name.
long device_number(const std::string& name) {
    const std::string prefix = "video";
    // Bare "video" is refused here, so digits below has at least one character to look at.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = name.substr(prefix.size());
    // Longer numbers are refused, and so is a leading minus, which could otherwise parse as a
    // negative number.
    if (digits.size() > 6 || digits[0] == '-') return -1;
    return parse_int<long>(digits).value_or(-1);
}

bool query(const std::string& device, CameraInfo& info) {
    // Non-blocking, because the node is opened only to ask for its capabilities, not to capture.
    int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    v4l2_capability caps{};
    bool ok = ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0;
    ::close(fd);
    if (!ok) return false;
    // capabilities describes the whole physical device, device_caps just this node. Without the
    // distinction, a camera's metadata node would pass as a capture device.
    uint32_t node_caps = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps
                                                                      : caps.capabilities;
    if (!(node_caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE))) return false;
    const char* card = reinterpret_cast<const char*>(caps.card);
    // The length is bounded by the array in case the name fills it without a terminating zero.
    info.name.assign(card, strnlen(card, sizeof caps.card));
    info.device = device;
    info.front_facing = CameraList::guess_front_facing(info.name);
    return true;
}

}  // namespace

// Looks for the words anywhere in the lowercased name: "Rear Camera" contains "rear" and gives
// false. A name with none of them, even an empty one, gives true.
bool CameraList::guess_front_facing(const std::string& name) {
    const std::string lower = ascii_lower(name);
    for (const char* away : {"back", "rear", "world", "environment"})
        if (lower.find(away) != std::string::npos) return false;
    return true;
}

std::vector<CameraInfo> CameraList::list(const std::string& device_dir) {
    std::vector<std::pair<long, std::string>> nodes;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(device_dir, ec)) {
        long n = device_number(entry.path().filename().string());
        if (n >= 0 && entry.is_character_file(ec)) nodes.emplace_back(n, entry.path().string());
    }
    // Sorts by number, so video2 comes before video10; sorting by path would reverse them.
    std::sort(nodes.begin(), nodes.end());
    std::vector<CameraInfo> cameras;
    for (const auto& node : nodes) {
        CameraInfo info;
        if (query(node.second, info)) cameras.push_back(std::move(info));
    }
    return cameras;
}

}  // namespace quorin
