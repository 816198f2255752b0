// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame/exercise_frame.h"

namespace quorin::keyboard {

// Lesson-1 four-times keying with A, B, C and D: each blank's own GameController3 keeps a
// right/wrong flag that later edits can change; the exercise is solved when all eight flags
// are right in one frame. The flags are class-wide and so outlive a reload.
class LetterInitialization3 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(LetterInitialization3)
    LetterInitialization3() : ExerciseFrame("LetterInitialization3") {}

    std::vector<int> RandomUppercase = std::vector<int>(4);
    std::vector<int> RandomLowercase = std::vector<int>(4);
    quorin::Ref<quorin::SceneObject> Bingo;
    // Entry n - 1 belongs to the blank "InputField" n.
    static std::array<bool, 8> score;

    void on_create() override;
    void on_frame() override;

protected:
    quorin::SceneObject& banner() override { return *Bingo; }
};

// Judges the blank it sits on against the letter shown at it when the scene started.
class GameController3 : public quorin::Component {
public:
    QUORIN_COMPONENT(GameController3)

    std::string Letter;
    std::string LetterForPlus;

    void on_start() override;
    void EndEdit();
    void describe(quorin::Members& m) override;
};

}  // namespace quorin::keyboard
