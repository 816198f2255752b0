// SPDX-License-Identifier: Apache-2.0
// Taps timed on the screen: from the XTest event to the first changed pixel.
#include "bench/screen/items.h"

#include <map>

#include "scenes/exercise_table.h"

namespace screen_bench {

namespace {
// Times taps on the lesson menu and the change into each exercise, as the screen shows them. A
// driver process is first walked through the menu to learn where the cards and buttons lie; the
// timed taps then go to those points in a Session. Both must use this seed and the same screen
// size, or the points would belong to another layout. Each round starts the app on the menu, adds
// its times to rows of the Table passed in, and stops the app. Panels have to be opened and closed
// in step with how the points were taken.
constexpr int kSeed = 1;
// These names are sent to the driver and are the keys of both maps in MenuPlan. scene_changes
// looks lessons up by section_name with at(), which throws for a name not listed here.
const char* kLessons[] = {"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4", "Lesson 5", "Lesson 6", "A to Z"};

// A tap without a visible change adds no time, so the row's figures cover only the answered taps.
void add_first(Table& t, Row& row, const Session::Tapped& tapped) {
    if (tapped.answer.first_ms) t.add(row, *tapped.answer.first_ms);
    else row.note = "no change seen";
}

// Positions on the menu with a lesson's panel closed and open.
struct MenuPlan {
    std::map<std::string, Point> card, close;
    Point grown_ups;
};
MenuPlan plan_menu(int w, int h) {
    DriverProcess d({"--seed", std::to_string(kSeed)});
    d.cmd({"screen", std::to_string(w), std::to_string(h)});
    d.cmd({"scene", "menu"});
    MenuPlan p;
    for (const char* l : kLessons) {
        p.card[l] = where(d, l).value_or(Point{});
        d.cmd({"tap", l});
        // The close button is looked up while its panel is open; the panel is then shut so that
        // the next card is found on the same bare menu.
        p.close[l] = where(d, std::string(l) + " close").value_or(Point{});
        d.cmd({"tap", std::string(l) + " close"});
    }
    p.grown_ups = where(d, "GrownUps").value_or(Point{});
    d.send("quit");
    return p;
}
}  // namespace

void lesson_panels(Session& s, Table& t, int rounds) {
    const MenuPlan plan = plan_menu(s.width(), s.height());
    // The references are held while further rows are asked for, so Table must keep its rows at
    // fixed addresses.
    Row& first = t.row("tap: lesson card -> its panel, first open (1920x1080)", "ms", "<= 33", 33);
    Row& again = t.row("tap: lesson card -> its panel, opened before (1920x1080)", "ms", "<= 33", 33);
    Row& complete = t.row("tap: lesson card -> its panel complete on screen, first open (1920x1080)", "ms", "<= 33", 33);
    Row& step = t.row("lesson panel, first open: main thread, step (1920x1080)", "ms", "-", 1e9);
    Row& draw = t.row("lesson panel, first open: main thread, drawing and present (1920x1080)", "ms", "-", 1e9);
    Row& cpu = t.row("lesson panel, first open: main-thread CPU, tap to present (1920x1080)", "ms", "-", 1e9);
    Row& close = t.row("tap: a panel's close button (1920x1080)", "ms", "<= 33", 33);
    Row& ring = t.row("press: grown-ups' hold ring shows (1920x1080)", "ms", "<= 33", 33);
    for (int r = 0; r < rounds; ++r) {
        if (!s.start("menu", kSeed)) continue;
        // The first pass opens each of the seven panels for the first time since the start, the
        // second opens them again. With 3 rounds each of these two rows gets at most 21 times, and
        // the close row 42.
        for (Row* row : {&first, &again})
            for (const char* l : kLessons) {
                const Session::Tapped tapped = s.tap(plan.card.at(l));
                if (tapped.answer.first_ms) t.add(*row, *tapped.answer.first_ms, l);
                if (row == &first) {
                    if (tapped.answer.complete_ms) t.add(complete, *tapped.answer.complete_ms, l);
                    if (auto m = main_thread(s.app().frames(), tapped.sent)) {
                        t.add(step, m->step_ms);
                        t.add(draw, m->draw_ms);
                        // A negative cpu_ms is left out, as it would distort the row.
                        if (m->cpu_ms >= 0) t.add(cpu, m->cpu_ms);
                    }
                }
                add_first(t, close, s.tap(plan.close.at(l)));
            }
        for (int i = 0; i < 4; ++i) {
            add_first(t, ring, s.press(plan.grown_ups, std::chrono::milliseconds(500)));
            // The next press must begin on a still screen, or the end of this one could count as
            // its answer.
            s.wait_still();
        }
        s.stop();
    }
}

void scene_changes(Session& s, Table& t, int rounds) {
    const std::string size = std::to_string(s.width()) + "x" + std::to_string(s.height());
    const MenuPlan plan = plan_menu(s.width(), s.height());
    // Each exercise's card in its open panel, and its menu button.
    std::map<std::string, Point> card, menu;
    // The scene number from the driver's reply, matched below against the number in the app's
    // frames.
    std::map<std::string, int> index;
    {
        DriverProcess d({"--seed", std::to_string(kSeed)});
        d.cmd({"screen", std::to_string(s.width()), std::to_string(s.height())});
        for (const auto& e : quorin::scenes::exercise_table()) {
            const std::string name(e.name), lesson(quorin::frame::section_name(e.section));
            d.cmd({"scene", "menu"});
            d.cmd({"tap", lesson});
            card[name] = where(d, name).value_or(Point{});
            index[name] = d.cmd({"scene", name})["index"].get<int>();
            menu[name] = where(d, "Menu").value_or(Point{});
        }
        d.send("quit");
    }
    // A tapped card shows at once that it was chosen (its first change) and says its exercise's
    // name before it opens; the scene change is timed from the frame that makes it (the scene
    // loads in its step) to the new scene's first frame.
    Row& main_row = t.row("scene change: the switch -> first frame of the exercise, main thread (" + size + ")", "ms", "<= 16", 16);
    Row& cpu_row = t.row("scene change: the switch -> first frame of the exercise, main-thread CPU (" + size + ")", "ms", "<= 16", 16);
    Row& screen_row = t.row("scene change: the switch -> its first complete frame on screen (" + size + ")", "ms", "<= 33", 33);
    Row* first_row = s.width() == 1920
                         ? &t.row("tap: exercise card -> first change, the card shown chosen (1920x1080)", "ms", "<= 33", 33)
                         : nullptr;
    for (int r = 0; r < rounds; ++r) {
        if (!s.start("menu", kSeed)) continue;
        std::string open;
        for (const auto& e : quorin::scenes::exercise_table()) {
            const std::string name(e.name), lesson(quorin::frame::section_name(e.section));
            // Neighbours in the table that share a lesson share its open panel. For lessons A, A,
            // B the panel of A is opened once, then closed before B is opened.
            if (open != lesson) {
                if (!open.empty()) s.tap(plan.close.at(open));
                s.tap(plan.card.at(lesson));
                open = lesson;
            }
            // Watched until the name was said and the exercise is still on the screen.
            Session::Tapped tapped =
                s.tap(card[name], std::chrono::milliseconds(2800), std::chrono::milliseconds(8000));
            if (first_row && tapped.answer.first_ms) t.add(*first_row, *tapped.answer.first_ms, name);
            for (const Frame& f : s.app().frames()) {
                // Skips frames from before the tap and those still showing another scene; the
                // break below then keeps only the exercise's first frame.
                if (f.begin < tapped.sent || f.scene != index[name]) continue;
                t.add(main_row, f.busy_ms(), name);
                if (f.cpu_ms >= 0) t.add(cpu_row, f.cpu_ms, name);
                const double switched = std::chrono::duration<double, std::milli>(f.begin - tapped.sent).count();
                // Both times count from the tap, so the difference leaves out the wait before the
                // switch: a frame begun at 1200 ms and complete on screen at 1228 ms gives 28 ms.
                if (tapped.answer.complete_ms) t.add(screen_row, *tapped.answer.complete_ms - switched, name);
                break;
            }
            s.wait_still();
            s.tap(menu[name], std::chrono::milliseconds(400));  // back to the menu, the lesson still open
        }
        s.stop();
    }
}

}  // namespace screen_bench
