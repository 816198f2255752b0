// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

namespace quorin {

// A setting of the build, overridden by the environment variable of the same name when set.
// Known names: QUORIN_PRODUCT_NAME, QUORIN_VERSION, QUORIN_ACCOUNT_TW_URL, QUORIN_ACCOUNT_CN_URL,
// QUORIN_CLIENT_ID, QUORIN_WEBSITE_URL, QUORIN_DEFAULT_EDITION; QUORIN_ONSCREEN_KEYBOARD only from
// the environment. Unknown names give "".
std::string setting(const std::string& name);

}  // namespace quorin
