// SPDX-License-Identifier: Apache-2.0
// quorin-abc: the app. With --drive it runs headless on a virtual clock and answers the
// automation commands on standard input; otherwise it opens the window.
#include <CLI/CLI.hpp>
#include <malloc.h>

#include <filesystem>
#include <iostream>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "platform/testing/driver.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // The picture and sound decoders run on short-lived threads; with an arena each, what they
    // free stays with the process (about a quarter of its memory). One arena gives it back.
    mallopt(M_ARENA_MAX, 1);
    CLI::App cli{"Quorin ABC: the alphabet for young children"};
    quorin::app::Options opt;
    cli.add_flag("--drive", opt.drive, "run headless and read automation commands from standard input");
    cli.add_option("--seed", opt.seed, "seed of the random source (deals repeat with the same seed)");
    cli.add_option("--data-dir", opt.data_dir, "directory for preferences and saved files");
    cli.add_option("--edition", opt.edition, "edition: tw or cn")->check(CLI::IsMember({"tw", "cn"}));
    cli.add_option("--assets", opt.assets, "asset directory (default: assets beside the program, or the installed share/quorin-abc)");
    cli.add_flag("--fullscreen", opt.fullscreen, "open the window full screen");
    cli.add_option("--scene", opt.first_scene, "scene to start with (name or build index)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (opt.assets.empty()) opt.assets = quorin::app::default_assets(argv[0]);
    // The app opens on the start-up checks; the driver opens on the menu unless told otherwise.
    if (!opt.drive && opt.first_scene.empty()) opt.first_scene = "start";
    return quorin::app::run(opt);
}
