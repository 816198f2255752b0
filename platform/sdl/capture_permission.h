// SPDX-License-Identifier: Apache-2.0
#pragma once
// Whether the app has been refused the microphone outright (a browser's permission set to
// block): the capture device then lists no microphone, as a device without one does.
namespace quorin::sdl {

bool capture_refused();

}  // namespace quorin::sdl
