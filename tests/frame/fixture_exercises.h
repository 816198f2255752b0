// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "frame/exercise_table.h"

// A small exercise table for the frame's own tests: one row per win variant.
namespace quorin::frame::fixture {

// Supplies a small constexpr exercise table and one call that makes it the installed table, so
// frame tests can look up rows of known content. The rows' build step is this empty function,
// because the tests set up their own scenes. Tests install the table before they look anything up
// by name, and some refer to rows by index, so the order of the rows matters.
inline void no_build(Scene&) {}

inline constexpr Exercise kExercises[] = {
    {.name = "Fading",
     .section = {.lesson_number = 1},
     .menu_label = "Fade",
     .spoken_name = "Fade",
     .build = no_build,
     .win = {},
     .label = {.name = "Plain", .chinese = "按住時的中文", .english = "The English text", .touch = false},
     .family = "match"},
    {.name = "Scaling",
     .section = {.lesson_number = 1},
     .menu_label = "Scale",
     .spoken_name = "Scale",
     .build = no_build,
     .win = {.fade = Fade::scale_only},
     .label = {.name = "Touch", .chinese = "觸控\n中文", .english = "Touch\nEnglish", .touch = true},
     .family = "keying"},
    {.name = "Quick",
     .section = {.kind = MenuSection::a_to_z},
     .menu_label = "Quick",
     .spoken_name = "Quick",
     .build = no_build,
     .win = {.banner_field = "Bingo", .cheer_delay = 0.1, .restart_by = RestartBy::win_trigger, .has_go_menu = false},
     .label = {.name = "Quickly", .chinese = "快", .english = "Quick", .touch = false},
     .family = "choice"},
};

// The table is an inline constexpr variable, one object in the whole program, so tests can compare
// the addresses of looked-up entries with its rows.
inline void install() { install_exercises(kExercises); }

}  // namespace quorin::frame::fixture
