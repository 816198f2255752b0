// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"

namespace quorin::click {

// Capital-to-small pair matching over the whole alphabet: four capitals, nine small letters.
class Initialization_1_1_AtoZ : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_1_1_AtoZ)
    Initialization_1_1_AtoZ() : ExerciseFrame("Initialization_1_1_AtoZ") {}

    // Nine distinct capital codes; entries 0 to 3 appear as capital and small letter, 4 to 8 as
    // small letters only.
    std::vector<int> RandomNumber = std::vector<int>(9);
    // Entry l is the number, 1 to 9, of the Lower button that shows RandomNumber[l].
    std::vector<int> RandomPick = std::vector<int>(9);
    quorin::Ref<quorin::SceneObject> Win;
    // The capital tapped last, set together with LastLetter and destroyed when its pair is made.
    quorin::Ref<quorin::SceneObject> LastObject;
    std::string LastLetter;
    int score = 0;

    void on_start() override { initGame(); }
    void on_frame() override;
    void initGame();
    void OnUpperClick();
    void OnLowerClick();
    void EndGame();

    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }
};

}  // namespace quorin::click
