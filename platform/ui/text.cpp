// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/text.h"

namespace quorin {

// Turns enum values into names by using each value as an array index, so the arrays must keep the
// order in which text.h declares the values.
const char* to_string(TextAlignment a) {
    static const char* names[] = {"upper_left",  "upper_center",  "upper_right",
                                  "middle_left", "middle_center", "middle_right",
                                  "lower_left",  "lower_center",  "lower_right"};
    return names[static_cast<int>(a)];
}

const char* to_string(FontStyle s) {
    static const char* names[] = {"normal", "bold", "italic", "bold_and_italic"};
    return names[static_cast<int>(s)];
}

}  // namespace quorin
