// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"

namespace quorin::keyboard {

// Middle-letter fill-in: five questions of two letters one apart (both capital or both small)
// with a blank between them for the missing middle letter. Judged every frame on the shown text.
class MiddleLetterFill : public quorin::frame::ExerciseFrame {
public:
    std::vector<int> RandomNumber = std::vector<int>(5);
    std::vector<int> LowerNumber = std::vector<int>(5);
    std::vector<quorin::Ref<quorin::SceneObject>> Question = std::vector<quorin::Ref<quorin::SceneObject>>(10);
    std::vector<quorin::Ref<quorin::SceneObject>> Answer = std::vector<quorin::Ref<quorin::SceneObject>>(5);
    quorin::Ref<quorin::SceneObject> Win;
    int key = 1;

    // True when every blank holds its expected middle letter.
    bool Check();
    void ShowKeyBoard() { request_keyboard(); }

    void on_start() override { initGame(); }
    void on_frame() override;
    void describe(quorin::Members& m) override;

    // The text expected in the blank of question k; empty when the question is skipped.
    std::string expected(std::size_t k) const;

protected:
    // `last_first`: the highest code a question's first capital may have.
    MiddleLetterFill(std::string_view controller, int last_first);
    quorin::SceneObject& banner() override { return *Win; }

private:
    void initGame();
    void EndGame();
    int last_first_;
};

// First letters A to J.
class Initialization_3_1 : public MiddleLetterFill {
public:
    QUORIN_COMPONENT(Initialization_3_1)
    Initialization_3_1() : MiddleLetterFill("Initialization_3_1", 74) {}
};

// First letters A to X.
class Initialization_3_1_AtoZ : public MiddleLetterFill {
public:
    QUORIN_COMPONENT(Initialization_3_1_AtoZ)
    Initialization_3_1_AtoZ() : MiddleLetterFill("Initialization_3_1_AtoZ", 88) {}
};

}  // namespace quorin::keyboard
