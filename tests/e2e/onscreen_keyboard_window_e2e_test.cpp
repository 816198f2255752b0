// SPDX-License-Identifier: Apache-2.0
// Solves a keyboard exercise in the real window under its own X server with mouse clicks only
// (xdotool), on the on-screen keyboard, at 4:3 and 19.5:9. Where to click is learnt from a
// driver run with the same seed and canvas; the screenshots stay in
// <build>/artifacts/onscreen_keyboard/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app_window.h"
#include "driver_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace window_test;

namespace {
const fs::path kArtifacts = fs::path(QUORIN_APP).parent_path() / "artifacts" / "onscreen_keyboard";

struct Shape {
    const char* name;
    int screen_w, screen_h;  // the X screen, covered by the full-screen window
    int view_x, view_y, view_w, view_h;  // where the canvas sits in it
};

// Share of the keys' blue in a rectangle of a screenshot.
double blue_share(const fs::path& shot, int cx, int cy, int w, int h) {
    std::ostringstream cmd;
    cmd << "convert '" << shot.string() << "' -crop " << w << "x" << h << "+" << cx - w / 2 << "+" << cy - h / 2
        << " +repage -fx '(b>r+0.3 && b>g+0.1) ? 1 : 0' -format '%[fx:mean]' info:";
    return std::atof(output_of(cmd.str()).c_str());
}

struct Click {
    int x, y;
    std::string what;
};

// The clicks that solve InItialization_6_2 with the on-screen keys, found by doing the same
// in the driver: each blank, then its letter's key (after the case switch where needed).
std::vector<Click> plan(const Shape& s, json& first_blank_before, json& first_blank_after) {
    DriverProcess app({"--seed", "11"});
    app.cmd({"screen", std::to_string(s.view_w), std::to_string(s.view_h)});
    EXPECT_TRUE(app.cmd({"scene", "InItialization_6_2"})["ok"]);
    auto pixel = [&](const std::string& ref) {
        json p = app.cmd({"get", ref})["position"];
        return Click{static_cast<int>(s.view_x + s.view_w / 2.0 + p[0].get<double>() * s.view_h / 10),
                     static_cast<int>(s.view_y + s.view_h / 2.0 - p[1].get<double>() * s.view_h / 10), ref};
    };
    std::vector<Click> clicks;
    for (const char* row : {"Top", "Bot"}) {
        for (int n = 1; n <= 5; ++n) {
            const std::string ref = row + std::to_string(n);
            if (!app.cmd({"get", ref})["input"]["enabled"].get<bool>()) continue;
            if (clicks.empty()) first_blank_before = app.cmd({"get", "Bot1"})["position"];
            clicks.push_back(pixel(ref));
            app.cmd({"tap", ref});
            app.send("wait 0.2");  // the keys slide in
            if (clicks.size() == 1) first_blank_after = app.cmd({"get", "Bot1"})["position"];
            const bool capital = row[0] == 'T';
            if (app.send("keyboard")["value"]["capitals"].get<bool>() != capital) {
                clicks.push_back(pixel("Key_Case"));
                app.cmd({"tap", "Key_Case"});
            }
            const std::string key = std::string("Key_") + static_cast<char>('U' + n);
            clicks.push_back(pixel(key));
            app.cmd({"tap", key});
        }
    }
    EXPECT_TRUE(app.send("get Win")["active"].get<bool>()) << "the plan solves the exercise";
    app.send("quit");
    return clicks;
}

class OnScreenKeyboardWindow : public ::testing::TestWithParam<Shape> {
protected:
    std::unique_ptr<XServer> x;
    pid_t app = -1;

    void SetUp() override {
        for (const char* p : {"Xvfb", "xdotool", "import", "convert"})
            if (!have(p)) GTEST_SKIP() << p << " is not installed (scripts/setup.sh installs it)";
        fs::create_directories(kArtifacts);
    }
    void TearDown() override {
        stop(app);
        x.reset();
    }
    fs::path shot(const std::string& name) {
        fs::path file = kArtifacts / (std::string(GetParam().name) + "_" + name);
        output_of("import -window root '" + file.string() + "'");
        EXPECT_TRUE(fs::exists(file)) << file;
        return file;
    }
    // Screenshots until one shows what `ready` looks for; the last one is kept.
    fs::path shot_until(const std::string& name, const std::function<bool(const fs::path&)>& ready) {
        fs::path file;
        wait_for([&] { return ready(file = shot(name)); }, 20);
        return file;
    }
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
}  // namespace

TEST_P(OnScreenKeyboardWindow, SolvedWithMouseClicksOnTheKeysOnly) {
    const Shape& s = GetParam();
    json before, after;
    std::vector<Click> clicks = plan(s, before, after);
    ASSERT_GE(clicks.size(), 6u);

    x = std::make_unique<XServer>(s.screen_w, s.screen_h);
    ASSERT_FALSE(x->display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", x->display.c_str(), 1);
    setenv("QUORIN_TRACE_STARTUP", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path log = kArtifacts / (std::string(s.name) + "_app.log");
    app = spawn({QUORIN_APP, "--seed", "11", "--scene", "InItialization_6_2", "--fullscreen"}, log.string());
    ASSERT_GT(app, 0);
    ASSERT_TRUE(wait_for_log(log.string(), "first frame drawn")) << "the window never drew its first frame";
    // The first frame may come before the window is full screen: wait for the canvas to reach
    // its bottom right corner.
    const int corner_x = s.view_x + s.view_w - 30, corner_y = s.view_y + s.view_h - 30;
    auto corner_drawn = [&](const fs::path& f) {
        std::ostringstream cmd;
        cmd << "convert '" << f.string() << "' -crop 20x20+" << corner_x << "+" << corner_y
            << " +repage -scale '1x1!' -format '%[fx:int(255*(r+g+b))]' info:";
        return std::atoi(output_of(cmd.str()).c_str()) > 30;
    };
    const fs::path start = shot_until("1_start.png", corner_drawn);
    EXPECT_TRUE(corner_drawn(start)) << "the scene fills the full-screen window";

    auto click = [&](const Click& c) {
        output_of("xdotool mousemove " + std::to_string(c.x) + " " + std::to_string(c.y) + " click 1");
        // Each key is pressed in a frame of its own, as a child presses them one after another.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    };
    const Click key_v = *std::find_if(clicks.begin(), clicks.end(), [](const Click& c) { return c.what == "Key_V"; });
    click(clicks[0]);
    // The keyboard slides in: its keys are clicked once they show.
    const fs::path shown =
        shot_until("2_keyboard_shown.png", [&](const fs::path& f) { return blue_share(f, key_v.x, key_v.y, 60, 60) > 0.03; });
    // The keys of the bottom rows are drawn (red capitals) where the start showed the scene.
    EXPECT_LT(blue_share(start, key_v.x, key_v.y, 60, 60), 0.02) << "no keyboard before the click";
    EXPECT_GT(blue_share(shown, key_v.x, key_v.y, 60, 60), 0.03) << "the key V shows";
    EXPECT_GT(after[1].get<double>(), before[1].get<double>()) << "the bottom row moved up over the keyboard";

    for (std::size_t i = 1; i < clicks.size(); ++i) {
        click(clicks[i]);
        if (i == clicks.size() / 2) shot("3_half_way.png");
    }
    // The banner is orange in the middle once the keyboard has gone and the scene is back.
    auto banner_shown = [&](const fs::path& f) {
        std::ostringstream cmd;
        cmd << "convert '" << f.string() << "' -crop 300x80+" << s.view_x + s.view_w / 2 - 150 << "+"
            << s.view_y + s.view_h / 2 - 40 << " +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*b)]' info:";
        std::istringstream in(output_of(cmd.str()));
        int r = 0, b = 0;
        in >> r >> b;
        return r > b + 60;
    };
    auto keyboard_hidden = [&](const fs::path& f) { return blue_share(f, key_v.x, key_v.y, 60, 60) < 0.02; };
    const fs::path won =
        shot_until("4_won.png", [&](const fs::path& f) { return banner_shown(f) && keyboard_hidden(f); });
    EXPECT_TRUE(banner_shown(won)) << "the win banner shows in the middle";
    EXPECT_TRUE(keyboard_hidden(won)) << "the keyboard hid at the win";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OnScreenKeyboardWindow,
                         ::testing::Values(Shape{"4x3", 1280, 960, 0, 0, 1280, 960},
                                           Shape{"19x9", 1560, 720, 0, 0, 1560, 720}),
                         [](const auto& info) { return std::string(info.param.name == std::string("4x3") ? "FourThree" : "NineteenNine"); });
