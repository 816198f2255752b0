// SPDX-License-Identifier: Apache-2.0
#include "platform/core/module.h"

#include <algorithm>

namespace quorin {

// Edits a module list by name before an engine is started with it. Both functions work on their
// own copy and keep the order of the remaining entries; unknown names are ignored here.
ModuleList without(ModuleList list, std::initializer_list<std::string_view> names) {
    std::erase_if(list, [&](const Module& m) { return std::find(names.begin(), names.end(), m.name) != names.end(); });
    return list;
}

ModuleList with(ModuleList list, Module double_) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Module& m) { return m.name == double_.name; });
    if (it == list.end()) list.push_back(std::move(double_));
    else *it = std::move(double_);
    return list;
}

}  // namespace quorin
