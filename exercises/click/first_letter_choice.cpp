// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/first_letter_choice.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

namespace {
// Deals four rows that each ask for one capital among four letters, and scores one right tap per
// row. initGame draws the asked letters, fills the options, puts the right capital into any row
// that lacks it and then sets the pictures. click finds the row through the tapped button's parent
// and compares the text on the button with the letter RandomNumber holds for that row. on_frame
// passes the score to win_at, with EndGame to lock the buttons.
constexpr int kWinScore = 4;
constexpr int kWonScore = 5;
constexpr Color kAnswered{0.5f, 0.5f, 0.5f, 1};

// The row index 0..3 of a row object "blank1".."blank4", else -1.
int row_of(const std::string& name) {
    // The length is tested first, so name[5] exists; "blank3" then gives '3' - '1' = 2.
    if (name.size() != 6 || name.compare(0, 5, "blank") != 0) return -1;
    if (name[5] < '1' || name[5] > '4') return -1;
    return name[5] - '1';
}
}  // namespace

void FirstLetterChoice::on_start() {
    sprites = engine().resources().load_sprites(kPictures);
    initGame();
}

void FirstLetterChoice::initGame() {
    RandomNumber = unique_draw(kRows, 0, 25);
    for (int r = 0; r < kRows; ++r) {
        // Four distinct codes from 65 to 106, so no letter appears twice within one row.
        std::vector<int> options = unique_draw(kOptions, 65, 106);
        for (int c = 0; c < kOptions; ++c) RandomNumber2[r][c] = options[c];
    }
    for (int r = 0; r < kRows; ++r) {
        SceneObject& row = find("blank" + std::to_string(r + 1));
        // Child 0 is skipped: the options are children 1 to 4.
        for (int c = 0; c < kOptions; ++c) Texts_[r][c] = row.child(c + 1).require<Text>();
    }
    // 91..106 become the small letters a..p; 65..90 stay capitals.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kOptions; ++c) {
            if (RandomNumber2[r][c] >= 91) RandomNumber2[r][c] += 6;
            Texts_[r][c]->set_text(letter(RandomNumber2[r][c]));
        }
    }
    for (int r = 0; r < kRows; ++r) {
        isOK[r] = false;
        for (int c = 0; c < kOptions; ++c)
            if (RandomNumber2[r][c] == RandomNumber[r] + 65) isOK[r] = true;
    }
    for (int r = 0; r < kRows; ++r) {
        if (isOK[r]) continue;
        int c = engine().random().range(0, kOptions);
        // Overwrites one option with the right capital, e.g. 7 + 65 = 72, "H". RandomNumber2 keeps
        // the old code, so a tap has to be checked against the shown text.
        Texts_[r][c]->set_text(letter(RandomNumber[r] + 65));
    }
    for (int l = 0; l < kRows; ++l) {
        const auto index = static_cast<std::size_t>(RandomNumber[l]);
        if (index >= sprites.size())
            throw EngineError(std::string(kPictures) + " holds " + std::to_string(sprites.size()) +
                              " pictures, not the 26 of A to Z");
        Image& image = Images_[l]->require<Image>();
        image.sprite = sprites[index];
        image.set_native_size();
    }
}

void FirstLetterChoice::click() {
    play("click");
    SceneObject* tapped = &selected_object();
    SceneObject* row = tapped->parent();
    // A button with no parent, or outside the four rows, gives -1 and the tap ends without a
    // verdict.
    const int r = row ? row_of(row->name()) : -1;
    if (r < 0) return;
    const std::string asked = letter(RandomNumber[r] + 65);
    judged(tapped->require<Text>().text() == asked ? frame::Verdict::right : frame::Verdict::wrong, asked,
           tapped->require<Text>().text());
    if (tapped->require<Text>().text() != asked) return;
    // The right button locks, so a row scores once and four points mean four answered rows.
    tapped->require<Button>().interactable = false;
    row->child("Image").require<Image>().set_color(kAnswered);
    tapped->child("Image").set_active(true);
    ++score;
}

void FirstLetterChoice::on_frame() {
    win_at(score, kWinScore, kWonScore, [this] { EndGame(); });
}

void FirstLetterChoice::EndGame() {
    for (auto& row : Texts_)
        for (Ref<Text>& t : row) t->object().require<Button>().interactable = false;
    start_restart();
}

void FirstLetterChoice::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("click", [this] { click(); });
    m.field("score", &score);
}

}  // namespace quorin::click
