// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/first_letter_fill.h"

#include "platform/core/engine.h"
#include "platform/core/utf8.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;

// Writes the first letter of a tapped word into the blank that carries the button's name, and
// counts the tap. Each button locks after its tap, so the score reaches kWords only when all
// seventeen are used.
void Initialization_4_2::click() {
    play("click");
    SceneObject* tapped = &selected_object();
    tapped->child("Image").set_active(true);
    const std::string& word = tapped->require<Text>().text();
    if (word.empty()) throw EngineError("word button \"" + tapped->name() + "\" shows no word");
    // utf8_next gives the byte where the first character ends, so a multi-byte letter is copied
    // whole.
    find("Answer" + tapped->name()).child("Text").require<Text>().set_text(word.substr(0, utf8_next(word, 0)));
    tapped->require<Button>().interactable = false;
    ++score;
}

void Initialization_4_2::on_frame() {
    win_at(score, kWords, kWords + 1);
}

void Initialization_4_2::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("click", [this] { click(); });
    m.field("score", &score);
}

}  // namespace quorin::click
