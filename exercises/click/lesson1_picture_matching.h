// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/line.h"

namespace quorin::click {

// Lesson-1 capital-picture-small matching with A to D, from four cooperating components:
// LetterInitialization2 deals and detects the win, GameController2_1 on each capital,
// GameController2_2 on each picture and GameController2_3 on each small letter. The tap state
// is class-wide; the lines are laid out by rows 100 line units apart.
class LetterInitialization2 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(LetterInitialization2)
    LetterInitialization2() : ExerciseFrame("LetterInitialization2") {}

    std::vector<int> RandLowercaseLetter = std::vector<int>(4);
    std::vector<int> RandUppercaseLetter = std::vector<int>(4);
    static std::string LastTouch;   // text of the pending capital
    static std::string LastTouch2;  // name of the pending picture
    static std::string LastTouch3;  // text of the pending small letter
    static int Score;
    quorin::Ref<quorin::SceneObject> Bingo;

    void on_start() override;
    void on_frame() override;

    void describe(quorin::Members& m) override;
    // Back to the values at application start (tests only).
    static void reset_class_state();

protected:
    quorin::SceneObject& banner() override { return *Bingo; }
};

// What the capital and picture components share: the line geometry set when they start, on the
// screen-width rule, and the red join on their object's first child.
class LessonLineJoin : public quorin::Component {
public:
    struct Geometry {
        float begin_x;     // point 0's x
        float exact_end;   // point 1's x on a screen exactly 800 pixels wide
        float end_offset;  // otherwise point 1's x is 70 * CheckScreenWidth + end_offset
    };
    explicit LessonLineJoin(Geometry g) : geometry_(g) {}

    quorin::Ref<quorin::Line> lineRenderer;
    quorin::Vec3 LineBegin;
    quorin::Vec3 LineEnd;
    float CheckScreenWidth = 1;

    // Point 1's x for a screen-width factor (screen width / 800).
    static float end_x(const Geometry& g, float check_screen_width);

    void on_start() override;

protected:
    void reset_line_end();
    // Draws the join red on the first child's line, from LineBegin to LineEnd.
    void draw();

private:
    Geometry geometry_;
};

// On each capital: joins it to its picture when the picture is tapped right after it.
class GameController2_1 : public LessonLineJoin {
public:
    QUORIN_COMPONENT(GameController2_1)
    static constexpr Geometry kGeometry{40, 165, 60};
    GameController2_1() : LessonLineJoin(kGeometry) {}

    void on_frame() override;
    void ButtonClick();
    void describe(quorin::Members& m) override;
};

// On each picture "MatchA".."MatchD": joins it to its small letter when that is tapped right
// after it.
class GameController2_2 : public LessonLineJoin {
public:
    QUORIN_COMPONENT(GameController2_2)
    static constexpr Geometry kGeometry{60, 185, 80};
    GameController2_2() : LessonLineJoin(kGeometry) {}

    void on_frame() override;
    void OnClick();
    void describe(quorin::Members& m) override;
};

// On each small letter: only records the tap.
class GameController2_3 : public quorin::Component {
public:
    QUORIN_COMPONENT(GameController2_3)

    void onClick();
    void describe(quorin::Members& m) override;
};

}  // namespace quorin::click
