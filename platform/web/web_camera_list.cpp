// SPDX-License-Identifier: Apache-2.0
// CameraList in the browser build: the page reaches no capture device directly (the camera
// would come through getUserMedia), so there are none, as on a desktop without one.
// (guess_front_facing is only used on V4L2 names, which do not occur here.)
#include "platform/media/camera_list.h"

namespace quorin {

std::vector<CameraInfo> CameraList::list(const std::string&) { return {}; }

}  // namespace quorin
