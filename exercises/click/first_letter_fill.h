// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "frame/exercise_frame.h"

namespace quorin::click {

// First-letter fill: seventeen word buttons; each tap writes the word's first letter into the
// button's own blank ("Answer" + its name) and locks it. The seventeenth tap wins.
class Initialization_4_2 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_4_2)
    Initialization_4_2() : ExerciseFrame("Initialization_4_2") {}
    static constexpr int kWords = 17;

    int score = 0;
    quorin::Ref<quorin::SceneObject> Win;

    void on_frame() override;
    void click();

    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }
};

}  // namespace quorin::click
