#pragma once
#include <span>
#include <string>
#include <string_view>

#include "frame/frame_params.h"
#include "frame/instruction_label.h"

namespace quorin {
class Scene;
}

namespace quorin::frame {

// Everything about one exercise as a whole, in one row: the table of all exercises lives above
// this layer (with the builders) and is installed here by the scene kit, so the frame, the
// labels and the menu all read the same row.
struct Exercise {
    std::string_view scene;       // name in the build list
    std::string_view controller;  // class name of the controller that runs the win sequence
    std::string_view lesson;      // menu section: "Lesson 1" to "Lesson 6" or "A to Z"
    std::string_view menu_label;  // short name on the section's button; rows keep menu order
    void (*build)(Scene&);        // places what is particular to the exercise
    FrameParams win;              // how the win sequence runs, and the menu/keyboard operations
    LabelKind label;              // the instruction label's kind and texts
    std::string_view family;      // kind of exercise for the progress records ("match", "keying", ...)
    // Later rows may carry an instruction clip here.
};

// The menu card's picture of an exercise: a thumbnail drawn from the exercise's own scene when
// the assets are built (so it follows the scene), named after the scene.
std::string card_picture(const Exercise& e);
// The clip that says the exercise's name when its card is held, named after the scene.
std::string name_clip(const Exercise& e);

// Makes `table` the exercise table (it must outlive every use; the app's is static).
void install_exercises(std::span<const Exercise> table);
// The installed table; throws when none is installed.
std::span<const Exercise> exercises();
// The row of a controller class, a scene or a label kind; throws for an unknown name.
const Exercise& exercise(std::string_view controller);
const Exercise& exercise_of_scene(std::string_view scene);
const Exercise& exercise_of_label(std::string_view kind);

}  // namespace quorin::frame
