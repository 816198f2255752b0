// SPDX-License-Identifier: Apache-2.0
// quorin-cards: draws every exercise's scene offscreen, built from a fixed seed, and keeps the
// pictures as the menu cards' thumbnails in the asset tree. It runs as part of the asset build
// after the generated assets, so a thumbnail is redrawn whenever the scene code changes; smaller
// copies of each go beside it. With --shots it draws every scene of the build list, the exercises
// with blanks once more with the on-screen keyboard up, and the menu with each lesson panel open,
// at full size on a 4:3, a 16:9 and a 19.5:9 screen, into a folder for people to look at.
#include <stdlib.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_setup.h"
#include "app/modules.h"
#include "app/scene_list.h"
#include "platform/core/screen.h"
#include "platform/core/world_rect.h"
#include "platform/sdl/picture_pixels.h"
#include "platform/sdl/sdl_services.h"
#include "platform/testing/harness.h"
#include "platform/ui/canvas_fit.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "scenes/exercise_table.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;  // the narrowest canvas the scenes are laid out for
constexpr std::uint64_t kSeed = 7;
constexpr double kSettle = 1.0;  // seconds of frames before drawing: start animations finish
// Smaller copies kept beside each thumbnail (the renderer takes the smallest at least as large
// as it draws): a lesson panel at 1920x1080 shows them about 360 wide, three rows of them and
// the menu's lesson cards under 192. Fewer pixels to decode when a panel opens.
constexpr std::pair<int, int> kSmaller[] = {{384, 216}, {192, 108}};

// The screen shapes of the people's shots, each in its own folder.
struct Shape {
    const char* folder;
    int width, height;
};
constexpr Shape kShapes[] = {{"4x3", 1440, 1080}, {"16x9", 1920, 1080}, {"19.5x9", 2340, 1080}};
constexpr const char* kLowestBlank = "<lowest blank>";

struct Shot {
    std::string scene;
    std::string tap;  // tapped once the scene has settled, e.g. a lesson card; may be empty
    fs::path out;
    int width = kWidth, height = kHeight;
};

// The name of the lowest open blank a child can type into ("" when the scene has none): touching it
// brings up the on-screen keyboard.
std::string lowest_blank(quorin::Engine& engine) {
    const quorin::SceneObject* lowest = nullptr;
    engine.scene()->visit([&](quorin::SceneObject& o) {
        const quorin::InputField* f = o.get<quorin::InputField>();
        if (f && f->can_edit() && o.get<quorin::EventTrigger>() &&
            (!lowest || quorin::world_rect(o).min.y < quorin::world_rect(*lowest).min.y))
            lowest = &o;
    });
    return lowest ? lowest->name() : "";
}

// A folder of its own for what the scenes store while they are drawn, removed at the end: the
// tool runs in every build, and must not touch the preferences or progress of whoever builds.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quorin-cards-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One picture: a fresh engine on the fixed seed, the scene loaded and settled, drawn offscreen
// and written as PNG. False (with a message) on any failure.
bool draw(const Shot& shot, const fs::path& assets, const fs::path& data_dir) {
    quorin::app::Options opt;
    opt.drive = true;
    opt.data_dir = data_dir.string();
    quorin::Harness harness(quorin::app::driver_modules(opt), quorin::app::build_list(), kSeed, assets);
    quorin::Engine& engine = harness.engine();
    // As the window shows it: the canvas in its part of the picture, bars around it.
    const quorin::PixelRect view = quorin::fit_canvas(shot.width, shot.height);
    engine.set_screen(view.w, view.h);
    if (!harness.load(shot.scene)) {
        std::cerr << "quorin-cards: " << engine.load_error() << "\n";
        return false;
    }
    harness.wait(kSettle);
    if (!shot.tap.empty()) {
        const std::string tap = shot.tap == kLowestBlank ? lowest_blank(engine) : shot.tap;
        if (tap.empty()) return true;  // no blank: no keyboard to show
        harness.tap(tap);
        harness.wait(kSettle);
    }
    bool ok = false;
    engine.services().get<quorin::Screen>().capture_screenshot(shot.out, [&](bool written, const fs::path&) { ok = written; });
    if (!ok) {
        std::cerr << "quorin-cards: cannot draw " << shot.scene << ":\n";
        for (const std::string& line : engine.log().take()) std::cerr << "  " << line << "\n";
    }
    return ok;
}

// The smaller copies of a drawn thumbnail, in a folder beside it named for it; false (with a
// message) when one cannot be made.
bool write_smaller(const fs::path& card) {
    fs::path dir = card;
    dir.replace_extension(".sizes");
    std::error_code ec;
    fs::remove_all(dir, ec);  // sizes no longer made go with it
    fs::create_directories(dir);
    SDL_Surface* full = quorin::sdl::load_picture(card);
    bool ok = full != nullptr;
    for (auto [w, h] : kSmaller) {
        SDL_Surface* small = ok ? quorin::sdl::shrink_picture(full, w, h) : nullptr;
        std::string error = "cannot be made smaller";
        const fs::path out = dir / (std::to_string(w) + "x" + std::to_string(h) + ".png");
        if (!small || !quorin::sdl::save_picture(out, static_cast<const std::uint8_t*>(small->pixels), w, h,
                                                 small->pitch, error, SDL_PIXELFORMAT_ARGB8888)) {
            std::cerr << "quorin-cards: " << out.string() << ": " << error << "\n";
            ok = false;
        }
        if (small) SDL_FreeSurface(small);
    }
    if (full) SDL_FreeSurface(full);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the menu cards' thumbnails of every exercise"};
    std::string assets, stamp, shots;
    cli.add_option("--assets", assets, "the generated asset tree")->required();
    cli.add_option("--stamp", stamp, "file touched when every card is drawn");
    cli.add_option("--shots", shots, "draw every scene, keyboard and opened panel at 4:3, 16:9 and 19.5:9 into this folder instead");
    CLI11_PARSE(cli, argc, argv);

    std::vector<Shot> todo;
    const bool thumbnails = shots.empty();
    if (thumbnails) {
        for (const quorin::frame::Exercise& row : quorin::scenes::exercise_table())
            todo.push_back({std::string(row.name), "", fs::path(assets) / (quorin::frame::card_picture(row) + ".png")});
    } else {
        std::vector<std::string> lessons;
        for (const quorin::frame::Exercise& row : quorin::scenes::exercise_table())
            if (std::find(lessons.begin(), lessons.end(), section_name(row.section)) == lessons.end())
                lessons.push_back(section_name(row.section));
        for (const Shape& shape : kShapes) {
            const fs::path folder = fs::path(shots) / shape.folder;
            auto add = [&](std::string scene, std::string tap, const std::string& file) {
                todo.push_back({std::move(scene), std::move(tap), folder / (file + ".png"), shape.width, shape.height});
            };
            for (const quorin::SceneEntry& e : quorin::app::build_list()) add(e.name, "", e.name);
            for (const quorin::frame::Exercise& row : quorin::scenes::exercise_table())
                add(std::string(row.name), kLowestBlank, std::string(row.name) + " keyboard");
            for (const std::string& lesson : lessons) add("menu", lesson, "menu panel " + lesson);
        }
    }

    const ScratchFolder data;
    int failed = 0;
    for (const Shot& shot : todo) {
        fs::create_directories(shot.out.parent_path());
        if (!draw(shot, assets, data.path()) || (thumbnails && !write_smaller(shot.out))) ++failed;
    }
    if (failed) return 1;
    if (!stamp.empty()) std::ofstream(stamp) << "cards drawn\n";
    return 0;
}
