// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/middle_letter.h"

#include "exercises/keyboard/blank.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace quorin::keyboard {

using namespace quorin;
using frame::letter;

// Deals five questions when the scene starts and wins once the blanks hold the letters between the
// shown pairs. The deal leaves a first capital code and a case flag per question, and both the
// shown letters and the expected answers are worked out from these. A frame where the blanks match
// latches the win, locks them and starts the reload.
MiddleLetterFill::MiddleLetterFill(std::string_view controller, int last_first)
    : ExerciseFrame(controller), last_first_(last_first) {}

void MiddleLetterFill::initGame() {
    RandomNumber = unique_draw(5, 65, last_first_);
    for (int& lower : LowerNumber) lower = engine().random().range(0, 2);
    for (std::size_t k = 0; k < 5; ++k) {
        const int R = RandomNumber[k];
        // Flag 1 means capitals, despite the list's name; 0 adds 32 for small letters. Code 65
        // with flag 0 shows a and c, and expected() gives 65 + 33 = 98, b.
        const int shift = LowerNumber.at(k) == 1 ? 0 : 32;
        Question.at(2 * k)->child(0).require<Text>().set_text(letter(R + shift));
        Question.at(2 * k + 1)->child(0).require<Text>().set_text(letter(R + 2 + shift));
    }
}

std::string MiddleLetterFill::expected(std::size_t k) const {
    const int R = RandomNumber.at(k);
    switch (LowerNumber.at(k)) {
        case 0: return letter(R + 33);
        case 1: return letter(R + 1);
        default: return {};
    }
}

bool MiddleLetterFill::Check() {
    for (std::size_t k = 0; k < Answer.size(); ++k) {
        if (LowerNumber.at(k) != 0 && LowerNumber.at(k) != 1) continue;
        if (keyboard::blank_text(*Answer[k]).text() != expected(k)) return false;
    }
    return true;
}

void MiddleLetterFill::on_frame() {
    // The win turns key from 1 to 0, so later frames where Check() still holds start nothing.
    if (Check()) win_at(key, 1, 0, [this] { EndGame(); });
}

void MiddleLetterFill::EndGame() {
    keyboard::lock_blanks(Answer);
    start_restart();
}

void MiddleLetterFill::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("key", &key);
}

}  // namespace quorin::keyboard
