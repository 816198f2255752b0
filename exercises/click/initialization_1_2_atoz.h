// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/core/resources.h"
#include "platform/ui/line.h"

namespace quorin::click {

// Capital-picture-small matching over the whole alphabet: four random letters; the child joins
// each capital to its picture and the picture to its small letter, each join a drawn line.
class Initialization_1_2_AtoZ : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_1_2_AtoZ)
    Initialization_1_2_AtoZ() : ExerciseFrame("Initialization_1_2_AtoZ") {}

    static constexpr const char* kPictures = "Images/A-Z pic";

    quorin::Ref<quorin::SceneObject> Win;
    std::vector<int> RandomNumber = std::vector<int>(4);
    std::vector<int> RandomOrder = std::vector<int>(4);
    std::vector<int> RandomImgOrder = std::vector<int>(4);
    std::vector<quorin::SpriteRef> sprites;
    std::string LastUpper;
    std::string LastLower;
    quorin::Ref<quorin::SceneObject> LastImg;
    quorin::Ref<quorin::SceneObject> LastUpperObject;
    quorin::Ref<quorin::Line> lineRenderer;
    quorin::Vec3 pos;
    float proportion = 1;
    int score = 0;

    void on_start() override;
    void on_frame() override;
    void initGame();
    void OnUpperClick();
    void OnImgClick();
    void OnLowerClick();
    void EndGame();

    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }
};

}  // namespace quorin::click
