// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "frame/exercise_frame.h"

namespace quorin::click {

// Row letter choice: six rows of a capital and six small letters, exactly one of which is the
// capital's small form; the child taps it in every row. The editions differ only in their
// letter ranges.
class RowLetterChoice : public quorin::frame::ExerciseFrame {
public:
    static constexpr int kRows = 6;
    static constexpr int kLetters = 6;

    quorin::Ref<quorin::SceneObject> Win;
    int key = 0;
    std::vector<int> RandomNumber = std::vector<int>(kRows);
    std::array<std::array<int, kLetters>, kRows> LowerNumber{};
    std::vector<int> pick = std::vector<int>(kRows);
    std::array<bool, kRows> IfNotUpper{};
    std::vector<quorin::Ref<quorin::SceneObject>> Blanks = std::vector<quorin::Ref<quorin::SceneObject>>(kRows);

    void on_start() override { initGame(); }
    void on_frame() override;
    void initGame();
    void click();
    void EndGame();

    void describe(quorin::Members& m) override;

    // Capital range of the edition (character codes, inclusive); the small letters are the
    // same range plus 32.
    int highest() const { return hi_; }

protected:
    RowLetterChoice(std::string_view controller, int lo, int hi) : ExerciseFrame(controller), lo_(lo), hi_(hi) {}
    quorin::SceneObject& banner() override { return *Win; }

private:
    int lo_, hi_;
};

class Initialization_4_1 : public RowLetterChoice {
public:
    QUORIN_COMPONENT(Initialization_4_1)
    Initialization_4_1() : RowLetterChoice("Initialization_4_1", 'A', 'P') {}
};

class Initialization_4_1_AtoZ : public RowLetterChoice {
public:
    QUORIN_COMPONENT(Initialization_4_1_AtoZ)
    Initialization_4_1_AtoZ() : RowLetterChoice("Initialization_4_1_AtoZ", 'A', 'Z') {}
};

}  // namespace quorin::click
