// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <span>
#include <string_view>

namespace quorin {
class Scene;
}

namespace quorin::scenes {

// A screen of the app that is not an exercise: the account's, the shell's and the media ones.
struct ScreenRow {
    std::string_view name;
    void (*build)(Scene&);
    // Where the menu shows it: not at all (reached from another screen), as a card of its own, or
    // behind the grown-ups' gate.
    enum Place { hidden, menu_card, grown_ups } place = hidden;
    std::string_view menu_label = {};
};

// In build order; they follow the menu and the exercises.
std::span<const ScreenRow> screen_table();
// The row of a screen, or null.
const ScreenRow* find_screen(std::string_view name);

}  // namespace quorin::scenes
