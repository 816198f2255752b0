// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/button.h"

namespace quorin::click {

// Lesson-1 pair matching: capitals A to D fixed in the scene, nine small letters dealt by
// LetterInitialization, each checked by its own LowercaseEvent. The tap state is class-wide
// and so outlives a reload.
class GameController : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(GameController)
    GameController() : ExerciseFrame("GameController") {}

    static int score;
    static std::string PlaySound;
    static std::string LastTouch;
    quorin::Ref<quorin::SceneObject> Bingo;

    void on_start() override;
    void on_frame() override;
    void ButtonClick(quorin::Button& button);

    void describe(quorin::Members& m) override;
    // Back to the values at application start (tests only).
    static void reset_class_state();

protected:
    quorin::SceneObject& banner() override { return *Bingo; }
};

class LetterInitialization : public quorin::Component {
public:
    QUORIN_COMPONENT(LetterInitialization)

    std::vector<int> RandomNumber = std::vector<int>(9);
    std::vector<int> RandLetter = std::vector<int>(5);

    void on_start() override;
    void GoMenu();
    void describe(quorin::Members& m) override;
};

class LowercaseEvent : public quorin::Component {
public:
    QUORIN_COMPONENT(LowercaseEvent)

    void on_start() override { GameController::score = 0; }
    void isClick();
    void describe(quorin::Members& m) override;
};

}  // namespace quorin::click
