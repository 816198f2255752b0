// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"

namespace quorin::click {

// O/X true-false: four rows of a capital and a small letter, each answered with its O or X
// button. Four answers settle the deal: all right wins, anything else deals again in place.
// The editions differ only in their capital range.
class OxTrueFalse : public quorin::frame::ExerciseFrame {
public:
    std::vector<int> RandomNumber = std::vector<int>(4);
    std::vector<int> RandomNumber2 = std::vector<int>(4);
    int score = 0;
    int ActiveButton = 8;
    quorin::Ref<quorin::SceneObject> Win;
    quorin::Ref<quorin::AudioSource> click_sound;
    std::vector<quorin::Ref<quorin::SceneObject>> OX = std::vector<quorin::Ref<quorin::SceneObject>>(8);

    void on_start() override { InitGame(); }
    void on_frame() override;
    void InitGame();
    void ButtonClick();
    void EndGame();

    void describe(quorin::Members& m) override;

    // Capital range of the edition (character codes, inclusive).
    int highest() const { return hi_; }

protected:
    OxTrueFalse(std::string_view controller, int lo, int hi)
        : ExerciseFrame(controller), lo_(lo), hi_(hi) {}
    quorin::SceneObject& banner() override { return *Win; }

private:
    // The text of the letter shown by the named row object (its first child's text).
    quorin::Text& row_letter(const std::string& name);
    int lo_, hi_;
};

class Initailization3 : public OxTrueFalse {
public:
    QUORIN_COMPONENT(Initailization3)
    Initailization3() : OxTrueFalse("Initailization3", 'A', 'H') {}
};

class Initailization3_AtoZ : public OxTrueFalse {
public:
    QUORIN_COMPONENT(Initailization3_AtoZ)
    Initailization3_AtoZ() : OxTrueFalse("Initailization3_AtoZ", 'A', 'Z') {}
};

}  // namespace quorin::click
