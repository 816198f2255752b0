// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/ox_true_false.h"

#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

namespace {
constexpr int kWinScore = 4;
constexpr int kWonScore = 5;
constexpr int kTapsPerDeal = 8;
constexpr int kSettled = 4;  // the counter after the fourth answer tap

// The row (1..4) of an answer button name "O1".."O4" / "X1".."X4", else 0.
int answer_row(const std::string& name) {
    if (name.size() != 2 || (name[0] != 'O' && name[0] != 'X')) return 0;
    if (name[1] < '1' || name[1] > '4') return 0;
    return name[1] - '0';
}
}  // namespace

Text& OxTrueFalse::row_letter(const std::string& name) { return find(name).child(0).require<Text>(); }

void OxTrueFalse::InitGame() {
    RandomNumber = unique_draw(4, lo_, hi_);
    RandomNumber2 = unique_draw(4, lo_ + 32, hi_ + 32);
    // One row always matches, so every deal has an O answer.
    int forced = engine().random().range(0, 4);
    RandomNumber2[forced] = RandomNumber[forced] + 32;
    for (int i = 0; i < 4; ++i) row_letter("Upper" + std::to_string(i + 1)).set_text(letter(RandomNumber[i]));
    for (int i = 0; i < 4; ++i) row_letter("Lower" + std::to_string(i + 1)).set_text(letter(RandomNumber2[i]));
    for (Ref<SceneObject>& o : OX) {
        o->set_active(true);
        o->require<Button>().interactable = true;
    }
    score = 0;
    ActiveButton = kTapsPerDeal;
}

void OxTrueFalse::ButtonClick() {
    SceneObject* tapped = &selected_object();
    const std::string name = tapped->name();
    // Answers beyond the fourth (several fingers in one frame) wait for the settling frame;
    // counting them would skip the settle and leave the deal stuck.
    if (int row = answer_row(name); row != 0 && ActiveButton > kSettled) {
        const std::string digit = std::to_string(row);
        const bool is_o = name[0] == 'O';
        find((is_o ? "X" : "O") + digit).set_active(false);
        const bool match = ascii_lower(row_letter("Upper" + digit).text()) == row_letter("Lower" + digit).text();
        judged(is_o == match ? frame::Verdict::right : frame::Verdict::wrong, row_letter("Upper" + digit).text(),
               is_o ? "match" : "no match");
        if (is_o == match) {
            ++score;
            tapped->require<Button>().interactable = false;
        }
        --ActiveButton;
    }
    click_sound->play();
}

void OxTrueFalse::on_frame() {
    if (ActiveButton != kSettled) return;
    if (score == kWonScore) return;
    if (!win_at(score, kWinScore, kWonScore, [this] { EndGame(); })) InitGame();
}

void OxTrueFalse::EndGame() {
    for (Ref<SceneObject>& o : OX) o->require<Button>().interactable = false;
    start_restart();
}

void OxTrueFalse::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("ButtonClick", [this] { ButtonClick(); });
    m.field("score", &score);
    m.field("ActiveButton", &ActiveButton);
}

}  // namespace quorin::click
