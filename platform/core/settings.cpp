// SPDX-License-Identifier: Apache-2.0
#include "platform/core/settings.h"

#include <cstdlib>
#include <map>

#include "build_settings.h"

namespace quorin {

// Answers from the environment first, then from a fixed table of build constants.
std::string setting(const std::string& name) {
    // Only an unset variable falls through to the table; one set to an empty text still overrides
    // the build value.
    if (const char* env = std::getenv(name.c_str())) return env;
    // Made once, on the first call that gets here.
    static const std::map<std::string, const char*> built = {
        {"QUORIN_PRODUCT_NAME", build::product_name},
        {"QUORIN_VERSION", build::version},
        {"QUORIN_ACCOUNT_TW_URL", build::account_tw_url},
        {"QUORIN_ACCOUNT_CN_URL", build::account_cn_url},
        {"QUORIN_CLIENT_ID", build::client_id},
        {"QUORIN_WEBSITE_URL", build::website_url},
        {"QUORIN_DEFAULT_EDITION", build::default_edition},
    };
    auto it = built.find(name);
    return it == built.end() ? std::string() : std::string(it->second);
}

}  // namespace quorin
