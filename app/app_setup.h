// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace quorin {
class Engine;
}

namespace quorin::app {

struct Options {
    bool drive = false;
    std::uint64_t seed = 0;  // 0: a fresh seed each run (the driver defaults to 1)
    std::string data_dir;
    std::string edition;
    std::string assets;
    std::string first_scene;
    bool fullscreen = false;
};

// <dir of the executable>/assets, or $QUORIN_ASSETS when set.
std::string default_assets(const char* argv0);
// $XDG_DATA_HOME/quorin-abc (or ~/.local/share/quorin-abc), created when missing.
std::filesystem::path default_data_dir();

int run(const Options& options);

}  // namespace quorin::app
