// SPDX-License-Identifier: Apache-2.0
#include "bench/screen/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace screen_bench {

namespace {
// Turns recorded screen updates and frame traces into latencies, dropped-frame counts and a
// Markdown table. answer_of works from the pixels and main_thread from the app's own trace, both
// counting from the moment the input was sent. Measurements go into rows through Table::add, which
// keeps values, loads and labels in step by index, and markdown() relies on that when it sorts and
// prints them.
double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

// Works backwards from the last update: the samples that differ there from the picture before are
// the ones that count, and each update is scored by how many of them already hold their final
// value. The grids must be of one size, as the indices are shared.
Answer answer_of(const Picture& before, const std::vector<Update>& updates, Clock::time_point sent) {
    Answer a;
    if (updates.empty()) return a;
    const std::vector<std::uint32_t> base = sample(before);
    const std::vector<std::uint32_t>& last = updates.back().grid;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < base.size() && i < last.size(); ++i)
        if (base[i] != last[i]) moved.push_back(i);
    for (const Update& u : updates) {
        if (u.at < sent) continue;
        if (u.changed && !a.first_ms) a.first_ms = ms_between(sent, u.at);
        if (!u.changed || a.complete_ms) continue;
        std::size_t same = 0;
        for (std::size_t i : moved) same += u.grid[i] == last[i];
        // Whole numbers avoid rounding: with 40 moved samples, 36 in place pass (360 >= 360) and
        // 35 do not. If the screen ended as it began, moved is empty and the first change counts
        // as complete.
        if (moved.empty() || same * 10 >= moved.size() * 9) a.complete_ms = ms_between(sent, u.at);
    }
    return a;
}

double load_now() {
    // The first number in the file is the one-minute average; 0 is returned if it cannot be read.
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

// Takes a copy because sorting reorders it. An even count averages the middle two, so 1, 3, 5, 10
// gives 4; an empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rows are matched by `what` alone, so a later call with the same text returns the first row with
// its unit, target and limit unchanged. That lets each round ask for its rows again and add to
// them.
Row& Table::row(const std::string& what, const std::string& unit, const std::string& target, double limit) {
    for (Row& r : rows_)
        if (r.what == what) return r;
    rows_.push_back(Row{what, unit, target, limit, {}, {}, {}, {}});
    return rows_.back();
}

std::string Table::markdown() const {
    std::ostringstream out;
    out << "| measured | unit | runs | median | min | worst | target | met | load (median, range) |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    char buf[512];
    for (const Row& r : rows_) {
        // Handled first, since minmax_element on an empty list returns end iterators that must not
        // be dereferenced.
        if (r.values.empty()) {
            out << "| " << r.what << " | " << r.unit << " | 0 | - | - | - | " << r.target << " | - | " << r.note
                << " |\n";
            continue;
        }
        const auto [lo, hi] = std::minmax_element(r.values.begin(), r.values.end());
        const auto [llo, lhi] = std::minmax_element(r.loads.begin(), r.loads.end());
        // "yes" needs the worst value within the limit, "median" only the median: with a limit of
        // 33, a median of 30 and a worst of 40 print "median".
        std::snprintf(buf, sizeof buf, "| %s | %s | %zu | %.1f | %.1f | %.1f | %s | %s | %.1f (%.1f-%.1f) |\n",
                      r.what.c_str(), r.unit.c_str(), r.values.size(), median(r.values), *lo, *hi, r.target.c_str(),
                      *hi <= r.limit ? "yes" : (median(r.values) <= r.limit ? "median" : "no"), median(r.loads), *llo,
                      *lhi);
        out << buf;
    }
    // Where a row's values are of different things, its three worst.
    for (const Row& r : rows_)
        if (!r.note.empty() && !r.values.empty()) out << "\n" << r.what << ": " << r.note;
    for (const Row& r : rows_) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < r.values.size(); ++i)
            if (!r.labels[i].empty()) order.push_back(i);
        if (order.empty()) continue;
        // Sorts indices rather than values, so each value still finds its label.
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return r.values[a] > r.values[b]; });
        out << "\n" << r.what << ", worst:";
        for (std::size_t k = 0; k < order.size() && k < 3; ++k) {
            std::snprintf(buf, sizeof buf, " %s %.1f%s", r.labels[order[k]].c_str(), r.values[order[k]], k < 2 ? "," : "");
            out << buf;
        }
    }
    out << "\n";
    return out.str();
}

// Sums every frame from the one that took the input, including those that presented nothing, and
// stops at the first present. If the trace ends before that, there is no result.
std::optional<MainThread> main_thread(const std::vector<Frame>& frames, Clock::time_point sent) {
    const Frame* input = nullptr;
    MainThread m;
    for (const Frame& f : frames) {
        if (f.begin < sent) continue;  // input is polled when a frame begins
        if (!input && f.input) input = &f;
        if (!input) continue;
        m.step_ms += f.step_ms;
        m.draw_ms += f.draw_ms;
        // Lifts the -1 mark to 0 before the first traced frame is added, so 2.5 ms gives 2.5 and
        // not 1.5; with no traced frame it stays -1.
        if (f.cpu_ms >= 0) m.cpu_ms = std::max(0.0, m.cpu_ms) + f.cpu_ms;
        if (f.presented) {
            // Wall time, so waits between the frames are included and it can exceed step_ms plus
            // draw_ms.
            m.total_ms = ms_between(input->begin, f.end());
            return m;
        }
    }
    return std::nullopt;
}

FrameFigures frame_figures(const std::vector<Frame>& frames, Clock::time_point from, Clock::time_point to) {
    FrameFigures f;
    const Frame* last = nullptr;
    for (const Frame& fr : frames) {
        if (fr.begin < from || fr.begin > to) continue;
        if (fr.presented) {
            f.busy_ms.push_back(fr.busy_ms());
            if (fr.cpu_ms >= 0) f.cpu_ms.push_back(fr.cpu_ms);
            ++f.frames;
        }
        // Late while something moved: the frame before changed the screen too.
        if (last && last->presented && ms_between(last->begin, fr.begin) > 1.5 * 1000.0 / 60) ++f.dropped;
        // Set for frames without a present too, so a pause after one is not counted as a drop. The
        // bound is 25 ms between beginnings, and a longer gap still adds just one.
        last = &fr;
    }
    return f;
}

}  // namespace screen_bench
