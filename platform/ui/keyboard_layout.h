// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace quorin {

// Where the on-screen keyboard's keys go on a canvas of a given width (1080 units high): the 26
// letters in alphabetical order, then the case switch, delete and done keys, in as few rows as
// keep every key at least kKeyTarget units (never under kKeyFloor), 40 units clear of the edges.
// The case switch takes the room of two keys, so its "ABC" is as large as a letter key's letter.
// With digits (for entry boxes) a row of "Key_1".."Key_9", "Key_0" stands above the letters, and
// "Key_Slash" after them for a date box (the row's keys a little narrower where that keeps it one
// row).
struct KeyboardLayout {
    static constexpr float kKeyTarget = 120;
    static constexpr float kKeyFloor = 100;
    static constexpr float kGap = 12;
    static constexpr float kEdge = 40;     // clear of the screen's sides and bottom
    static constexpr float kTopPad = 20;   // between the panel's top and the first row

    struct Key {
        std::string name;  // "Key_A".."Key_Z", "Key_Case", "Key_Delete", "Key_Done", "Key_0".."Key_9", "Key_Slash"
        Vec2 centre;       // canvas units from the panel's bottom centre
        float width = 0;   // key_size (or less in a digits' row), or two keys and the gap between them
    };
    std::vector<Key> keys;
    float key_size = 0;
    int rows = 0;
    float height = 0;  // of the panel, from the screen's bottom edge
};

KeyboardLayout layout_keyboard(float canvas_width, bool digits = false, bool slash = false);

}  // namespace quorin
