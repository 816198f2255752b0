// SPDX-License-Identifier: Apache-2.0
// The app as a child sees it: the real program in its real window under a private X server,
// tapped with XTest, timed from the input event to the first changed pixel on the screen; the
// frames while something moves (main-thread time from the app's frame trace, and the frames the
// 60 Hz loop missed), CPU while a tile is dragged, the first frame on the screen and the change
// from the menu to each exercise. One table at the end, the machine's load beside each figure.
//   bench_screen [--rounds N] [--only panels,scenes,judged,keyboard,media,drag,start]
// The machine may be shared: pin it (taskset -c 2-5 bench_screen) and read the spread.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>

#include "bench/screen/items.h"

using namespace screen_bench;

int main(int argc, char** argv) {
    int rounds = 3;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) only.insert(item);
        } else {
            std::cerr << "usage: bench_screen [--rounds N] [--only panels,scenes,judged,keyboard,media,drag,start]\n";
            return 2;
        }
    }
    auto wanted = [&](const char* item) { return only.empty() || only.count(item); };
    Table table;
    const double load_start = load_now();
    {
        Session s(1920, 1080);
        if (!s.ok()) {
            std::cerr << "bench_screen: " << s.error() << "\n";
            return 1;
        }
        using Item = void (*)(Session&, Table&, int);
        const std::pair<const char*, Item> items[] = {
            {"panels", lesson_panels}, {"judged", judged_taps}, {"keyboard", keyboard_taps},
            {"media", media_taps},     {"drag", drag_tile},     {"scenes", scene_changes},
        };
        for (const auto& [name, item] : items)
            if (wanted(name)) {
                std::cerr << "bench_screen: " << name << " at 1920x1080\n";
                item(s, table, rounds);
            }
    }
    if (wanted("scenes")) {
        Session s(1280, 720);
        std::cerr << "bench_screen: scenes at 1280x720\n";
        if (s.ok()) scene_changes(s, table, rounds);
    }
    if (wanted("start")) {
        Session s(1280, 720);
        std::cerr << "bench_screen: start\n";
        if (s.ok()) first_frame(s, table, std::max(rounds, 7));
    }
    std::cout << table.markdown();
    std::printf("\nmachine load (1 min) at the start %.1f, at the end %.1f\n", load_start, load_now());
    return 0;
}
