// SPDX-License-Identifier: Apache-2.0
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

// Where an exercise's card sits on the menu: in a lesson's panel (1 to 6), or in the A-to-Z one.
struct MenuSection {
    enum Kind { lesson, a_to_z } kind = lesson;
    int lesson_number = 0;  // 1 to 6 for a lesson
    bool operator==(const MenuSection&) const = default;
};
// "Lesson 3" or "A to Z": the panel's name, and its card's object name.
std::string section_name(MenuSection section);
// Lessons by number, then A to Z.
bool section_before(MenuSection a, MenuSection b);

// Everything about one exercise as a whole, in one row: the table of all exercises lives above
// this layer (with the builders) and is installed here by the scene kit, so the frame, the
// labels and the menu all read the same row.
struct Exercise {
    std::string_view name;         // the scene in the build list, and its controller's class
    MenuSection section;           // the menu panel it is in; rows keep menu order
    std::string_view menu_label;   // short name on its card
    std::string_view spoken_name;  // said when its card is pressed
    void (*build)(Scene&);         // places what is particular to the exercise
    FrameParams win;               // how the win sequence runs, and the menu/keyboard operations
    LabelKind label;               // the instruction label's kind and texts
    std::string_view family;       // kind of exercise for the progress records ("match", "keying", ...)
};

// The menu card's picture of an exercise: a thumbnail drawn from the exercise's own scene when
// the assets are built (so it follows the scene), named after the scene.
std::string card_picture(const Exercise& e);
// The clip of its spoken name, named after the scene.
std::string name_clip(const Exercise& e);
// The clip that says a section's name ("Lesson 3", "A to Z"), said when its card is tapped.
std::string section_clip(MenuSection section);

// Makes `table` the exercise table (it must outlive every use; the app's is static).
void install_exercises(std::span<const Exercise> table);
// The installed table; throws when none is installed.
std::span<const Exercise> exercises();
// The row of an exercise (its scene or controller) or of a label kind; throws for an unknown name.
const Exercise& exercise(std::string_view name);
const Exercise& exercise_of_label(std::string_view kind);
// The row of the exercise, or null when `name` is not one (another screen).
const Exercise* find_exercise(std::string_view name);

}  // namespace quorin::frame
