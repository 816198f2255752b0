// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/initialization_1_1_atoz.h"

#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

// Sets out four capitals and nine small letters and removes each pair as it is matched. The first
// four entries of RandomNumber supply the capitals and their partners; the other five give small
// letters with no capital. A tap on a capital leaves its object and text in LastObject and
// LastLetter, and the next tap on a small letter is compared with them. on_frame passes the score
// to win_at.
void Initialization_1_1_AtoZ::initGame() {
    score = 0;
    LastLetter = "";
    RandomNumber = unique_draw(9, 65, 90);
    for (int i = 0; i < 4; ++i) set_text_of("Upper" + std::to_string(i + 1), letter(RandomNumber[i]));
    RandomPick = unique_draw(9, 1, 9);
    // Adding 32 turns a capital's code into the small one: 75, "K", becomes 107, "k", shown on
    // Lower6 when RandomPick[l] is 6.
    for (int l = 0; l < 9; ++l) set_text_of("Lower" + std::to_string(RandomPick[l]), letter(RandomNumber[l] + 32));
}

void Initialization_1_1_AtoZ::OnUpperClick() {
    play("click");
    SceneObject* tapped = &selected_object();
    LastObject = tapped;
    LastLetter = tapped->require<Text>().text();
}

void Initialization_1_1_AtoZ::OnLowerClick() {
    SceneObject* tapped = &selected_object();
    const bool right = ascii_lower(LastLetter) == tapped->require<Text>().text();
    // Only a small letter tapped for a capital still on the screen answers something; before any
    // capital, or after its pair was made, the tap only plays "click".
    const SceneObject* asked = LastObject.get();
    if (asked && !asked->destroy_pending() && !LastLetter.empty())
        judged(right ? frame::Verdict::right : frame::Verdict::wrong, LastLetter, tapped->require<Text>().text());
    if (!right) {
        play("click");
        return;
    }
    play(LastLetter);
    ++score;
    LastObject->destroy();
    tapped->destroy();
}

void Initialization_1_1_AtoZ::on_frame() {
    win_at(score, 4, 5, [this] { EndGame(); });
}

void Initialization_1_1_AtoZ::EndGame() {
    // Entries 4 to 8 are the small letters without a capital; those of entries 0 to 3 were
    // destroyed with their pairs.
    for (int l = 4; l <= 8; ++l) find("Lower" + std::to_string(RandomPick[l])).require<Button>().interactable = false;
    start_restart();
}

void Initialization_1_1_AtoZ::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("OnUpperClick", [this] { OnUpperClick(); });
    m.operation("OnLowerClick", [this] { OnLowerClick(); });
    m.field("score", &score);
    m.field("LastLetter", &LastLetter);
}

}  // namespace quorin::click
