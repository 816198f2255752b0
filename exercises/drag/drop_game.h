// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "exercises/drag/initialization.h"
#include "frame/exercise_frame.h"

namespace quorin::drag {

namespace arrange {

// Per row, the small forms of the dealt letters in alphabetical order.
using AnswerTable = std::array<std::array<char, 4>, 3>;
AnswerTable expected_order(const DealTable& deal);

// The checker of the letter-arranging exercise: compares the twelve slots with the expected
// order every frame and runs the win sequence the first time all of them are right.
class ArrangeChecker : public quorin::frame::ExerciseFrame {
public:
    std::vector<quorin::Ref<quorin::SceneObject>> Blue = std::vector<quorin::Ref<quorin::SceneObject>>(12);
    std::array<bool, 12> check{};
    AnswerTable Answer{};
    quorin::Ref<quorin::SceneObject> Win;
    bool final = false;

    void on_start() override;
    void on_frame() override;
    bool AllAnswerCurrent() const;
    void EndGame();

    int progress() const { return key; }
    void describe(quorin::Members& m) override;

protected:
    ArrangeChecker(std::string_view controller, const DealTable& deal) : ExerciseFrame(controller), deal_(deal) {}
    quorin::SceneObject& banner() override { return *Win; }

private:
    const DealTable& deal_;
    int key = 0;
};

}  // namespace arrange

// Letters A to H; reads the deal of `Initialization`.
class DropGame : public arrange::ArrangeChecker {
public:
    QUORIN_COMPONENT(DropGame)
    DropGame() : ArrangeChecker("DropGame", Initialization::RandomNumber) {}
};

// Letters A to Z; reads the deal of `Initialization_AtoZ`.
class DropGame_AtoZ : public arrange::ArrangeChecker {
public:
    QUORIN_COMPONENT(DropGame_AtoZ)
    DropGame_AtoZ() : ArrangeChecker("DropGame_AtoZ", Initialization_AtoZ::RandomNumber) {}
};

}  // namespace quorin::drag
