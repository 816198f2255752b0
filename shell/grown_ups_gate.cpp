#include "shell/grown_ups_gate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"

namespace quorin::shell {

namespace {
const char* const kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
constexpr int kRingPoints = 48;
constexpr float kRingRadius = 98;  // just round the 170-unit button, clear of the screen edge
}  // namespace

GateQuestion draw_gate_question(Random& random) {
    GateQuestion q;
    q.answer = random.range(0, 10);
    const int place = random.range(0, 4);
    for (int i = 0; i < 4; ++i) {
        if (i == place) {
            q.choices[static_cast<std::size_t>(i)] = q.answer;
            continue;
        }
        int d;
        bool taken;
        do {
            d = random.range(0, 10);
            taken = d == q.answer;
            for (int j = 0; j < i; ++j) taken = taken || q.choices[static_cast<std::size_t>(j)] == d;
        } while (taken);
        q.choices[static_cast<std::size_t>(i)] = d;
    }
    q.text = std::string("Tap the number ") + kNumberWords[q.answer];
    return q;
}

void GrownUpsGate::on_start() {
    Question->set_active(false);
    Panel->set_active(false);
    draw_ring(0);
}

void GrownUpsGate::PointerDown() {
    if (Question->active_self() || Panel->active_self()) return;
    holding_ = true;
    held_ = 0;
}

void GrownUpsGate::PointerUp() {
    holding_ = false;
    held_ = 0;
    draw_ring(0);
}

void GrownUpsGate::on_frame() {
    if (!holding_) return;
    held_ += engine().clock().delta();
    if (held_ + 1e-9 < kGateHoldSeconds) {  // frame steps of 1/60 s add up to 2 s exactly
        draw_ring(held_ / kGateHoldSeconds);
        return;
    }
    holding_ = false;
    held_ = 0;
    draw_ring(0);
    ask();
}

void GrownUpsGate::ask() {
    question_ = draw_gate_question(engine().random());
    Question->child("Prompt").require<Text>().set_text(question_.text);
    for (int i = 0; i < 4; ++i)
        Question->child("Choice" + std::to_string(i + 1))
            .require<Text>()
            .set_text(std::to_string(question_.choices[static_cast<std::size_t>(i)]));
    Question->set_active(true);
}

void GrownUpsGate::Choose(int i) {
    if (!Question->active_self() || i < 1 || i > 4) return;
    Question->set_active(false);
    if (question_.choices[static_cast<std::size_t>(i - 1)] == question_.answer) Panel->set_active(true);
}

void GrownUpsGate::Close() {
    Question->set_active(false);
    Panel->set_active(false);
}

void GrownUpsGate::draw_ring(double fraction) {
    Line& line = Ring->require<Line>();
    const int n = static_cast<int>(std::ceil(fraction * kRingPoints));
    Ring->set_active(n > 0);
    line.points.clear();
    for (int k = 0; k <= n; ++k) {
        const double a = M_PI / 2 - 2 * M_PI * std::min(1.0, static_cast<double>(k) / kRingPoints);
        line.points.push_back({kRingRadius * static_cast<float>(std::cos(a)), kRingRadius * static_cast<float>(std::sin(a)), 0});
    }
    if (line.points.size() < 2) line.points.push_back(line.points.back());
}

void GrownUpsGate::describe(Members& m) {
    m.operation("PointerDown", [this] { PointerDown(); });
    m.operation("PointerUp", [this] { PointerUp(); });
    for (int i = 1; i <= 4; ++i) m.operation("Choose" + std::to_string(i), [this, i] { Choose(i); });
    m.operation("Close", [this] { Close(); });
}

}  // namespace quorin::shell
