// SPDX-License-Identifier: Apache-2.0
// A tile dragged about, and the start of the app, on the screen.
#include <cmath>
#include <thread>

#include "bench/screen/items.h"

namespace screen_bench {

void drag_tile(Session& s, Table& t, int rounds) {
    Row& cpu = t.row("CPU of the app while a tile is dragged for 10 s (1920x1080)", "% of a core", "<= 7", 7);
    for (int r = 0; r < rounds; ++r) {
        DriverProcess d({"--seed", "1", "--scene", "DropGame"});
        d.cmd({"screen", std::to_string(s.width()), std::to_string(s.height())});
        const Point tile = where(d, "Tile5").value_or(Point{});
        d.send("quit");
        if (!s.start("DropGame", 1)) continue;
        // Ten seconds round a circle beside where the tile lies, and back to it.
        std::vector<Point> path;
        const int frames = 600;
        for (int i = 0; i < frames; ++i) {
            const double a = 2 * M_PI * i / 120.0;
            const double radius = std::min(1.0, i / 30.0) * 150;
            path.push_back({tile.x + static_cast<int>(radius * std::sin(a)),
                            tile.y + static_cast<int>(radius * (1 - std::cos(a)))});
        }
        const double c0 = s.app().cpu_seconds();
        const Clock::time_point t0 = s.drag(tile, path);
        const double used = s.app().cpu_seconds() - c0;
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        t.add(cpu, 100.0 * used / wall);
        add_motion(t, "a dragged tile", s.app(), t0, t0 + std::chrono::milliseconds(16667 * frames / 1000));
        s.stop();
    }
}

// The app started afresh on the menu in its own 1280x720 window, from the start of the process
// to the first frame on the screen (nine tenths of what its first still screen shows).
void first_frame(Session& s, Table& t, int rounds) {
    Row& first = t.row("first frame on screen, menu (1280x720 window)", "ms", "<= 60", 60);
    Row& any = t.row("start -> first changed pixel on screen (1280x720 window)", "ms", "-", 1e9);
    for (int r = 0; r < rounds; ++r) {
        s.screen().settle();
        const Picture before = s.screen().grab();
        AppProcess app(QUORIN_APP, {"--scene", "menu", "--seed", "1"});
        auto updates = s.screen().record(before, app.started() + std::chrono::seconds(10), std::chrono::milliseconds(700));
        Answer a = answer_of(before, updates, app.started());
        if (a.complete_ms) t.add(first, *a.complete_ms);
        if (a.first_ms) t.add(any, *a.first_ms);
    }
    // The window leaves the screen black again once the app is gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace screen_bench
