// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// The information screen: product and version, IP address, connection, operating system and
// the button that opens the web site.
void build_information(Scene& scene);

}  // namespace quorin::scenes
