// SPDX-License-Identifier: Apache-2.0
#include "shell/process_star.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace quorin::shell {

// Quits through the Application service; describe offers this to the button as the operation
// "ProcessStart".
void ProcessStar::ProcessStart() { engine().services().get<quorin::Application>().quit(); }

}  // namespace quorin::shell
