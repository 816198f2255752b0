// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small helpers shared by the tests of the O/X, first-letter, word-hunt and row-choice scenes.
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"

namespace choice_test {

// A build list of a stand-in menu and the scene under test.
inline std::vector<quorin::SceneEntry> scenes_with(std::string name, std::function<void(quorin::Scene&)> build) {
    return {{"menu", [](quorin::Scene&) {}}, {std::move(name), std::move(build)}};
}

// Taps several objects in the input step of one frame, as several fingers would; returns how
// many clicks reached a button.
inline int tap_together(quorin::Harness& h, const std::vector<std::string>& refs) {
    int delivered = 0;
    for (const std::string& r : refs) {
        quorin::Ref<quorin::SceneObject> target(h.object(r));
        h.engine().post_input([target, &delivered] {
            quorin::SceneObject* o = target.get();
            if (!o || !o->active_in_hierarchy()) return;
            if (auto* b = o->get<quorin::Button>(); b && b->click()) ++delivered;
        });
    }
    h.frame();
    return delivered;
}

// The objects whose sounds played since the last call, in order.
inline std::vector<std::string> sounds(quorin::Harness& h) {
    std::vector<std::string> out;
    for (const auto& p : quorin::audio(h.engine()).take_played()) out.push_back(p.object);
    return out;
}

// Log lines of failures caught by the engine since the last call.
inline std::vector<std::string> errors(quorin::Harness& h) {
    std::vector<std::string> out;
    for (std::string& line : h.engine().log().take())
        if (line.rfind("error", 0) == 0) out.push_back(std::move(line));
    return out;
}

inline bool interactable(quorin::Harness& h, const std::string& ref) {
    return h.get<quorin::Button>(ref).interactable;
}

}  // namespace choice_test
