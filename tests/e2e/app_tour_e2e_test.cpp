// SPDX-License-Identifier: Apache-2.0
// The whole app as a user meets it, in the real window under its own X server: the start screen,
// login against the local account service, the menu, one exercise of each kind (click,
// keyboard, drag), songs, the information screen and logout. Every screen is kept as a
// screenshot in <build>/artifacts/app_tour/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "devservice/service_launcher.h"
#include "driver_process.h"
#include "grown_ups_gate.h"
#include "app_window.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace window_test;

namespace {
constexpr int kWidth = 1280, kHeight = 720;
const fs::path kArtifacts = fs::path(QUORIN_APP).parent_path() / "artifacts" / "app_tour";

struct Colour {
    int r = 0, g = 0, b = 0;
    bool reddish() const { return r > b + 60; }
    bool bluish() const { return b > r + 40; }
};
std::ostream& operator<<(std::ostream& os, const Colour& c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// Mean colour of a w x h rectangle of a screenshot centred on a pixel.
Colour mean(const fs::path& shot, std::pair<int, int> at, int w = 16, int h = 16) {
    std::ostringstream cmd;
    cmd << "convert '" << shot.string() << "' -crop " << w << "x" << h << "+" << at.first - w / 2 << "+"
        << at.second - h / 2 << " +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:";
    std::istringstream in(output_of(cmd.str()));
    Colour c;
    in >> c.r >> c.g >> c.b;
    return c;
}

// Where the window shows a world point (10 world units from bottom to top of the window).
std::pair<int, int> pixel(const json& position) {
    double x = position[0].get<double>(), y = position[1].get<double>();
    return {static_cast<int>(kWidth / 2 + x * kHeight / 10), static_cast<int>(kHeight / 2 - y * kHeight / 10)};
}

// The places of what the tour touches, learnt from a driver run of the same build.
struct Places {
    std::map<std::string, json> at;
    std::map<std::string, json> rect;  // [x, y, w, h] in the window's pixels
    bool has_songs = false;

    void learn(DriverProcess& d, const std::string& ref) {
        json g = d.cmd({"get", ref});
        ASSERT_TRUE(g.value("ok", false)) << d.last_line();
        at[ref] = g["position"];
        rect[ref] = g["screen_rect"];
    }
    std::pair<int, int> operator()(const std::string& ref) const { return pixel(at.at(ref)); }
    // The orange disc of an exercise's home button, beside the white house in its middle.
    std::pair<int, int> home_disc() const { return shifted("Menu", -32, 0); }
    // The red lower half of the menu's grown-ups' button, below its caption.
    std::pair<int, int> grown_ups_mark() const { return shifted("GrownUps", 0, 36); }
    // The picture at the top left of a lesson's panel, across from its close cross (the cross sits
    // over the grown-ups' button, so it cannot tell whether the panel has gone).
    std::pair<int, int> panel_picture(const std::string& lesson) const {
        auto p = pixel(at.at(lesson + " close"));
        return {kWidth - p.first, p.second};
    }
    std::pair<int, int> shifted(const std::string& ref, int dx, int dy) const {
        auto p = pixel(at.at(ref));
        return {p.first + dx, p.second + dy};
    }
};

Places learn_places() {
    Places p;
    DriverProcess d({"--seed", "3", "--scene", "login"});
    d.send("screen " + std::to_string(kWidth) + " " + std::to_string(kHeight));
    for (const char* ref : {"Account", "Password", "LoginButton"}) p.learn(d, ref);
    d.send("scene menu");
    for (const char* ref : {"GrownUps", "Lesson 1", "Lesson 2", "information", "Logout", "progress"}) p.learn(d, ref);
    for (int digit = 0; digit <= 9; ++digit) p.learn(d, "Digit" + std::to_string(digit));
    p.has_songs = d.send("get songs").value("ok", false);
    if (p.has_songs) p.learn(d, "songs");
    d.send("tap \"Lesson 1\"");
    for (const char* ref : {"GameController", "Lesson 1 close"}) p.learn(d, ref);
    d.send("tap \"Lesson 1 close\"");
    d.send("tap \"Lesson 2\"");
    for (const char* ref : {"Initialization2", "DropGame", "Lesson 2 close"}) p.learn(d, ref);
    d.send("scene Initialization2");
    p.learn(d, "Menu");
    p.learn(d, "Top1");  // its first blank
    d.send("scene DropGame");
    for (const char* ref : {"Tile5", "Blue5"}) p.learn(d, ref);
    d.send("scene information");
    p.learn(d, "Website");
    d.send("quit");
    return p;
}

struct AppTour : ::testing::Test {
    std::unique_ptr<XServer> x;
    std::unique_ptr<quorin::AccountServiceProcess> service;
    pid_t app = -1;
    std::string window;
    fs::path data;
    int shots = 0;

    void SetUp() override {
        for (const char* p : {"Xvfb", "xdotool", "import", "convert", "curl"})
            if (!have(p)) GTEST_SKIP() << p << " is not installed (scripts/setup.sh installs it)";
        x = std::make_unique<XServer>(kWidth, kHeight);
        ASSERT_FALSE(x->display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", x->display.c_str(), 1);
        fs::remove_all(kArtifacts);
        fs::create_directories(kArtifacts);
        data = fs::temp_directory_path() / ("quorin-app-tour-" + std::to_string(getpid()));
        fs::create_directories(data);
        service = std::make_unique<quorin::AccountServiceProcess>(std::vector<std::string>{"--journal", "--account", "demo:pw"});
        setenv("QUORIN_ACCOUNT_TW_URL", service->base_url().c_str(), 1);
        setenv("QUORIN_ACCOUNT_CN_URL", service->base_url().c_str(), 1);
    }
    void TearDown() override {
        stop(app);
        service.reset();
        x.reset();
        if (!data.empty()) fs::remove_all(data);
    }
    void start_app() {
        fs::path log = kArtifacts / "app.log";
        setenv("QUORIN_TRACE_STARTUP", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app = spawn({QUORIN_APP, "--seed", "3", "--data-dir", data.string()}, log.string());
        ASSERT_GT(app, 0);
        bool drawn = wait_for([&] {
            std::ifstream in(log);
            std::string all((std::istreambuf_iterator<char>(in)), {});
            return all.find("first frame drawn") != std::string::npos;
        });
        ASSERT_TRUE(drawn) << "the window never drew its first frame";
        window = output_of("xdotool search --sync --onlyvisible --name 'Quorin ABC' 2>/dev/null | head -n1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
        ASSERT_FALSE(window.empty());
        output_of("xdotool windowmove " + window + " 0 0");
    }
    // Actions go to the window without waiting: what comes after them waits for what they show.
    void click(std::pair<int, int> p) {
        output_of("xdotool mousemove --window " + window + " " + std::to_string(p.first) + " " +
                  std::to_string(p.second) + " click 1");
    }
    // Clicks an input field and waits until its caret shows: keys typed before the app has given
    // it the focus would be lost.
    void click_to_type(const Places& at, const std::string& ref) {
        const json& r = at.rect.at(ref);
        ASSERT_TRUE(r.is_array()) << ref << " is not on the screen";
        const std::string crop = std::to_string(r[2].get<int>()) + "x" + std::to_string(r[3].get<int>()) + "+" +
                                 std::to_string(r[0].get<int>()) + "+" + std::to_string(r[1].get<int>());
        const fs::path before = kArtifacts / "field_before.png", now = kArtifacts / "field_now.png";
        output_of("import -window root -crop " + crop + " +repage '" + before.string() + "'");
        click(at(ref));
        const bool focused = wait_for([&] {
            output_of("import -window root -crop " + crop + " +repage '" + now.string() + "'");
            const std::string differing = output_of("compare -metric AE -fuzz 10% '" + before.string() + "' '" +
                                                    now.string() + "' null: 2>&1");
            return std::atoi(differing.c_str()) > 20;
        });
        fs::remove(before);
        fs::remove(now);
        ASSERT_TRUE(focused) << ref << " never showed that it took the focus";
    }
    // Down, moved over in steps, and up only once the dragged thing is drawn at the target, so
    // the drop is judged where the finger lifts.
    void drag(std::pair<int, int> from, std::pair<int, int> to) {
        auto move = [&](int x, int y) {
            output_of("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
        };
        auto colour_at_target = [&] {
            const fs::path f = kArtifacts / "drag_target.png";
            output_of("import -window root '" + f.string() + "'");
            Colour c = mean(f, to, 40, 40);
            fs::remove(f);
            return c;
        };
        const Colour target_before = colour_at_target();
        move(from.first, from.second);
        output_of("xdotool mousedown 1");
        for (int i = 1; i <= 8; ++i)
            move(from.first + (to.first - from.first) * i / 8, from.second + (to.second - from.second) * i / 8);
        EXPECT_TRUE(wait_for([&] {
            Colour c = colour_at_target();
            return std::abs(c.r - target_before.r) + std::abs(c.g - target_before.g) + std::abs(c.b - target_before.b) > 30;
        })) << "the dragged tile never reached the target";
        output_of("xdotool mouseup 1");
    }
    void type(const std::string& text) { output_of("xdotool type --delay 80 --window " + window + " '" + text + "'"); }
    fs::path shot(const std::string& name) {
        std::ostringstream file;
        const int n = ++shots;
        file << (n < 10 ? "0" : "") << n << "_" << name << ".png";
        fs::path path = kArtifacts / file.str();
        output_of("import -window root '" + path.string() + "'");
        EXPECT_TRUE(fs::exists(path)) << path;
        return path;
    }
    // Takes screenshots until one shows what `ready` looks for; the last one is kept. False
    // when none did before the deadline.
    bool shot_until(const std::string& name, const std::function<bool(const fs::path&)>& ready, fs::path& path) {
        const int before = shots;
        return wait_for([&] {
            shots = before;  // every try replaces the same numbered picture
            path = shot(name);
            return ready(path);
        });
    }
    // Takes screenshots until the colour at `at` passes `check`.
    fs::path shot_when(const std::string& name, std::pair<int, int> at, bool (Colour::*check)() const) {
        fs::path path;
        EXPECT_TRUE(shot_until(name, [&](const fs::path& f) { return (mean(f, at).*check)(); }, path))
            << name << ": " << mean(path, at) << " at " << at.first << "," << at.second;
        return path;
    }
    // The same, once the colour `gone_check` found at `gone` has gone too: the screen or panel
    // the last click left is no longer shown.
    fs::path shot_when(const std::string& name, std::pair<int, int> at, bool (Colour::*check)() const,
                       std::pair<int, int> gone, bool (Colour::*gone_check)() const) {
        fs::path path;
        EXPECT_TRUE(shot_until(
            name, [&](const fs::path& f) { return (mean(f, at).*check)() && !(mean(f, gone).*gone_check)(); }, path))
            << name << ": " << mean(path, at) << " at " << at.first << "," << at.second << ", " << mean(path, gone)
            << " at " << gone.first << "," << gone.second;
        return path;
    }
    // Takes screenshots until the colour at `at` no longer passes `check` (a panel closed).
    void wait_gone(const std::string& what, std::pair<int, int> at, bool (Colour::*check)() const) {
        const fs::path f = kArtifacts / "waiting.png";
        EXPECT_TRUE(wait_for([&] {
            output_of("import -window root '" + f.string() + "'");
            return !(mean(f, at).*check)();
        })) << what << " is still shown";
        fs::remove(f);
    }
    // Holds the grown-ups' button past the gate's two seconds and answers as a parent reads the
    // question (the app's log says what it asked).
    void open_grown_ups(const Places& at) {
        auto b = at("GrownUps");
        output_of("xdotool mousemove --window " + window + " " + std::to_string(b.first) + " " +
                  std::to_string(b.second) + " mousedown 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        output_of("xdotool mouseup 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!gate_shot_) shot("grown_ups_gate");
        gate_shot_ = true;
        std::ifstream in(kArtifacts / "app.log");
        std::string line, asked;
        while (std::getline(in, line))
            if (auto at_ = line.find(kGateAsks); at_ != std::string::npos) asked = line.substr(at_ + kGateAsks.size());
        const std::vector<int> digits = gate_digits(asked);
        ASSERT_EQ(digits.size(), 3u) << "the gate asked nothing: " << asked;
        for (int d : digits) click(at("Digit" + std::to_string(d)));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(mean(shot("grown_ups"), at("progress")).bluish()) << "the grown-ups' panel did not open";
    }
    bool gate_shot_ = false;
    static inline const std::string kGateAsks = "grown-ups' gate asks: ";
    std::string service_requests() { return output_of("curl -s " + service->base_url() + "/dev/requests"); }
};

}  // namespace

TEST_F(AppTour, StartLoginMenuExercisesSongsInformationLogout) {
    Places at = learn_places();
    start_app();

    // A fresh device has no login: the start screen leads on to the login screen.
    shot("start");
    shot_when("login", at("LoginButton"), &Colour::bluish);
    click_to_type(at, "Account");
    type("demo");
    click_to_type(at, "Password");
    type("pw");
    shot("login_filled");
    click(at("LoginButton"));
    shot_when("menu", at.grown_ups_mark(), &Colour::reddish);
    EXPECT_NE(service_requests().find("/api/login"), std::string::npos);

    // Click exercise: lesson 1, capital-to-small pairs.
    click(at("Lesson 1"));
    shot_when("lesson_1", at("Lesson 1 close"), &Colour::reddish);  // the open panel's red cross
    click(at("GameController"));
    shot_when("click_exercise", at.home_disc(), &Colour::reddish);  // the orange home button
    click(at("Menu"));
    // Back on the menu the lesson is still open.
    shot_when("menu_lesson_1_again", at("Lesson 1 close"), &Colour::reddish, at.home_disc(), &Colour::reddish);
    click(at("Lesson 1 close"));
    wait_gone("the lesson 1 panel", at.panel_picture("Lesson 1"), &Colour::reddish);

    // Keyboard exercise: type a letter into the first blank.
    click(at("Lesson 2"));
    shot_when("lesson_2", at("Lesson 2 close"), &Colour::reddish);
    click(at("Initialization2"));
    shot_when("keyboard_exercise", at.home_disc(), &Colour::reddish);
    click_to_type(at, "Top1");
    type("a");
    shot("keyboard_typed");
    click(at("Menu"));

    // Drag exercise.
    shot_when("menu_lesson_2_again", at("Lesson 2 close"), &Colour::reddish, at.home_disc(), &Colour::reddish);
    click(at("DropGame"));
    shot_when("drag_exercise", at.home_disc(), &Colour::reddish);
    drag(at("Tile5"), at("Blue5"));
    shot("drag_dropped");
    output_of("xdotool key --window " + window + " Escape");  // Esc leads back too
    shot_when("menu_after_escape", at("Lesson 2 close"), &Colour::reddish, at.home_disc(), &Colour::reddish);
    click(at("Lesson 2 close"));
    wait_gone("the lesson 2 panel", at.panel_picture("Lesson 2"), &Colour::reddish);

    if (at.has_songs) {
        click(at("songs"));
        shot_when("songs", at.home_disc(), &Colour::reddish);
        click(at("Menu"));
        shot_when("menu_after_songs", at.grown_ups_mark(), &Colour::reddish, at.home_disc(), &Colour::reddish);
    } else {
        std::cout << "[ NOTE     ] no songs screen in this build yet\n";
    }

    open_grown_ups(at);
    click(at("information"));
    shot_when("information", at("Website"), &Colour::bluish, at.grown_ups_mark(), &Colour::reddish);
    click(at("Menu"));
    shot_when("menu_after_information", at.grown_ups_mark(), &Colour::reddish);

    open_grown_ups(at);
    click(at("progress"));
    shot("progress");
    click(at("Menu"));
    shot_when("menu_after_progress", at.grown_ups_mark(), &Colour::reddish);

    open_grown_ups(at);
    click(at("Logout"));
    shot_when("logged_out", at("LoginButton"), &Colour::bluish, at.grown_ups_mark(), &Colour::reddish);
    EXPECT_NE(service_requests().find("/api/logout"), std::string::npos);

    std::ifstream log(kArtifacts / "app.log");
    std::string line;
    while (std::getline(log, line)) EXPECT_EQ(line.find("error in "), std::string::npos) << line;
}
