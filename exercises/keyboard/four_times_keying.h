// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/input_field.h"

namespace quorin::keyboard {
// The four-times answer for a shown letter: "B" gives "bbbb", "b" gives "BBBB".
std::string four_times_answer(const std::string& shown, bool shown_is_capital);

// Four-times letter keying over the whole alphabet: beside each capital its small letter four
// times, beside each small letter its capital four times. A blank is judged when its editing
// ends; a right blank counts once and is locked.
class Initialization_1_3_AtoZ : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_1_3_AtoZ)
    Initialization_1_3_AtoZ() : ExerciseFrame("Initialization_1_3_AtoZ") {}

    quorin::Ref<quorin::SceneObject> Win;
    std::vector<int> RandomNumber = std::vector<int>(4);
    std::vector<int> RandomOrder = std::vector<int>(4);
    std::vector<quorin::Ref<quorin::InputField>> inputField_L1ex3;
    int score = 0;

    // Judge the blank whose editing ended with `content`: the one beside a capital, or beside a
    // small letter. The blank is the field that sent the end of edit, never the selection of
    // the moment, which may already be another field.
    void UpperAnswerCheck(const std::string& content, quorin::InputField& blank);
    void LowerAnswerCheck(const std::string& content, quorin::InputField& blank);
    void ShowKeyboard() { request_keyboard(); }

    void on_start() override { initGame(); }
    void on_frame() override;
    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }

private:
    void initGame();
    void attach(quorin::InputField& blank, bool beside_capital);
    void answer_check(const std::string& content, quorin::InputField& blank, bool beside_capital);
};

}  // namespace quorin::keyboard
