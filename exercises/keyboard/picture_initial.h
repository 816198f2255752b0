// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/core/resources.h"
#include "platform/ui/text.h"

namespace quorin::keyboard {

// Picture initial-letter keying: four pictures, each with a blank for the capital and a blank
// for the small first letter of its word. Judged every frame on the shown text.
class PictureInitialFill : public quorin::frame::ExerciseFrame {
public:
    quorin::Ref<quorin::SceneObject> Win;
    int key = 1;
    // Entries 0 to 3: the capital blanks of pictures 1 to 4; entries 4 to 7: their small blanks.
    std::vector<quorin::Ref<quorin::Text>> Texts_ = std::vector<quorin::Ref<quorin::Text>>(8);
    std::vector<int> RandomNumber = std::vector<int>(4);
    std::vector<quorin::SpriteRef> sprites;

    void showKeyboard() { request_keyboard(); }

    void on_start() override;
    void on_frame() override;
    void describe(quorin::Members& m) override;

    // The capital letter code of a drawn value.
    int capital_of(int v) const { return v + edition_.first_capital; }

protected:
    struct Edition {
        const char* pictures;  // resource path of the picture set
        int last_value;        // values are drawn from 0 to this
        int first_capital;     // capital code of the value 0
    };
    PictureInitialFill(std::string_view controller, Edition edition);
    // Position in `sprites` of the picture for a drawn value.
    virtual int sprite_position(int v) const { return v; }
    quorin::SceneObject& banner() override { return *Win; }

private:
    void initGame();
    bool check();
    void EndGame();
    Edition edition_;
};

// The lesson editions look a picture up through `ImageNumber` (position 0, A, is never used).
class LessonPictureInitialFill : public PictureInitialFill {
public:
    std::vector<int> ImageNumber;
    void on_start() override;

protected:
    LessonPictureInitialFill(std::string_view controller, int letters);
    int sprite_position(int v) const override { return ImageNumber.at(static_cast<std::size_t>(v)); }

private:
    int letters_;
};

// Letters B to L.
class Initialization_3_3 : public LessonPictureInitialFill {
public:
    QUORIN_COMPONENT(Initialization_3_3)
    Initialization_3_3() : LessonPictureInitialFill("Initialization_3_3", 11) {}
};

// Letters B to P.
class Initialization_4_3 : public LessonPictureInitialFill {
public:
    QUORIN_COMPONENT(Initialization_4_3)
    Initialization_4_3() : LessonPictureInitialFill("Initialization_4_3", 15) {}
};

// Letters A to Z with the whole-alphabet pictures.
class Initialization_3_3_AtoZ : public PictureInitialFill {
public:
    QUORIN_COMPONENT(Initialization_3_3_AtoZ)
    Initialization_3_3_AtoZ() : PictureInitialFill("Initialization_3_3_AtoZ", {"Images/A-Z pic", 25, 65}) {}
};

}  // namespace quorin::keyboard
