// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/alphabet_sequence.h"

#include "exercises/keyboard/blank.h"
#include "platform/core/engine.h"

namespace quorin::keyboard {

using namespace quorin;
using frame::letter;
using keyboard::blank_label;
using keyboard::blank_text;

// Gives away two letters in each row, then compares the remaining blanks with the alphabet on each
// frame. The edition decides whether set_up runs from on_create or on_start, and subclasses supply
// the start of the run and the way blanks are locked. Once the answer is right, the end of the
// game locks the blanks and starts the restart.
AlphabetSequenceFill::AlphabetSequenceFill(std::string_view controller, Edition edition)
    : ExerciseFrame(controller), edition_(edition) {}

void AlphabetSequenceFill::on_create() {
    if (edition_.set_up_at_creation) set_up();
}

void AlphabetSequenceFill::on_start() {
    if (!edition_.set_up_at_creation) set_up();
}

// Runs after construction, so the virtual calls reach the subclass. choose_run must come before
// InitBlank, which reads run_start to pick the letters.
void AlphabetSequenceFill::set_up() {
    RandomNumber = unique_draw(static_cast<int>(RandomNumber.size()), 1, edition_.blanks);
    RandomNumber2 = unique_draw(static_cast<int>(RandomNumber2.size()), 1, edition_.blanks);
    choose_run();
    InitBlank("Top", RandomNumber.at(0));
    InitBlank("Top", RandomNumber.at(1));
    InitBlank("Bot", RandomNumber2.at(0));
    InitBlank("Bot", RandomNumber2.at(1));
}

void AlphabetSequenceFill::InitBlank(const std::string& TOB, int number) {
    const bool top = TOB == "Top";
    SceneObject& blank = find((top ? "Top" : "Bot") + std::to_string(number));
    keyboard::lock_blank(blank);
    Text& t = blank_label(blank);
    // With a start of 64, blank 3 shows 67, C, in the top row and 99, c, in the bottom row.
    t.set_text(letter(number + run_start() + (top ? 0 : 32)));
    t.color = {0, 0, 1, 1};
    t.font = Engfont;
    t.alignment = TextAlignment::middle_center;
    t.best_fit = true;
    t.max_size = 150;
    t.min_size = 1;
    t.style = FontStyle::bold;
}

bool AlphabetSequenceFill::CheckAnswer() {
    const int first = run_start();
    for (int n = 1; n <= edition_.blanks; ++n) {
        // Given blanks are skipped; any other must match exactly, so an empty blank or the wrong
        // case fails.
        if (n != RandomNumber.at(0) && n != RandomNumber.at(1) &&
            blank_text(find("Top" + std::to_string(n))).text() != letter(first + n))
            return false;
        if (n != RandomNumber2.at(0) && n != RandomNumber2.at(1) &&
            blank_text(find("Bot" + std::to_string(n))).text() != letter(first + 32 + n))
            return false;
    }
    return true;
}

void AlphabetSequenceFill::on_frame() {
    Final = CheckAnswer();
    if (Final) win_at(key, 1, 0, [this] { EndGame(); });
}

void AlphabetSequenceFill::EndGame() {
    lock_blanks();
    start_restart();
}

void AlphabetSequenceFill::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("key", &key);
    m.field("Final", &Final);
}

void Initialization2::lock_blanks() { keyboard::lock_blanks(ForEnd); }

// The upper bound is exclusive: the highest start is 82, whose eighth letter is 82 + 8 = 90, Z.
void Initialization2_AtoZ::choose_run() { StartLetter = engine().random().range(64, 83); }

void Initialization2_AtoZ::lock_blanks() { keyboard::lock_blanks(ForEnd); }

void Initialization2_AtoZ::describe(Members& m) {
    AlphabetSequenceFill::describe(m);
    m.field("StartLetter", &StartLetter);
}

// Finds the blanks by name instead of through a list; the given ones are simply disabled again.
void InItialization_6_2::lock_blanks() {
    for (int n = 1; n <= blanks_per_row(); ++n) {
        keyboard::lock_blank(find("Top" + std::to_string(n)));
        keyboard::lock_blank(find("Bot" + std::to_string(n)));
    }
}

}  // namespace quorin::keyboard
