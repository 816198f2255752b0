// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/row_letter_choice.h"

#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

namespace {
// Deals the rows, judges each tapped small letter against the capital in its own row, and ends the
// exercise once every row is solved. initGame works out all the letters as numbers before showing
// them, click reads them back from the texts on screen, and key carries the count of right taps to
// on_frame.
constexpr int kWinKey = 6;
constexpr int kWonKey = 7;
std::string lower_name(int c) { return "Lower" + std::to_string(c + 1); }
}  // namespace

void RowLetterChoice::initGame() {
    RandomNumber = unique_draw(kRows, lo_, hi_);
    for (int& p : pick) p = engine().random().range(0, kLetters);
    for (int r = 0; r < kRows; ++r) {
        std::vector<int> row = unique_draw(kLetters, lo_ + 32, hi_ + 32);
        for (int c = 0; c < kLetters; ++c) LowerNumber[r][c] = row[c];
    }
    // Here true means the row already holds its capital's small form; the flags must be false on
    // entry, since this loop only sets them. Replacing a letter only in rows without a match keeps
    // that form unique: for capital 67 without a 99 and pick 2, "Lower3" becomes "c".
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kLetters; ++c)
            if (LowerNumber[r][c] == RandomNumber[r] + 32) IfNotUpper[r] = true;
    // A row without its capital's small form gets it at its picked column.
    for (int r = 0; r < kRows; ++r)
        if (!IfNotUpper[r]) LowerNumber[r][pick[r]] = RandomNumber[r] + 32;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kLetters; ++c)
            Blanks[r]->child(lower_name(c)).require<Text>().set_text(letter(LowerNumber[r][c]));
    for (int r = 0; r < kRows; ++r) Blanks[r]->child("Upper").require<Text>().set_text(letter(RandomNumber[r]));
}

void RowLetterChoice::click() {
    play("click");
    SceneObject* tapped = &selected_object();
    const std::string S = ascii_upper(tapped->require<Text>().text());
    SceneObject* row = tapped->parent();
    if (!row) throw EngineError("small letter \"" + tapped->name() + "\" is in no row");
    const std::string& asked = row->child("Upper").require<Text>().text();
    judged(asked == S ? frame::Verdict::right : frame::Verdict::wrong, asked, tapped->require<Text>().text());
    if (asked != S) return;
    key += 1;
    tapped->child(0).set_active(true);
    // A found letter can't be counted again, so key reaches 6 only after one right tap in each
    // row. Wrong letters stay tappable.
    tapped->require<Button>().interactable = false;
}

void RowLetterChoice::on_frame() {
    win_at(key, kWinKey, kWonKey, [this] { EndGame(); });
}

void RowLetterChoice::EndGame() {
    // At the win the six right letters are already locked; this locks the other 30.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kLetters; ++c) {
            Button& b = Blanks[r]->child(lower_name(c)).require<Button>();
            if (b.interactable) b.interactable = false;
        }
    }
    start_restart();
}

void RowLetterChoice::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("click", [this] { click(); });
    m.field("key", &key);
}

}  // namespace quorin::click
