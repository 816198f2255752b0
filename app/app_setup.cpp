// SPDX-License-Identifier: Apache-2.0
#include "app/app_setup.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/modules.h"
#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/core/program_files.h"
#include "platform/core/scene_lookup.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/driver.h"
#include "platform/testing/serve_driver.h"

namespace quorin::app {

namespace fs = std::filesystem;

// Turns the parsed options into a running app and an exit status. run() chooses between a headless
// engine handed to serve_driver and a window whose run() loop takes over; both draw on the same
// scene list and load the first scene before giving up control. If that scene does not load,
// either way ends with status 2 and the reason from load_failure. The two path helpers supply
// default folders when the options name none.
std::string default_assets(const char* argv0) {
    if (const char* env = std::getenv("QUORIN_ASSETS")) return env;
    std::error_code ec;
    // Without /proc the program is located from argv[0], made absolute against the current
    // directory: `bin/quorin-abc` started in /opt gives /opt/bin/assets.
    if (!fs::exists("/proc/self/exe", ec)) return (fs::absolute(argv0, ec).parent_path() / "assets").string();
    return program_file("assets", install_data_dir).string();
}

fs::path default_data_dir() {
    fs::path base;
    // An empty variable counts as unset and falls through to the next choice;
    // XDG_DATA_HOME=/srv/data gives /srv/data/quorin-abc.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    fs::path dir = base / "quorin-abc";
    std::error_code ec;
    // With the error_code form a failure does not throw: the path is returned whether or not the
    // folder could be made.
    fs::create_directories(dir, ec);
    return dir;
}

namespace {
// Why the first scene did not load: unknown, or its builder failed.
std::string load_failure(const Engine& engine, const std::string& scene) {
    return find_scene(engine, scene) ? engine.load_error() : "no scene " + scene;
}

int run_driver(const Options& opt) {
    // On the heap: in the browser serve_driver returns at once and the page keeps them.
    auto harness = std::make_shared<Harness>(driver_modules(opt), build_list(), opt.seed ? opt.seed : 1, opt.assets);
    Engine& engine = harness->engine();
    engine.clock().set_lockstep(true);
    auto driver = std::make_shared<Driver>(*harness);
    const std::string first = opt.first_scene.empty() ? "0" : opt.first_scene;
    if (!harness->load(first)) {
        std::cerr << "quorin-abc: " << load_failure(engine, first) << "\n";
        return 2;
    }
    // Ownership moves on here, so `engine`, a reference into the harness, must not be used after
    // this call.
    return serve_driver(std::move(harness), std::move(driver));
}

int open_window(const Options& opt) {
    // Two 32-bit draws fill the high and low halves of the 64-bit seed.
    std::uint64_t seed = opt.seed ? opt.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}());
    // On the heap: in the browser the window's run() leaves this function without returning,
    // and what was on the stack is overwritten by the frames that follow.
    auto engine_owner = std::make_unique<Engine>(opt.assets, seed);
    Engine& engine = *engine_owner;
    engine.set_build_list(build_list());
    engine.log().set_sink([](const std::string& line) { std::cerr << "quorin-abc: " << line << "\n"; });
    // Declared after the engine it refers to, so it is destroyed first on every return.
    std::unique_ptr<sdl::WindowApp> window;
    try {
        sdl::WindowOptions wo;
        wo.full_screen = opt.fullscreen;
        wo.title = Application::product_name();
        window = std::make_unique<sdl::WindowApp>(engine, wo);
    } catch (const sdl::WindowError& e) {
        std::cerr << "quorin-abc: cannot open a window (" << e.what() << ").\n"
                  << "Without a display, run it as `xvfb-run -a quorin-abc`, or use `quorin-abc --drive` "
                     "for the headless automation interface.\n";
        return 2;
    }
    engine.start(window_modules(opt));
    const std::string first = opt.first_scene.empty() ? "0" : opt.first_scene;
    // An unknown name becomes -1 and the load is expected to refuse it; load_failure looks the
    // name up again to tell this from a builder that failed.
    if (!engine.load_scene_now(find_scene(engine, first).value_or(-1))) {
        std::cerr << "quorin-abc: " << load_failure(engine, first) << "\n";
        return 2;
    }
    window->run();
    return 0;
}

int run_window(const Options& opt) {
    int status = open_window(opt);
    SDL_Quit();  // after the engine and its scene are gone
    return status;
}
}  // namespace

int run(const Options& opt) {
    if (opt.drive) return run_driver(opt);
    return run_window(opt);
}

}  // namespace quorin::app
