// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the grown-ups' gate asks and how long it rests: three digits named in words, to be tapped
// in order on a pad of ten ("Tap seven, then two, then nine"), so that a child tapping at random
// gets through once in a thousand tries; after a wrong digit the gate rests for a minute, in
// every scene (the rest is the engine's, not a scene's).
#include <array>
#include <string>

namespace quorin {
class Engine;
class Random;
}  // namespace quorin

namespace quorin::shell {

inline constexpr int kGateDigits = 3;
inline constexpr double kGateRestSeconds = 60.0;

struct GateQuestion {
    std::array<int, kGateDigits> digits{};
    std::string text;
};
GateQuestion draw_gate_question(Random& random);

// The digits tapped so far against the question.
class GateAnswer {
public:
    enum class Result { More, Right, Wrong };
    explicit GateAnswer(const GateQuestion& q) : question_(q) {}
    Result press(int digit);
    int entered() const { return entered_; }

private:
    GateQuestion question_;
    int entered_ = 0;
};

// Seconds the gates rest after a wrong answer, on the loop's clock.
class GateRest {
public:
    void start(double now) { until_ = now + kGateRestSeconds; }
    bool resting(double now) const { return now < until_; }
    double left(double now) const { return resting(now) ? until_ - now : 0; }

private:
    double until_ = -1;
};
GateRest& gate_rest(Engine& engine);

}  // namespace quorin::shell
