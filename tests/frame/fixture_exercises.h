#pragma once
#include "frame/exercise_table.h"

// A small exercise table for the frame's own tests: one row per win variant.
namespace quorin::frame::fixture {

inline void no_build(Scene&) {}

inline constexpr Exercise kExercises[] = {
    {"Fading", "Fading", "Lesson 1", "Fade", no_build,
     {"Win", Fade::fade_and_scale, 0.3, RestartBy::end_game, true, ""},
     {"Plain", "按住時的中文", "The English text", false}, "match"},
    {"Scaling", "Scaling", "Lesson 1", "Scale", no_build,
     {"Win", Fade::scale_only, 0.3, RestartBy::end_game, true, ""},
     {"Touch", "觸控\n中文", "Touch\nEnglish", true}, "keying"},
    {"Quick", "Quick", "A to Z", "Quick", no_build,
     {"Bingo", Fade::fade_and_scale, 0.1, RestartBy::win_trigger, false, ""},
     {"Quickly", "快", "Quick", false}, "choice"},
};

inline void install() { install_exercises(kExercises); }

}  // namespace quorin::frame::fixture
