// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/lesson1_four_times.h"

#include <algorithm>
#include <iterator>

#include "exercises/keyboard/blank.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace quorin::keyboard {

using namespace quorin;

// Judges eight four-times blanks through one static array of flags, one per blank.
// LetterInitialization3 deals the letters and watches the flags on each frame, while a
// GameController3 on a blank works out its own answer at the start and writes its flag when
// editing ends.
std::array<bool, 8> LetterInitialization3::score{};

void LetterInitialization3::on_create() {
    // Static flags outlive the component, so those left from an earlier round are cleared before a
    // new deal.
    score.fill(false);
    RandomUppercase = unique_draw(4, 1, 4);
    RandomLowercase = unique_draw(4, 1, 4);
    static const char* const capitals[] = {"A", "B", "C", "D"};
    static const char* const small[] = {"a", "b", "c", "d"};
    // If RandomUppercase[0] is 3, A goes to Uppercase3.
    for (int i = 0; i < 4; ++i) set_text_of("Uppercase" + std::to_string(RandomUppercase[i]), capitals[i]);
    for (int i = 0; i < 4; ++i) set_text_of("Lowercase" + std::to_string(RandomLowercase[i]), small[i]);
}

void LetterInitialization3::on_frame() {
    const bool solved = std::all_of(std::begin(score), std::end(score), [](bool right) { return right; });
    win_when(solved, [this] {
        for (int n = 1; n <= 8; ++n) {
            keyboard::lock_blank(find("InputField" + std::to_string(n)));
            // With the flags cleared, the next frame no longer finds the exercise solved.
            score[n - 1] = false;
        }
    });
}

void GameController3::on_start() {
    const std::string& shown = object().child(2).require<Text>().text();
    for (const char* s : {"A", "B", "C", "D", "a", "b", "c", "d"}) {
        if (shown == s) {
            // Capitals sort before small letters: B (66) is not above Z (90) and gives b, while b
            // (98) gives B.
            Letter = shown[0] <= 'Z' ? ascii_lower(shown) : ascii_upper(shown);
            break;
        }
    }
    LetterForPlus = Letter;
    Letter = keyboard::repeated(LetterForPlus, 4);
}

void GameController3::EndEdit() {
    const bool right = object().require<InputField>().text() == Letter;
    const std::string& name = object().name();
    const std::string prefix = "InputField";
    // Only the prefix plus one character passes, so "InputField12" is ignored.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return;
    const char digit = name.back();
    if (digit < '1' || digit > '8') return;
    if (!object().require<InputField>().text().empty())  // a blank left empty is no answer
        frame::judged(engine(), right ? frame::Verdict::right : frame::Verdict::wrong, LetterForPlus,
                      object().require<InputField>().text());
    // "InputField3" sets entry 2. The flag is rewritten on each edit, so spoiling a right answer
    // takes it back.
    LetterInitialization3::score[digit - '1'] = right;
}

void GameController3::describe(Members& m) {
    m.operation("EndEdit", [this] { EndEdit(); });
    m.field("Letter", &Letter);
}

}  // namespace quorin::keyboard
