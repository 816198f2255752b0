// SPDX-License-Identifier: Apache-2.0
#include "frame/answer_sign.h"

#include <cmath>
#include <vector>

#include "frame/judgement.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/input_focus.h"

namespace quorin::frame {

namespace {
constexpr double kShakesPerSecond = 7.5;  // three swings in the shake's time

struct Shake {
    Ref<SceneObject> object;
    double began = 0;
    float offset = 0;  // applied so far
};

struct SignState {
    std::vector<Shake> shakes;
};

SignState& state(Engine& engine) { return engine.services().state<SignState>(); }

// The offset of a shake t seconds in: swings that die away, zero at both ends.
float offset_at(double t) {
    if (t >= kShakeSeconds) return 0;
    return static_cast<float>(kShakeUnits * std::sin(2 * M_PI * kShakesPerSecond * t) * (1 - t / kShakeSeconds));
}

void move_by(SceneObject& o, float dx) {
    Transform& t = o.transform();
    t.set_anchored_position(t.anchored_position() + Vec2{dx, 0});
}

// What the answer was given on: the tapped object while a tap is handled, else the field typed in.
SceneObject* answered(Engine& engine) {
    if (SceneObject* s = engine.selected()) return s;
    if (InputField* f = input_focus(engine).field()) return &f->object();
    return nullptr;
}

void on_judged(Engine& engine, const Judgement& j) {
    if (j.verdict != Verdict::wrong || !engine.scene()) return;
    if (SceneObject* sound = engine.scene()->find(kWrongSound))
        if (AudioSource* source = sound->get<AudioSource>()) source->play();
    SceneObject* target = answered(engine);
    if (!target) return;
    SignState& s = state(engine);
    for (Shake& shake : s.shakes)
        if (shake.object.get() == target) {
            shake.began = engine.clock().time();  // shaken again from the start, where it stands
            return;
        }
    s.shakes.push_back({Ref<SceneObject>(*target), engine.clock().time(), 0});
}

void step(Engine& engine) {
    SignState& s = state(engine);
    const double now = engine.clock().time();
    std::erase_if(s.shakes, [&](Shake& shake) {
        SceneObject* o = shake.object.get();
        if (!o) return true;
        const double t = now - shake.began;
        const float next = offset_at(t);
        move_by(*o, next - shake.offset);
        shake.offset = next;
        return t >= kShakeSeconds;
    });
}
}  // namespace

Module answer_sign_module() {
    return {.name = "answer signs",
            .install =
                [](Engine& engine) {
                    Engine* e = &engine;
                    judgements(engine).add([e](const Judgement& j) { on_judged(*e, j); }, "answer sign");
                },
            .systems = {{"answer signs", step}}};
}

}  // namespace quorin::frame
