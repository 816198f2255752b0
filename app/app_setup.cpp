#include "app/app_setup.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/testing/driver.h"

namespace quorin::app {

namespace fs = std::filesystem;

std::string default_assets(const char* argv0) {
    if (const char* env = std::getenv("QUORIN_ASSETS")) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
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

void install_services(Engine& engine, const Options&) {
    engine.services().get<Application>();
}

void add_driver_commands(Driver&) {}

namespace {
int run_driver(const Options& opt) {
    Harness harness(build_list(), opt.seed ? opt.seed : 1, opt.assets);
    Engine& engine = harness.engine();
    install_services(engine, opt);
    Driver driver(harness);
    add_driver_commands(driver);
    if (!harness.load(opt.first_scene.empty() ? "0" : opt.first_scene)) {
        std::cerr << "quorin-abc: no scene " << opt.first_scene << "\n";
        return 2;
    }
    driver.run(std::cin, std::cout);
    return 0;
}
}  // namespace

int run(const Options& opt) {
    if (opt.drive) return run_driver(opt);
    std::cerr << "quorin-abc: this build has no window front end yet; running the driver "
                 "(one command a line, e.g. \"scenes\", \"tree\", \"quit\").\n";
    return run_driver(opt);
}

}  // namespace quorin::app
