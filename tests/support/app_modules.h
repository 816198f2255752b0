// SPDX-License-Identifier: Apache-2.0
#pragma once
// The app's own module list for a headless test, with its data in `data_dir` (which must exist).
#include <filesystem>
#include <string>

#include "app/modules.h"
#include "platform/testing/harness.h"

namespace quorin::test_support {

inline ModuleList app_modules(const std::filesystem::path& data_dir, const std::string& edition = "") {
    app::Options options;
    options.drive = true;
    options.data_dir = data_dir.string();
    options.edition = edition;
    return app::modules(options, headless_front_end());
}

}  // namespace quorin::test_support
