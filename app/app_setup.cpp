#include "app/app_setup.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "account/account_services.h"
#include "app/scene_list.h"
#include "frame/judgement.h"
#include "media/media_services.h"
#include "platform/audio/microphone.h"
#include "platform/core/application.h"
#include "platform/core/program_files.h"
#include "platform/core/scene_lookup.h"
#include "platform/core/settings.h"
#include "platform/device/device_services.h"
#include "platform/net/net_services.h"
#include "platform/store/store_services.h"
#include "platform/sdl/offscreen_screen.h"
#include "platform/sdl/sdl_microphone.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/driver.h"
#include "platform/testing/serve_driver.h"
#include "platform/ui/collider2d.h"
#include "progress/progress_recorder.h"

namespace quorin::app {

namespace fs = std::filesystem;

std::string default_assets(const char* argv0) {
    if (const char* env = std::getenv("QUORIN_ASSETS")) return env;
    std::error_code ec;
    if (!fs::exists("/proc/self/exe", ec)) return (fs::absolute(argv0, ec).parent_path() / "assets").string();
    return program_file("assets", install_data_dir).string();
}

fs::path default_data_dir() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    fs::path dir = base / "quorin-abc";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void install_services(Engine& engine, const Options& options) {
    // The front end (the harness or the window) has installed the application and the screen.
    // Frame systems run in the order they are installed: 2D overlaps, HTTP replies, the device
    // clock, then the microphone.
    install_overlaps_2d(engine);
    const fs::path data_dir = options.data_dir.empty() ? default_data_dir() : fs::path(options.data_dir);
    engine.services().get<Application>().set_data_dir(data_dir);
    install_preferences(engine, data_dir);
    install_http_client(engine);
    install_device_services(engine, {data_dir, ""});
    account::install_services(engine);
    // The window app hears the microphone and shares with the desktop; the driver has neither.
    media::install_services(engine, !options.drive);
    if (!options.drive) install_microphone(engine, std::make_shared<sdl::SdlMicrophone>());
    install_progress(engine, data_dir);
    account::set_edition(engine, options.edition.empty() ? setting("QUORIN_DEFAULT_EDITION") : options.edition);
}

void install_progress(Engine& engine, const fs::path& data_dir) {
    progress::install_services(engine, data_dir);
    frame::install_judgement_timing(engine);
    Engine* e = &engine;
    frame::judgements(engine).add(
        [e](const frame::Judgement& j) {
            progress::record(*e, {j.exercise, j.family, j.asked, j.given, std::string(frame::verdict_name(j.verdict)),
                                  j.seconds});
        },
        "progress");
}

namespace {
int run_driver(const Options& opt) {
    auto harness_owner = std::make_shared<Harness>(build_list(), opt.seed ? opt.seed : 1, opt.assets);
    Harness& harness = *harness_owner;
    Engine& engine = harness.engine();
    engine.clock().set_lockstep(true);
    install_services(engine, opt);
    // Frames are drawn offscreen, with the window's renderer, for screenshots and recordings.
    sdl::OffscreenScreen::install(engine);
    auto driver = std::make_shared<Driver>(harness);
    if (!harness.load(opt.first_scene.empty() ? "0" : opt.first_scene)) {
        std::cerr << "quorin-abc: no scene " << opt.first_scene << "\n";
        return 2;
    }
    return serve_driver(std::move(harness_owner), std::move(driver));
}

int open_window(const Options& opt) {
    std::uint64_t seed = opt.seed ? opt.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}());
    // On the heap: in the browser the window's run() leaves this function without returning,
    // and what was on the stack is overwritten by the frames that follow.
    auto engine_owner = std::make_unique<Engine>(opt.assets, seed);
    Engine& engine = *engine_owner;
    engine.set_build_list(build_list());
    engine.log().set_sink([](const std::string& line) { std::cerr << "quorin-abc: " << line << "\n"; });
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
    install_services(engine, opt);
    const int index = find_scene(engine, opt.first_scene.empty() ? "0" : opt.first_scene).value_or(-1);
    if (!engine.load_scene_now(index)) {
        std::cerr << "quorin-abc: no scene " << opt.first_scene << "\n";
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
