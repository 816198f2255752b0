// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/line.h"

namespace quorin::click {

// Capital-small-picture matching with I to L: the child joins each capital to its small letter
// and the small letter to its picture. Nothing locks before the win, which comes when all
// eight lines are drawn.
class Initialization_3_2 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_3_2)
    Initialization_3_2() : ExerciseFrame("Initialization_3_2") {}

    static constexpr const char* kPictureNames[4] = {"ImageI", "ImageJ", "ImageK", "ImageL"};

    std::vector<int> RandomNumber = std::vector<int>(4);
    std::vector<int> RandomNumber2 = std::vector<int>(4);
    std::string LastUpper;
    std::string LastLower;
    std::string LastImage;
    quorin::Ref<quorin::SceneObject> LastUpperButton;
    quorin::Ref<quorin::SceneObject> LastLowerButton;
    // Entries 0..3 the capital buttons, 4..7 the small-letter buttons.
    std::vector<quorin::Ref<quorin::SceneObject>> letterButtons = std::vector<quorin::Ref<quorin::SceneObject>>(8);
    quorin::Ref<quorin::Line> lineRenderer;
    quorin::Ref<quorin::SceneObject> Win;
    int key = 1;
    quorin::Vec3 pos;

    void on_start() override;
    void on_frame() override;
    void initGame();
    void UpperClick();
    void LowerClick();
    void ImageClick();
    bool Check();
    void EndGame();

    void describe(quorin::Members& m) override;

private:
    float proportion = 1;

protected:
    quorin::SceneObject& banner() override { return *Win; }
};

}  // namespace quorin::click
