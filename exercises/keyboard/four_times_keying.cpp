// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/four_times_keying.h"

#include "exercises/keyboard/blank.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

using namespace quorin;
using frame::letter;

namespace quorin::keyboard {
// Deals four random letters as capitals and small letters and judges the entry keyed beside each.
// initGame writes the letters and attaches an end-of-edit handler to each of the eight blanks;
// both handlers lead to answer_check, which scores and locks a right blank. on_frame watches that
// score for the win.
std::string four_times_answer(const std::string& shown, bool shown_is_capital) {
    return repeated(shown_is_capital ? ascii_lower(shown) : ascii_upper(shown), 4);
}

void Initialization_1_3_AtoZ::initGame() {
    score = 0;
    inputField_L1ex3 = std::vector<Ref<InputField>>(8);
    RandomNumber = unique_draw(4, 65, 90);
    // Four different numbers from 1 to 4 make a shuffle of the lower places. If RandomNumber[0] is
    // 66 and RandomOrder[0] is 3, Upper1 shows B and Lower3 shows b.
    RandomOrder = unique_draw(4, 1, 4);
    for (int k = 1; k <= 4; ++k) {
        const int i = k - 1;
        SceneObject& upper = find("Upper" + std::to_string(k));
        upper.require<Text>().set_text(letter(RandomNumber[i]));
        InputField& upper_blank = upper.child("Image").require<InputField>();
        inputField_L1ex3[i] = upper_blank;
        attach(upper_blank, true);

        SceneObject& lower = find("Lower" + std::to_string(RandomOrder[i]));
        lower.require<Text>().set_text(letter(RandomNumber[i] + 32));
        InputField& lower_blank = lower.child("Image").require<InputField>();
        // Entries 0 to 3 are the blanks beside capitals, 4 to 7 those beside small letters, paired
        // by letter and not by place.
        inputField_L1ex3[i + 4] = lower_blank;
        attach(lower_blank, false);
    }
}

void Initialization_1_3_AtoZ::attach(InputField& blank, bool beside_capital) {
    Ref<Initialization_1_3_AtoZ> self(*this);
    Ref<InputField> field(blank);
    blank.on_end_edit.add(
        [self, field, beside_capital](std::string content) {
            // The handler holds references that it tests first, so an end of edit does nothing
            // once the exercise or the field is gone.
            if (!self || !field) return;
            if (beside_capital) self->UpperAnswerCheck(content, *field);
            else self->LowerAnswerCheck(content, *field);
        },
        beside_capital ? "Initialization_1_3_AtoZ.UpperAnswerCheck" : "Initialization_1_3_AtoZ.LowerAnswerCheck");
}

void Initialization_1_3_AtoZ::UpperAnswerCheck(const std::string& content, InputField& blank) {
    answer_check(content, blank, true);
}

void Initialization_1_3_AtoZ::LowerAnswerCheck(const std::string& content, InputField& blank) {
    answer_check(content, blank, false);
}

void Initialization_1_3_AtoZ::answer_check(const std::string& content, InputField& blank, bool beside_capital) {
    // The blank is the "Image" child of the letter object, so its parent carries the letter to
    // answer.
    SceneObject* shown = blank.object().parent();
    if (!shown) throw EngineError("the blank \"" + blank.object().name() + "\" has no letter above it");
    // The expected entry follows the letter shown now.
    const std::string answer = keyboard::four_times_answer(shown->require<Text>().text(), beside_capital);
    // For a shown B the answer is "bbbb", but the verdict is filed under the single letter "b".
    if (!content.empty())  // a blank left empty is no answer
        judged(content == answer ? frame::Verdict::right : frame::Verdict::wrong, answer.substr(0, 1), content);
    if (content != answer) return;
    ++score;
    // Locked once counted, so eight points mean eight different blanks.
    keyboard::lock_blank(blank.object());
}

void Initialization_1_3_AtoZ::on_frame() {
    win_at(score, 8, 9);
}

void Initialization_1_3_AtoZ::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("score", &score);
}

}  // namespace quorin::keyboard
