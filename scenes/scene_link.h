// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace quorin::scenes {

// A menu entry: loads the named scene when tapped. With a voice (an exercise card's spoken
// name) the name is said first and the scene opens once it has been said, so a tap is heard
// as well as a press; taps while it waits change nothing. While it waits a warm ring round the
// entry shows it was chosen, so the tap is seen at once too (plain fills: drawn in the tap's own
// frame, with no picture to scale first).
class SceneLink : public Component {
public:
    QUORIN_COMPONENT(SceneLink)
    explicit SceneLink(std::string target) : target(std::move(target)) {}

    std::string target;
    Ref<AudioSource> voice;
    void Open();
    void describe(Members& m) override { m.operation("Open", [this] { Open(); }); }

    // The longest a name keeps the scene waiting.
    static constexpr double kLongestName = 2.5;
    static constexpr float kChosenRing = 9;  // canvas units, inside the gap between cards
    static constexpr Color kChosenColour{1.0f, 0.72f, 0.2f, 1};

private:
    Routine SayThenOpen();
    void show_chosen();
    void load();
    bool opening_ = false;
};

}  // namespace quorin::scenes
