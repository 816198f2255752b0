// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace quorin::app {

// Every scene of the app in build order; index 0 is the menu.
std::vector<SceneEntry> build_list();

}  // namespace quorin::app
