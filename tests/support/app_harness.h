// SPDX-License-Identifier: Apache-2.0
#pragma once
// A harness on the app's own scenes started from the app's own module list, as the driver is,
// with its data (preferences, progress) in a fresh temporary folder of its own.
#include <cstdint>
#include <filesystem>
#include <utility>

#include "app/scene_list.h"
#include "tests/support/app_modules.h"
#include "tests/support/temp_dir.h"

namespace quorin::test_support {

namespace detail {
struct AppData {
    TempDir dir{"quorin-app-test"};
};
}  // namespace detail

class AppHarness : private detail::AppData, public Harness {
public:
    explicit AppHarness(std::uint64_t seed = 1, std::filesystem::path assets = Harness::default_asset_root())
        : Harness(app_modules(dir.path()), app::build_list(), seed, std::move(assets)) {
        engine().log().take();  // the start-up checks of the settings; tests look at their scenes'
    }
    const std::filesystem::path& data_dir() const { return dir.path(); }
};

}  // namespace quorin::test_support
