// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the screen benchmark makes of its recordings, and the one table it prints.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "bench/screen/app_process.h"
#include "bench/screen/x_screen.h"

namespace screen_bench {

// Milliseconds from `sent` to the first update that changed any pixel, and to the first that
// shows nine tenths of what changed by the end (the sampled pixels that differ between before
// and the last update): the whole answer, when it appears over several frames.
struct Answer {
    std::optional<double> first_ms, complete_ms;
};
Answer answer_of(const Picture& before, const std::vector<Update>& updates, Clock::time_point sent);

// The machine's load over the last minute, from the kernel.
double load_now();

struct Row {
    std::string what;   // the measured thing
    std::string unit;   // "ms", "%", "frames"
    std::string target; // as the goal reads, e.g. "<= 33"
    double limit = 0;   // the target's bound (higher is worse)
    std::vector<double> values;
    std::vector<double> loads;  // the machine's load at each value
    std::vector<std::string> labels;  // what each value was of, where that varies
    std::string note;
};

class Table {
public:
    Row& row(const std::string& what, const std::string& unit, const std::string& target, double limit);
    void add(Row& r, double value, const std::string& label = {}) {
        r.values.push_back(value);
        r.loads.push_back(load_now());
        r.labels.push_back(label);
    }
    // Markdown: median, min and worst of each row, the runs, the load beside them, and whether
    // the worst meets the target.
    std::string markdown() const;

private:
    std::deque<Row> rows_;  // rows handed out stay put
};

// Main-thread figures of the frames of `frames` that began in [from, to] and presented.
struct FrameFigures {
    std::vector<double> busy_ms;  // per presented frame
    std::vector<double> cpu_ms;   // the same frames' main-thread CPU time, where traced
    int frames = 0, dropped = 0;  // dropped: a loop period beyond one and a half display periods
};
FrameFigures frame_figures(const std::vector<Frame>& frames, Clock::time_point from, Clock::time_point to);

// The main thread's answer to input sent at `sent`: from the frame that took it to the end of
// the first frame presented after, its steps and its drawing (nothing when no frame took it).
struct MainThread {
    double total_ms = 0, step_ms = 0, draw_ms = 0;
    double cpu_ms = -1;  // its CPU time, where traced
};
std::optional<MainThread> main_thread(const std::vector<Frame>& frames, Clock::time_point sent);

double median(std::vector<double> v);

}  // namespace screen_bench
