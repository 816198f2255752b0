// SPDX-License-Identifier: Apache-2.0
// The real window under its own X server with no window manager: full screen on a screen larger
// than the window, and a window resized from outside (xdotool) to other shapes, tiny included.
// The canvas must stay whole on screen and clicks must land where things are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_window.h"
#include "driver_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace window_test;

namespace {
const fs::path kArtifacts = fs::path(QUORIN_APP).parent_path() / "artifacts" / "window_shape";

struct Colour {
    int r = 0, g = 0, b = 0;
    bool black() const { return r + g + b < 30; }
    bool orange() const { return r > b + 60; }
    bool near(const Colour& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b) < 12; }
};
Colour mean(const fs::path& shot, int x, int y, int w, int h) {
    std::ostringstream cmd;
    cmd << "convert '" << shot.string() << "' -crop " << w << "x" << h << "+" << x << "+" << y
        << " +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:";
    std::istringstream in(output_of(cmd.str()));
    Colour c;
    in >> c.r >> c.g >> c.b;
    return c;
}

// The canvas viewport of a window: 16:9 centred between bars when the window is narrower.
struct Viewport {
    int x, y, w, h;
    std::pair<int, int> pixel(const json& position) const {
        double px = position[0].get<double>(), py = position[1].get<double>();
        return {static_cast<int>(x + w / 2 + px * h / 10), static_cast<int>(y + h / 2 - py * h / 10)};
    }
};

struct WindowShape : ::testing::Test {
    std::unique_ptr<XServer> x;
    pid_t app = -1;
    std::string window;
    json songs_entry, songs_home;  // the menu's songs entry and the songs screen's home button
    json songs_entry_43, songs_home_43;  // the same laid out on a 4:3 window's canvas

    void SetUp() override {
        for (const char* p : {"Xvfb", "xdotool", "import", "convert", "xwininfo"})
            if (!have(p)) GTEST_SKIP() << p << " is not installed (scripts/setup.sh installs it)";
        fs::create_directories(kArtifacts);
        DriverProcess driver({"--seed", "7", "--scene", "menu"});
        songs_entry = driver.cmd({"get", "songs"})["position"];
        driver.cmd({"scene", "songs"});
        songs_home = driver.cmd({"get", "Menu"})["position"];
        driver.send("screen 960 720");
        driver.cmd({"scene", "menu"});
        songs_entry_43 = driver.cmd({"get", "songs"})["position"];
        driver.cmd({"scene", "songs"});
        songs_home_43 = driver.cmd({"get", "Menu"})["position"];
        driver.send("quit");
    }
    void TearDown() override {
        stop(app);
        x.reset();
    }
    void start(int screen_w, int screen_h, const std::vector<std::string>& extra) {
        x = std::make_unique<XServer>(screen_w, screen_h);
        ASSERT_FALSE(x->display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", x->display.c_str(), 1);
        setenv("QUORIN_TRACE_STARTUP", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::path log = kArtifacts / "app.log";
        std::vector<std::string> args{QUORIN_APP, "--seed", "7", "--scene", "menu"};
        args.insert(args.end(), extra.begin(), extra.end());
        app = spawn(args, log.string());
        ASSERT_GT(app, 0);
        ASSERT_TRUE(wait_for_log(log.string(), "first frame drawn")) << "the window never drew its first frame";
        window = output_of("xdotool search --sync --onlyvisible --name 'Quorin ABC' 2>/dev/null | head -n1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
        ASSERT_FALSE(window.empty());
    }
    // The window's place and size on the X screen.
    Viewport geometry() {
        std::string info = output_of("xwininfo -id " + window);
        auto value = [&](const std::string& key) {
            auto at = info.find(key);
            return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + key.size());
        };
        return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
    }
    // Screenshots of the X screen until one shows what `ready` looks for (the app redraws in its
    // own time after a resize or a click); the last one is kept, and checked by the caller.
    fs::path shot_until(const std::string& name, const std::function<bool(const fs::path&)>& ready) {
        const fs::path file = window_test::shot_until(kArtifacts / name, ready);
        EXPECT_TRUE(fs::exists(file)) << file;
        return file;
    }
    // Resizes the window and waits until the X server reports the new size.
    void resize(int w, int h) {
        output_of("xdotool windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h));
        EXPECT_TRUE(wait_for([&] {
            Viewport g = geometry();
            return g.w == w && g.h == h;
        }, 20)) << "the window did not take the size " << w << "x" << h;
    }
    void click(std::pair<int, int> p) {
        output_of("xdotool mousemove " + std::to_string(p.first) + " " + std::to_string(p.second) + " click 1");
    }
};
}  // namespace

TEST_F(WindowShape, FullScreenCoversAScreenLargerThanTheWindow) {
    start(1920, 1080, {"--fullscreen"});
    Viewport g = geometry();
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.w, 1920);
    EXPECT_EQ(g.h, 1080);
    // The canvas reaches every corner: nothing of the screen is left black. The frame drawn at
    // the full-screen size may come a while after the first one on a slow machine.
    const std::pair<int, int> corners[] = {{0, 0}, {1880, 0}, {0, 1040}, {1880, 1040}};
    auto any_black = [&](const fs::path& f) {
        for (auto [cx, cy] : corners)
            if (mean(f, cx, cy, 40, 40).black()) return true;
        return false;
    };
    fs::path full = shot_until("full_screen.png", [&](const fs::path& f) { return !any_black(f); });
    for (auto [cx, cy] : corners)
        EXPECT_FALSE(mean(full, cx, cy, 40, 40).black()) << "corner " << cx << "," << cy;
    click(Viewport{0, 0, 1920, 1080}.pixel(songs_entry));
    auto [hx, hy] = Viewport{0, 0, 1920, 1080}.pixel(songs_home);  // the orange disc left of the house
    auto home_shown = [&, hx = hx, hy = hy](const fs::path& f) { return mean(f, hx - 48, hy - 3, 6, 6).orange(); };
    fs::path songs = shot_until("full_screen_songs.png", home_shown);
    EXPECT_TRUE(home_shown(songs)) << "the click opened the songs screen";
}

TEST_F(WindowShape, ResizedWindowKeepsTheCanvasAndItsClicks) {
    start(1280, 720, {});
    output_of("xdotool windowmove " + window + " 0 0");
    // Tiny first: the canvas still shows, letterboxed.
    resize(40, 30);
    auto tiny_shows = [&](const fs::path& f) { return !mean(f, 0, 4, 40, 22).black(); };
    fs::path tiny = shot_until("tiny.png", tiny_shows);
    EXPECT_TRUE(tiny_shows(tiny)) << "the canvas shows in a tiny window";
    // 4:3: the menu keeps the shape it was laid out for, whole between bars, and clicks are
    // mapped into it; the next screen is laid out for the window and fills it.
    resize(960, 720);
    Viewport g = geometry();
    ASSERT_EQ(g.w, 960);
    ASSERT_EQ(g.h, 720);
    auto beside_black = [&](const fs::path& f) { return mean(f, 960, 0, 320, 720).black(); };
    // Bars are one plain colour, above and below alike; the canvas is not.
    auto kept_between_bars = [&](const fs::path& f) {
        const Colour bar = mean(f, 0, 0, 960, 80);
        return bar.near(mean(f, 10, 10, 4, 4)) && bar.near(mean(f, 900, 70, 4, 4)) && bar.near(mean(f, 0, 640, 960, 80)) &&
               !bar.near(mean(f, 380, 120, 200, 30));
    };
    fs::path kept =
        shot_until("four_three_menu.png", [&](const fs::path& f) { return beside_black(f) && kept_between_bars(f); });
    EXPECT_TRUE(beside_black(kept)) << "the X screen beside the window";
    EXPECT_TRUE(kept_between_bars(kept)) << "the menu keeps its 16:9 shape between bars";
    click(Viewport{0, 90, 960, 540}.pixel(songs_entry));
    Viewport v{0, 0, 960, 720};
    auto [hx, hy] = v.pixel(songs_home_43);  // the orange disc left of the house
    auto home_shown = [&, hx = hx, hy = hy](const fs::path& f) { return mean(f, hx - 24, hy - 3, 6, 6).orange(); };
    fs::path songs = shot_until("four_three_songs.png", home_shown);
    EXPECT_TRUE(home_shown(songs)) << "the click opened the songs screen";
}
