// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <optional>
#include <string_view>

namespace quorin {

class Engine;

// A scene of the build list by its name, else by its index written as a number (not checked
// against the list's size); nothing when the text is neither.
std::optional<int> find_scene(const Engine& engine, std::string_view name_or_index);

}  // namespace quorin
