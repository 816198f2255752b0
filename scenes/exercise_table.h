// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <span>

#include "frame/exercise_table.h"

namespace quorin::scenes {

// Every exercise of the app, one row each, in build and menu order.
std::span<const frame::Exercise> exercise_table();

}  // namespace quorin::scenes
