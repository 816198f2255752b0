// SPDX-License-Identifier: Apache-2.0
#pragma once
// The things the screen benchmark measures; each adds its rows to the table.
#include "bench/screen/report.h"
#include "bench/screen/session.h"

namespace screen_bench {

// Taps (taps.cpp, exercise_taps.cpp).
void lesson_panels(Session& s, Table& t, int rounds);   // the lesson panels, their close, the hold ring
void scene_changes(Session& s, Table& t, int rounds);   // every exercise's card to its first frame
void judged_taps(Session& s, Table& t, int rounds);     // O/X right and wrong, then the win: cheer and banner
void keyboard_taps(Session& s, Table& t, int rounds);   // a blank (the keyboard slides in), its keys
void media_taps(Session& s, Table& t, int rounds);      // the songs' buttons; the list scrolled

// Motion and start (motion.cpp).
void drag_tile(Session& s, Table& t, int rounds);       // a tile dragged for ten seconds
void first_frame(Session& s, Table& t, int rounds);     // the app started afresh to its first frame on screen

// Adds a moving stretch's frames (main-thread ms each, and the dropped count) to two rows.
void add_motion(Table& t, const std::string& what, const AppProcess& app, Clock::time_point from,
                Clock::time_point to);

}  // namespace screen_bench
