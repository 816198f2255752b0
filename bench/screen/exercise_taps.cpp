// SPDX-License-Identifier: Apache-2.0
// Taps inside the exercises and the media screens, and what moves after them.
#include <functional>
#include <thread>

#include "bench/screen/items.h"

namespace screen_bench {

namespace {
using std::chrono::milliseconds;

std::string text_of(DriverProcess& d, const std::string& object) {
    nlohmann::json j = d.cmd({"get", object});
    return j.contains("text") ? j["text"].value("text", "") : "";
}

// Each round: the app started on `scene` and a driver on the same seed and screen, which says
// where to tap; seeds from `first_seed`, `step` apart.
void each_round(Session& s, const std::string& scene, int rounds, int first_seed, int step,
                const std::function<void(DriverProcess&)>& round) {
    for (int r = 0; r < rounds; ++r) {
        const int seed = first_seed + r * step;
        DriverProcess d({"--seed", std::to_string(seed), "--scene", scene});
        d.cmd({"screen", std::to_string(s.width()), std::to_string(s.height())});
        if (!s.start(scene, seed)) continue;
        round(d);
        s.stop();
    }
}

// A tap on the app where the driver shows `object`, then the same tap in the driver, so that
// both go on alike.
Session::Tapped tap_both(Session& s, DriverProcess& d, const std::string& object,
                         milliseconds quiet = milliseconds(300), milliseconds limit = milliseconds(3000)) {
    const Session::Tapped tapped = s.tap(where(d, object).value_or(Point{}), quiet, limit);
    d.cmd({"tap", object});
    return tapped;
}

void add_first(Table& t, Row& row, const Session::Tapped& tapped, const std::string& label = {}) {
    if (tapped.answer.first_ms) t.add(row, *tapped.answer.first_ms, label);
    else row.note = "no change seen";
}
}  // namespace

void add_motion(Table& t, const std::string& what, const AppProcess& app, Clock::time_point from,
                Clock::time_point to) {
    Row& busy = t.row(what + ": main-thread ms per frame (1920x1080)", "ms", "<= 4", 4);
    Row& cpu = t.row(what + ": main-thread CPU ms per frame (1920x1080)", "ms", "<= 4", 4);
    Row& dropped = t.row(what + ": dropped frames at 60 Hz, per run", "frames", "0", 0);
    FrameFigures f = frame_figures(app.frames(), from, to);
    for (double ms : f.busy_ms) t.add(busy, ms);
    for (double ms : f.cpu_ms) t.add(cpu, ms);
    t.add(dropped, f.dropped);
}

// O/X, A-H: a row's answer is "O" when its capital and small letter are the same letter.
void judged_taps(Session& s, Table& t, int rounds) {
    Row& right = t.row("tap: judged right (O/X, 1920x1080)", "ms", "<= 33", 33);
    Row& wrong = t.row("tap: judged wrong (O/X, 1920x1080)", "ms", "<= 33", 33);
    each_round(s, "Initailization3", rounds, 100, 1, [&](DriverProcess& d) {
        auto answer = [&](int row, bool want_right) {
            const std::string n = std::to_string(row);
            const std::string cap = text_of(d, "Upper" + n + "/Letter"), small = text_of(d, "Lower" + n + "/Letter");
            const bool same = cap.size() == 1 && small.size() == 1 && small[0] == cap[0] + 32;
            return (same == want_right ? "O" : "X") + n;
        };
        // A deal answered right, wrong, right, wrong (it deals again), then all right: the win.
        for (int row = 1; row <= 4; ++row) {
            const bool want_right = row % 2 == 1;
            add_first(t, want_right ? right : wrong, tap_both(s, d, answer(row, want_right)));
        }
        s.wait_still();
        d.send("frame 3");
        Clock::time_point last;
        for (int row = 1; row <= 4; ++row) {
            Session::Tapped tapped = tap_both(s, d, answer(row, true), milliseconds(300), milliseconds(600));
            add_first(t, right, tapped);
            last = tapped.sent;
        }
        std::this_thread::sleep_until(last + milliseconds(2000));
        add_motion(t, "cheer and banner", s.app(), last, last + milliseconds(2000));
    });
}

// Which letter fills the blanks: each open blank, then its letter's key (the case key first
// where needed), learnt from the driver doing the same.
void keyboard_taps(Session& s, Table& t, int rounds) {
    Row& blank = t.row("tap: a blank -> the keyboard starts sliding in (1920x1080)", "ms", "<= 33", 33);
    Row& key = t.row("tap: on-screen keyboard key (1920x1080)", "ms", "<= 33", 33);
    each_round(s, "InItialization_6_2", rounds, 11, 1, [&](DriverProcess& d) {
        bool first = true;
        auto press = [&](const std::string& object, Row& row) {
            Session::Tapped tapped = tap_both(s, d, object, milliseconds(300), milliseconds(1500));
            add_first(t, row, tapped);
            if (first) add_motion(t, "keyboard sliding in", s.app(), tapped.sent, tapped.sent + milliseconds(600));
            first = false;
            d.send("wait 1");
            s.wait_still();
        };
        for (const char* row : {"Top", "Bot"})
            for (int n = 1; n <= 5; ++n) {
                const std::string ref = row + std::to_string(n);
                if (!d.cmd({"get", ref})["input"]["enabled"].get<bool>()) continue;
                press(ref, blank);
                const bool capital = row[0] == 'T';
                if (d.send("keyboard")["value"]["capitals"].get<bool>() != capital) press("Key_Case", key);
                press(std::string("Key_") + static_cast<char>('U' + n), key);
            }
    });
}

void media_taps(Session& s, Table& t, int rounds) {
    Row& buttons = t.row("tap: media buttons (song, play/pause, next, previous; 1920x1080)", "ms", "<= 33", 33);
    each_round(s, "songs", rounds, 1, 0, [&](DriverProcess& d) {
        // A playing song moves its slider: the buttons' answers are looked for elsewhere.
        nlohmann::json slider = d.cmd({"get", "Slider"})["screen_rect"];
        if (slider.is_array() && slider.size() == 4)
            s.ignore(static_cast<int>(slider[0].get<double>()) - 40, static_cast<int>(slider[1].get<double>()) - 10,
                     static_cast<int>(slider[2].get<double>()) + 80, static_cast<int>(slider[3].get<double>()) + 20);
        for (const char* b : {"Song1", "PlayPause", "PlayPause", "Next", "Previous", "Song2", "PlayPause"}) {
            const Session::Tapped tapped = s.tap(where(d, b).value_or(Point{}), milliseconds(300), milliseconds(1500));
            add_first(t, buttons, tapped, b);
            if (!tapped.answer.first_ms) buttons.note += std::string(buttons.note.size() > 14 ? ", " : ": ") + b;
        }
        // The list dragged left and back over a second and a half.
        const Point c = where(d, "SongList").value_or(Point{});
        std::vector<Point> path;
        for (int i = 0; i <= 45; ++i) path.push_back({c.x - i * 12, c.y});
        for (int i = 45; i >= 0; --i) path.push_back({c.x - i * 12, c.y});
        const Clock::time_point t0 = s.drag(c, path);
        add_motion(t, "songs list scrolling", s.app(), t0, t0 + milliseconds(16667 * path.size() / 1000));
    });
}

}  // namespace screen_bench
