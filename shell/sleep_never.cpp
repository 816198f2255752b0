// SPDX-License-Identifier: Apache-2.0
#include "shell/sleep_never.h"

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace quorin::shell {

// Sets the timeout on the engine's Screen service; nothing in this component puts the old value
// back.
void SleepNever::on_create() {
    engine().services().get<quorin::Screen>().set_sleep_timeout(quorin::Screen::kNeverSleep);
}

}  // namespace quorin::shell
