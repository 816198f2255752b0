// SPDX-License-Identifier: Apache-2.0
#include "platform/device/permissions.h"

namespace quorin {

void Permissions::request(std::string_view name) {
    requested_.emplace_back(name);
    granted_.emplace(name);
}

}  // namespace quorin
