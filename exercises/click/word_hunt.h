// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame/exercise_frame.h"

namespace quorin::click {

// Word hunt: eight words hunted one at a time in a square of 12 rows of 9 letter cells. The
// current word stands in one row among random small letters; each found letter fills its slot
// under the word's picture, and a complete word brings a new square with the next word.
class Initialization_5_1 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_5_1)
    Initialization_5_1() : ExerciseFrame("Initialization_5_1") {}

    static constexpr int kWords = 8;
    static constexpr int kColumns = 9;
    static constexpr int kRows = 12;
    // The words in hunting order.
    static const std::array<std::string, kWords> kWordList;

    quorin::Ref<quorin::SceneObject> Win;
    quorin::Ref<quorin::SceneObject> Field;
    std::array<std::array<std::string, 8>, kWords> topic;
    std::array<int, kWords> pointer{};
    int key = 0;
    int temp = 0;
    int temp2 = 0;
    std::vector<quorin::Ref<quorin::SceneObject>> TopicObject = std::vector<quorin::Ref<quorin::SceneObject>>(kWords);
    int score = 0;

    void on_start() override;
    void on_frame() override;
    void initGame();
    void click();
    bool check();
    void EndGame();

    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }
};

}  // namespace quorin::click
