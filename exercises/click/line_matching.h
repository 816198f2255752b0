// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"

namespace quorin::click {

// Line matching: five capitals and five small letters; a capital tapped and then its small
// form are joined by a line and both locked. The editions differ in the capitals dealt and in
// how the small letters are placed.
class LineMatching : public quorin::frame::ExerciseFrame {
public:
    struct Edition {
        int capital_lo, capital_hi;  // inclusive range of the capitals' codes
        // true: RandomNumber2 holds the small letters' places (texts 5..9) and each shows the
        // small form of its capital; false: it holds the small letters' codes themselves.
        bool small_by_place;
        int small_lo, small_hi;  // inclusive range of RandomNumber2
        float end_lift;          // added to the line end's y, above the small letter's centre
    };

    LineMatching(std::string_view controller, Edition edition) : ExerciseFrame(controller), edition_(edition) {}

    std::vector<int> RandomNumber = std::vector<int>(5);
    std::vector<int> RandomNumber2 = std::vector<int>(5);
    quorin::Ref<quorin::SceneObject> Win;
    float proportion = 1;
    quorin::Vec3 pos;
    // Entries 0..4 the capital buttons' texts, 5..9 the small-letter buttons' texts.
    std::vector<quorin::Ref<quorin::Text>> texts = std::vector<quorin::Ref<quorin::Text>>(10);
    std::string LastUpper;
    quorin::Ref<quorin::SceneObject> LastUpperObject;
    quorin::Ref<quorin::Line> lineRenderer;
    int score = 0;

    const Edition& edition() const { return edition_; }

    void on_start() override;
    void on_frame() override;
    void initGame();
    void UpperClick();
    void click();

    void describe(quorin::Members& m) override;

protected:
    quorin::SceneObject& banner() override { return *Win; }

private:
    Edition edition_;
};

// V to Z, each capital's small form somewhere among the small letters.
class Initialization_6_3 : public LineMatching {
public:
    QUORIN_COMPONENT(Initialization_6_3)
    Initialization_6_3() : LineMatching("Initialization_6_3", {86, 90, false, 118, 122, 60}) {}
};

// Five random capitals from A to Z, their small forms in random places.
class Initialization_6_3_AtoZ : public LineMatching {
public:
    QUORIN_COMPONENT(Initialization_6_3_AtoZ)
    Initialization_6_3_AtoZ() : LineMatching("Initialization_6_3_AtoZ", {65, 90, true, 5, 9, 80}) {}
};

}  // namespace quorin::click
