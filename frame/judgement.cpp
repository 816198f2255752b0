// SPDX-License-Identifier: Apache-2.0
#include "frame/judgement.h"

#include <algorithm>
#include <exception>

#include "frame/exercise_table.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace quorin::frame {

namespace {
// Measures how long each answer took and hands the verdict to the listeners of one event. The
// event and the times live in a single record among the engine's services, so they outlast a
// scene; judged and the frame system both go through follow_scene, which restarts the times when
// the active scene is another object.
struct JudgementService {
    Event<const Judgement&> event;
    const Scene* scene = nullptr;  // the scene the times below belong to
    double scene_began = 0;
    double last = 0;
};

JudgementService& service(Engine& engine) { return engine.services().state<JudgementService>(); }

// Restarts the visit's times when a new scene is up.
void follow_scene(Engine& engine, JudgementService& s) {
    if (s.scene == engine.scene()) return;
    s.scene = engine.scene();
    s.scene_began = s.last = engine.clock().time();
}
}  // namespace

std::string_view verdict_name(Verdict v) {
    switch (v) {
        case Verdict::right: return "right";
        case Verdict::wrong: return "wrong";
        case Verdict::won: return "won";
    }
    return "right";
}

Event<const Judgement&>& judgements(Engine& engine) { return service(engine).event; }

void judged(Engine& engine, Verdict verdict, std::string asked, std::string given) {
    JudgementService& s = service(engine);
    follow_scene(engine, s);
    const double now = engine.clock().time();
    // The later of the two marks counts: in a scene begun at 10, answers at 14 and 16.5 get 4 and
    // 2.5 seconds.
    const double since = std::max(0.0, now - std::max(s.last, s.scene_began));
    // Moved on even when nobody listens, so a listener that joins mid-visit gets the time since
    // the last answer, not since the scene began.
    s.last = now;
    if (s.event.empty()) return;
    Judgement j;
    if (const Scene* scene = engine.scene()) {
        j.exercise = scene->name();
        // A scene outside the exercise table has no family.
        if (const Exercise* e = find_exercise(j.exercise)) j.family = std::string(e->family);
    }
    j.asked = std::move(asked);
    j.given = std::move(given);
    j.verdict = verdict;
    j.seconds = since;
    s.event.dispatch(engine, j);
}

Module judgement_module() {
    return {.name = "judgement", .systems = {{"judgement timing", [](Engine& e) { follow_scene(e, service(e)); }}}};
}

}  // namespace quorin::frame
