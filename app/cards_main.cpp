// quorin-cards: draws every exercise's scene offscreen, built from a fixed seed, and keeps the
// pictures as the menu cards' thumbnails in the asset tree. It runs as part of the asset build
// after the generated assets, so a thumbnail is redrawn whenever the scene code changes. With
// --shots it draws every scene of the build list, and the menu with each lesson panel open, at
// full size into a folder for people to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/testing/harness.h"
#include "scenes/exercise_table.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;  // the narrowest canvas the scenes are laid out for
constexpr std::uint64_t kSeed = 7;
constexpr double kSettle = 1.0;  // seconds of frames before drawing: start animations finish

struct Shot {
    std::string scene;
    std::string tap;  // tapped once the scene has settled, e.g. a lesson card; may be empty
    fs::path out;
    int width = kWidth, height = kHeight;
};

// One picture: a fresh engine on the fixed seed, the scene loaded and settled, drawn into a
// software surface and written as PNG. False (with a message) on any failure.
bool draw(const Shot& shot, const fs::path& assets) {
    quorin::Harness harness(quorin::app::build_list(), kSeed, assets);
    quorin::Engine& engine = harness.engine();
    quorin::app::Options opt;
    opt.drive = true;
    quorin::app::install_services(engine, opt);
    engine.set_screen(shot.width, shot.height);
    if (!harness.load(shot.scene)) {
        std::cerr << "quorin-cards: no scene " << shot.scene << "\n";
        return false;
    }
    harness.wait(kSettle);
    if (!shot.tap.empty()) {
        harness.tap(shot.tap);
        harness.wait(kSettle);
    }
    const int w = shot.width, h = shot.height;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = renderer != nullptr;
    if (ok) {
        quorin::sdl::FontSet fonts(assets / "Fonts", engine.log());
        quorin::sdl::SceneRenderer scene_renderer(renderer, engine, fonts);
        scene_renderer.collect(quorin::sdl::CanvasView({0, 0, w, h}), w, h, 0);
        scene_renderer.draw();
        SDL_RenderPresent(renderer);
        ok = IMG_SavePNG(surface, shot.out.string().c_str()) == 0;
    }
    if (!ok) std::cerr << "quorin-cards: cannot draw " << shot.scene << ": " << SDL_GetError() << "\n";
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the menu cards' thumbnails of every exercise"};
    std::string assets, stamp, shots;
    cli.add_option("--assets", assets, "the generated asset tree")->required();
    cli.add_option("--stamp", stamp, "file touched when every card is drawn");
    cli.add_option("--shots", shots, "draw every scene and opened panel at 1920 x 1080 into this folder instead");
    CLI11_PARSE(cli, argc, argv);

    std::vector<Shot> todo;
    if (shots.empty()) {
        for (const quorin::frame::Exercise& row : quorin::scenes::exercise_table())
            todo.push_back({std::string(row.scene), "", fs::path(assets) / (quorin::frame::card_picture(row) + ".png")});
    } else {
        for (const quorin::SceneEntry& e : quorin::app::build_list())
            todo.push_back({e.name, "", fs::path(shots) / (e.name + ".png"), 1920, 1080});
        std::vector<std::string> lessons;
        for (const quorin::frame::Exercise& row : quorin::scenes::exercise_table())
            if (std::find(lessons.begin(), lessons.end(), row.lesson) == lessons.end()) lessons.emplace_back(row.lesson);
        for (const std::string& lesson : lessons)
            todo.push_back({"menu", lesson, fs::path(shots) / ("menu panel " + lesson + ".png"), 1920, 1080});
    }

    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "quorin-cards: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int failed = 0;
    for (const Shot& shot : todo) {
        fs::create_directories(shot.out.parent_path());
        if (!draw(shot, assets)) ++failed;
    }
    IMG_Quit();
    SDL_Quit();
    if (failed) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << "cards drawn\n";
    return 0;
}
