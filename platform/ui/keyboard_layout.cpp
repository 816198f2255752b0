// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/keyboard_layout.h"

#include <algorithm>
#include <cmath>

namespace quorin {

namespace {
// Key places: the 26 letters, the case switch (two places), delete and done. With two to four
// rows of ceil(30 / rows) places the case switch (places 26 and 27) never meets a row's end.
constexpr int kSlots = 26 + 2 + 1 + 1;

int places_of(const std::string& name) { return name == "Key_Case" ? 2 : 1; }

std::vector<std::string> key_names() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("Key_") + c);
    for (const char* control : {"Key_Case", "Key_Delete", "Key_Done"}) names.emplace_back(control);
    return names;
}

// The largest key that lets `per_row` keys stand side by side in the width.
float fitting_key(float canvas_width, int per_row) {
    float room = canvas_width - 2 * KeyboardLayout::kEdge - static_cast<float>(per_row - 1) * KeyboardLayout::kGap;
    return std::floor(room / static_cast<float>(per_row));
}
}  // namespace

KeyboardLayout layout_keyboard(float canvas_width, bool digits, bool slash) {
    // Fewest rows whose keys reach the target size; else the rows that give the largest keys.
    int rows = 0;
    float best = 0;
    int best_rows = 4;
    for (int r = 2; r <= 4 && rows == 0; ++r) {
        float k = fitting_key(canvas_width, (kSlots + r - 1) / r);
        if (k >= KeyboardLayout::kKeyTarget) rows = r;
        if (k > best) best = k, best_rows = r;
    }
    KeyboardLayout out;
    out.rows = rows ? rows : best_rows;
    out.key_size = rows ? KeyboardLayout::kKeyTarget : std::max(KeyboardLayout::kKeyFloor, best);
    const int per_row = (kSlots + out.rows - 1) / out.rows;
    const float pitch = out.key_size + KeyboardLayout::kGap;
    const int above = digits ? 10 + (slash ? 1 : 0) : 0;  // the keys of the digits' rows
    // A "/" that would start a row of its own narrows the digits' keys instead, down to the floor.
    const float narrowed = std::min(out.key_size, fitting_key(canvas_width, above));
    const bool one_row = slash && above > per_row && narrowed >= KeyboardLayout::kKeyFloor;
    const int above_per_row = one_row ? above : per_row;
    const float above_w = one_row ? narrowed : out.key_size;
    const int digit_rows = (above + above_per_row - 1) / above_per_row;
    out.height = KeyboardLayout::kEdge + static_cast<float>(out.rows + digit_rows) * pitch - KeyboardLayout::kGap +
                 KeyboardLayout::kTopPad;
    for (int i = 0; i < above; ++i) {
        const int row = i / above_per_row, column = i % above_per_row;
        const int in_row = std::min(above_per_row, above - row * above_per_row);
        const float x = (static_cast<float>(column) - static_cast<float>(in_row - 1) / 2) * (above_w + KeyboardLayout::kGap);
        const float y = out.height - KeyboardLayout::kTopPad - out.key_size / 2 - static_cast<float>(row) * pitch;
        out.keys.push_back({i < 10 ? "Key_" + std::to_string((i + 1) % 10) : "Key_Slash", {x, y}, above_w});
    }
    int place = 0;
    for (const std::string& name : key_names()) {
        const int places = places_of(name);
        const int row = place / per_row, column = place % per_row;
        const int in_row = std::min(per_row, kSlots - row * per_row);
        const float middle = static_cast<float>(column) + static_cast<float>(places - 1) / 2;
        const float x = (middle - static_cast<float>(in_row - 1) / 2) * pitch;
        const float y = out.height - KeyboardLayout::kTopPad - out.key_size / 2 -
                        static_cast<float>(row + digit_rows) * pitch;
        out.keys.push_back({name, {x, y}, static_cast<float>(places) * pitch - KeyboardLayout::kGap});
        place += places;
    }
    return out;
}

}  // namespace quorin
