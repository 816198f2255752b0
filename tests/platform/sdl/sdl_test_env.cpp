// SPDX-License-Identifier: Apache-2.0
// The front-end tests run without a display or a sound card: SDL's offscreen video driver and
// its disk audio driver, writing into the temporary directory.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>

namespace {
const bool kEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    static const std::string audio_file =
        (std::filesystem::temp_directory_path() / ("quorin-sdl-audio-" + std::to_string(getpid()) + ".raw")).string();
    setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
    std::atexit([] {
        SDL_Quit();  // also frees SDL's hints
        std::filesystem::remove(audio_file);
    });
    return true;
}();
}  // namespace
