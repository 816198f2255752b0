// SPDX-License-Identifier: Apache-2.0
// On the desktop the system asks no permission of the app: a microphone there is usable.
#include "platform/sdl/capture_permission.h"

namespace quorin::sdl {

bool capture_refused() { return false; }

}  // namespace quorin::sdl
