// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/core/resources.h"
#include "platform/ui/text.h"

namespace quorin::click {

// First-letter choice: four rows, each a picture and four letter buttons; the child taps the
// capital the pictured word begins with. The editions run the same code in their own scenes.
class FirstLetterChoice : public quorin::frame::ExerciseFrame {
public:
    static constexpr int kRows = 4;
    static constexpr int kOptions = 4;
    // The pictures of "A" to "Z", in letter order.
    static constexpr std::string_view kPictures = "Images/A-Z pic";

    quorin::Ref<quorin::SceneObject> Win;
    std::vector<quorin::Ref<quorin::SceneObject>> Images_ = std::vector<quorin::Ref<quorin::SceneObject>>(kRows);
    std::vector<int> RandomNumber = std::vector<int>(kRows);
    std::array<std::array<int, kOptions>, kRows> RandomNumber2{};
    std::vector<quorin::SpriteRef> sprites;
    std::array<std::array<quorin::Ref<quorin::Text>, kOptions>, kRows> Texts_;
    std::array<bool, kRows> isOK{};
    int score = 0;

    void on_start() override;
    void on_frame() override;
    void initGame();
    void click();
    void EndGame();

    void describe(quorin::Members& m) override;

protected:
    explicit FirstLetterChoice(std::string_view controller) : ExerciseFrame(controller) {}
    quorin::SceneObject& banner() override { return *Win; }
};

class Initialization_6_1 : public FirstLetterChoice {
public:
    QUORIN_COMPONENT(Initialization_6_1)
    Initialization_6_1() : FirstLetterChoice("Initialization_6_1") {}
};

class Initialization_6_1_AtoZ : public FirstLetterChoice {
public:
    QUORIN_COMPONENT(Initialization_6_1_AtoZ)
    Initialization_6_1_AtoZ() : FirstLetterChoice("Initialization_6_1_AtoZ") {}
};

}  // namespace quorin::click
