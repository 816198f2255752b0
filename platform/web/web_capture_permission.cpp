// SPDX-License-Identifier: Apache-2.0
// The browser's microphone permission, as pre.js keeps it (Module.quorinMicrophonePermission:
// "granted", "prompt" or "denied"; unset where the browser does not tell). Only "denied" counts:
// a prompt is the browser's to show when the app starts recording.
#include <emscripten.h>

#include "platform/sdl/capture_permission.h"

namespace quorin::sdl {

namespace {
EM_JS(int, quorin_microphone_denied, (), { return Module.quorinMicrophonePermission === 'denied' ? 1 : 0; });
}  // namespace

bool capture_refused() { return quorin_microphone_denied() != 0; }

}  // namespace quorin::sdl
