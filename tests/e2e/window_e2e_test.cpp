// SPDX-License-Identifier: Apache-2.0
// Plays the pair-matching exercise in the real window under its own X server, with pointer
// events from outside the process (xdotool), and checks what the screen shows from screenshots.
// The deal is learnt from a driver run with the same seed; the screenshots stay in
// <build>/artifacts/window/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app_window.h"
#include "driver_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace window_test;

namespace {
// Every crop and click position below is computed from this size, so the X server, the app's
// window and pixel() have to agree on it.
constexpr int kWidth = 1280, kHeight = 720;  // the app's default window fills the X screen
const fs::path kArtifacts = fs::path(QUORIN_APP).parent_path() / "artifacts" / "window";

struct Colour {
    int r = 0, g = 0, b = 0;
};
// Mean colour of a rectangle of a screenshot.
Colour mean(const fs::path& shot, int cx, int cy, int w, int h) {
    // cx, cy is the centre of the rectangle, while -crop wants its top left corner: 640, 360 with
    // 400 x 120 becomes +440+300. Scaling the crop to a single pixel does the averaging.
    std::ostringstream cmd;
    cmd << "convert '" << shot.string() << "' -crop " << w << "x" << h << "+" << cx - w / 2 << "+" << cy - h / 2
        << " +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:";
    // If convert prints nothing the extraction fails and the colour stays 0, 0, 0.
    std::istringstream in(output_of(cmd.str()));
    Colour c;
    in >> c.r >> c.g >> c.b;
    return c;
}

// Share of clearly red pixels (the capitals' colour) in a rectangle of a screenshot.
double red_share(const fs::path& shot, int cx, int cy, int w, int h) {
    std::ostringstream cmd;
    // The -fx step turns each pixel into 1 or 0, so the mean printed at the end is the share of
    // red pixels. Channels run from 0 to 1 here, and 0.25 is about 64 steps of 255; white and grey
    // fail because their channels are equal.
    cmd << "convert '" << shot.string() << "' -crop " << w << "x" << h << "+" << cx - w / 2 << "+" << cy - h / 2
        << " +repage -fx '(r>g+0.25 && r>b+0.25) ? 1 : 0' -format '%[fx:mean]' info:";
    return std::atof(output_of(cmd.str()).c_str());
}

// How many pixels of a rectangle differ clearly between two screenshots.
long differing_pixels(const fs::path& a, const fs::path& b, int cx, int cy, int w, int h) {
    std::ostringstream crop;
    crop << "[" << w << "x" << h << "+" << cx - w / 2 << "+" << cy - h / 2 << "]";
    return std::atol(output_of("compare -metric AE -fuzz 10% '" + a.string() + crop.str() + "' '" + b.string() +
                               crop.str() + "' null: 2>&1")
                         .c_str());
}

// Where the window shows a world point (10 world units from bottom to top of 720 pixels).
std::pair<int, int> pixel(const json& position) {
    // World 0, 0 is the centre of the screen and y grows upwards, hence the minus. One unit is 720
    // / 10 = 72 pixels on both axes: position 2, -1 gives 640 + 144 = 784 and 360 + 72 = 432.
    double x = position[0].get<double>(), y = position[1].get<double>();
    return {static_cast<int>(kWidth / 2 + x * kHeight / 10), static_cast<int>(kHeight / 2 - y * kHeight / 10)};
}

// All three maps are keyed by object name; position holds capitals and small letters alike, the
// other two only the capitals.
struct Deal {
    std::map<std::string, std::string> small_of;  // "Upper1" -> "Lower7"
    std::map<std::string, json> position;
    std::map<std::string, std::string> letter;
};

Deal read_deal(DriverProcess& app) {
    Deal d;
    std::map<std::string, std::string> by_letter;
    // Small letters are read first, because each capital below looks up its partner by letter.
    // There are nine of them for four capitals, so some belong to no pair.
    for (int n = 1; n <= 9; ++n) {
        std::string name = "Lower" + std::to_string(n);
        json g = app.cmd({"get", name});
        by_letter[g["text"]["text"]] = name;
        d.position[name] = g["position"];
    }
    for (int i = 1; i <= 4; ++i) {
        std::string name = "Upper" + std::to_string(i);
        json g = app.cmd({"get", name});
        std::string cap = g["text"]["text"];
        d.letter[name] = cap;
        d.position[name] = g["position"];
        // In ASCII a small letter lies 32 above its capital: 'C' is 67 and 'c' is 99. at() throws
        // if the deal has no such small letter, which fails the test instead of recording an empty
        // partner.
        d.small_of[name] = by_letter.at(std::string(1, static_cast<char>(cap.at(0) + 32)));
    }
    return d;
}

struct WindowE2E : ::testing::Test {
    std::unique_ptr<XServer> x;
    pid_t app = -1;
    std::string window;

    void SetUp() override {
        for (const char* p : {"Xvfb", "xdotool", "import", "convert"})
            if (!have(p)) GTEST_SKIP() << p << " is not installed (scripts/setup.sh installs it)";
        x = std::make_unique<XServer>(kWidth, kHeight);
        ASSERT_FALSE(x->display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", x->display.c_str(), 1);
        fs::create_directories(kArtifacts);
    }
    void TearDown() override {
        stop(app);
        x.reset();
    }
    void start_app(const std::vector<std::string>& extra) {
        fs::path log = kArtifacts / "app.log";
        setenv("QUORIN_TRACE_STARTUP", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> args{QUORIN_APP};
        args.insert(args.end(), extra.begin(), extra.end());
        app = spawn(args, log.string());
        ASSERT_GT(app, 0);
        ASSERT_TRUE(wait_for_log(log.string(), "first frame drawn")) << "the window never drew its first frame";
        window = output_of("xdotool search --sync --onlyvisible --name 'Quorin ABC' 2>/dev/null | head -n1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
        ASSERT_FALSE(window.empty());
        output_of("xdotool windowmove " + window + " 0 0");
    }
    // Clicks go to the window without waiting: what comes after waits for what they show.
    void click(std::pair<int, int> p) {
        output_of("xdotool mousemove --window " + window + " " + std::to_string(p.first) + " " +
                  std::to_string(p.second) + " click 1");
    }
    fs::path shot(const std::string& name) {
        fs::path file = kArtifacts / name;
        output_of("import -window root '" + file.string() + "'");
        EXPECT_TRUE(fs::exists(file)) << file;
        return file;
    }
    // Screenshots until one shows what `ready` looks for (the window answers in its own time);
    // the last one is kept and checked by the caller.
    fs::path shot_until(const std::string& name, const std::function<bool(const fs::path&)>& ready) {
        const fs::path file = window_test::shot_until(kArtifacts / name, ready);
        EXPECT_TRUE(fs::exists(file)) << file;
        return file;
    }
};
}  // namespace

TEST_F(WindowE2E, MenuToPairMatchingWinAndANewDeal) {
    // The deal and the places of things, from a driver run with the same seed.
    DriverProcess driver({"--seed", "7", "--scene", "menu"});
    json title = driver.cmd({"get", "Title"});
    // The entry may sit in its section's panel, opened by the section's card.
    json card = driver.cmd({"get", "A to Z"});
    bool has_card = card["ok"].get<bool>() && card["active_in_hierarchy"].get<bool>();
    if (has_card) driver.cmd({"tap", "A to Z"});
    json menu_button = driver.cmd({"get", "Initialization_1_1_AtoZ"});
    ASSERT_TRUE(menu_button["ok"].get<bool>()) << driver.last_line();
    ASSERT_TRUE(driver.cmd({"scene", "Initialization_1_1_AtoZ"})["ok"].get<bool>());
    Deal first = read_deal(driver);
    json home = driver.cmd({"get", "Menu"});
    for (auto& [upper, lower] : first.small_of) {
        driver.cmd({"tap", upper});
        driver.cmd({"tap", lower});
    }
    driver.send("wait 3.5");
    Deal second = read_deal(driver);
    driver.send("quit");

    start_app({"--seed", "7", "--scene", "menu"});  // the menu, past the start-up login
    auto [tx, ty] = pixel(title["position"]);
    auto title_red = [&, tx = tx, ty = ty](const fs::path& f) {
        Colour c = mean(f, tx, ty, 200, 40);
        return c.r > c.b;
    };
    fs::path menu = shot_until("1_menu.png", title_red);
    EXPECT_TRUE(title_red(menu)) << "the red title shows on the menu";

    auto [mx, my] = pixel(menu_button["position"]);
    if (has_card) {
        click(pixel(card["position"]));
        // The section's panel opens over the menu, with the entry where the driver found it.
        auto entry_drawn = [&, mx = mx, my = my](const fs::path& f) {
            return differing_pixels(menu, f, mx, my, 200, 120) > 4000;
        };
        fs::path section = shot_until("1_menu_section.png", entry_drawn);
        EXPECT_TRUE(entry_drawn(section)) << "the section's panel opened";
    }
    click(pixel(menu_button["position"]));
    auto [cx, cy] = std::pair{kWidth / 2, kHeight / 2};
    auto buttons_in_the_middle = [&, cx = cx, cy = cy](const fs::path& f) {
        Colour c = mean(f, cx, cy, 400, 120);
        return c.b > c.r;
    };
    // A capital shows as its red letter.
    auto capital_shown = [](const fs::path& shot, const json& position) {
        auto [x, y] = pixel(position);
        return red_share(shot, x, y, 80, 90) > 0.03;
    };
    auto all_capitals = [&](const Deal& d) {
        return [&](const fs::path& f) {
            if (!buttons_in_the_middle(f)) return false;
            for (int i = 1; i <= 4; ++i)
                if (!capital_shown(f, d.position.at("Upper" + std::to_string(i)))) return false;
            return true;
        };
    };
    fs::path deal = shot_until("2_deal.png", all_capitals(first));
    EXPECT_TRUE(buttons_in_the_middle(deal)) << "blue letter buttons fill the middle";
    for (int i = 1; i <= 4; ++i) {
        std::string upper = "Upper" + std::to_string(i);
        EXPECT_TRUE(capital_shown(deal, first.position[upper])) << upper;
    }

    // One pair at a time: the capital shows it is chosen, then goes with its small letter.
    for (auto& [upper, lower] : first.small_of) {
        auto [ux, uy] = pixel(first.position[upper]);
        click(pixel(first.position[upper]));
        EXPECT_TRUE(wait_for([&, ux = ux, uy = uy] {
            return differing_pixels(deal, shot("pair_chosen.png"), ux, uy, 200, 200) > 100;
        })) << upper << " never showed that it was chosen";
        click(pixel(first.position[lower]));
        EXPECT_TRUE(wait_for([&, u = upper] { return !capital_shown(shot("pair_matched.png"), first.position[u]); }))
            << upper << " was not matched with " << lower;
    }
    fs::remove(kArtifacts / "pair_chosen.png");
    fs::remove(kArtifacts / "pair_matched.png");
    auto banner_shown = [&, cx = cx, cy = cy](const fs::path& f) {
        Colour c = mean(f, cx, cy, 400, 120);
        return c.r > c.b + 60;
    };
    fs::path win = shot_until("3_banner.png", banner_shown);
    EXPECT_TRUE(banner_shown(win)) << "the orange banner shows";
    for (auto& [upper, lower] : first.small_of)
        EXPECT_FALSE(capital_shown(win, first.position[upper])) << upper << " was matched and removed";

    // The scene deals again 3 s after the win.
    fs::path again = shot_until("4_new_deal.png", all_capitals(second));
    EXPECT_TRUE(buttons_in_the_middle(again)) << "the banner is gone and the buttons are back";
    int changed = 0;
    bool letters_differ = false;
    for (int i = 1; i <= 4; ++i) {
        std::string upper = "Upper" + std::to_string(i);
        EXPECT_TRUE(capital_shown(again, second.position[upper])) << upper << " is back";
        auto [ux, uy] = pixel(second.position[upper]);
        Colour a = mean(deal, ux, uy, 80, 90), b = mean(again, ux, uy, 80, 90);
        changed += a.r != b.r || a.g != b.g || a.b != b.b;
        letters_differ |= first.letter[upper] != second.letter[upper];
    }
    if (letters_differ) {
        EXPECT_GT(changed, 0) << "the new deal shows other capitals";
    }

    auto [hx, hy] = pixel(home["position"]);
    auto home_shown = [&, hx = hx, hy = hy](const fs::path& f) {
        Colour c = mean(f, hx - 32, hy, 8, 8);  // the disc beside the house
        return c.r > c.b + 60;
    };
    EXPECT_TRUE(home_shown(again)) << "the orange home button of the exercise";
    output_of("xdotool key --window " + window + " Escape");
    fs::path back = shot_until("5_menu_again.png", [&](const fs::path& f) { return !home_shown(f); });
    EXPECT_FALSE(home_shown(back)) << "Esc left the exercise for the menu";
}

TEST_F(WindowE2E, NoDisplayTellsHowToRunInstead) {
    unsetenv("DISPLAY");
    // output_of() returns only standard output and drops the exit status, so the shell merges the
    // error stream into it and echoes the status as text. Forcing SDL's x11 driver stops it from
    // falling back to another one that needs no display.
    std::string out = output_of(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '") + QUORIN_APP +
                                "' 2>&1; echo \"exit $?\"");
    EXPECT_NE(out.find("xvfb-run -a quorin-abc"), std::string::npos) << out;
    EXPECT_NE(out.find("--drive"), std::string::npos) << out;
    EXPECT_NE(out.find("exit 2"), std::string::npos) << out;
}
