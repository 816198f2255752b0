// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/word_hunt.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

// Runs the hunt as a chain of deals: initGame hides the next word in the square, click collects
// its letters, and the last letter calls initGame again. key is raised at the end of each deal, so
// during a hunt the current word's index is key - 1. The word's place is kept in temp (first cell
// of its row) and temp2 (column), which click uses to recognise its cells.
const std::array<std::string, Initialization_5_1::kWords> Initialization_5_1::kWordList = {
    "elephant", "Indian", "ox", "nose", "house", "jet", "girl", "snake"};

namespace {
constexpr int kAllFound = 9;  // `key` once the eighth word is done
constexpr int kWon = 10;
constexpr int kPageSwitch = 4;  // `key` while the fourth word is hunted
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void Initialization_5_1::on_start() {
    key = 0;
    score = 0;
    for (int w = 0; w < kWords; ++w) {
        const std::string& word = kWordList[w];
        // pointer holds the word's length; topic holds its letters as one-character strings, ready
        // to compare with the slot texts.
        pointer[w] = static_cast<int>(word.size());
        for (std::size_t i = 0; i < word.size(); ++i) topic[w][i] = std::string(1, word[i]);
    }
    initGame();
}

void Initialization_5_1::initGame() {
    // Each deal reuses the same cells, so locks and gray letters left by the previous hunt are
    // undone first.
    for (SceneObject* cell : Field->children()) {
        cell->require<Button>().interactable = true;
        Text& t = cell->require<Text>();
        t.set_text(letter(engine().random().range(97, 123)));
        t.color = kBlack;
    }
    // The call after the eighth word arrives with key 8: it places no word but still raises key to
    // 9, which on_frame takes as the win.
    if (key <= kWords - 1) {
        temp = kColumns * engine().random().range(0, kRows);
        // The upper bound is exclusive and keeps the word inside one row: "ox" can start in
        // columns 0 to 7. Row 3 and column 5 give cells 32 and 33.
        temp2 = engine().random().range(0, kColumns - pointer[key] + 1);
        for (int i = 0; i < pointer[key]; ++i) {
            SceneObject& cell = Field->child(static_cast<std::size_t>(temp + temp2 + i));
            cell.require<Text>().set_text(topic[key][i]);
            cell.set_tag("Text");
        }
        for (Ref<SceneObject>& picture : TopicObject) picture->require<Image>().set_color(kGray);
        TopicObject[key]->require<Image>().set_color({255, 255, 255, 255});
    }
    key = key + 1;
    score = 0;
}

void Initialization_5_1::click() {
    play("click");
    SceneObject* cell = &selected_object();
    if (cell->parent() != Field.get()) throw EngineError("click on an object outside the letter square");
    // After the ninth deal no word is being hunted until the win frame: a tap then (a second
    // finger in the frame of the last letter) has no word to look up.
    if (key < 1 || key > kWords) return;
    const int s = cell->sibling_index();
    const int w = key - 1;
    const bool in_word = temp + temp2 <= s && s < temp + temp2 + pointer[w];
    judged(in_word ? frame::Verdict::right : frame::Verdict::wrong, kWordList[w], cell->require<Text>().text());
    if (in_word) {
        // temp is a multiple of 9, so the remainder is the letter's position in the word: cell 33
        // with temp2 5 gives 28 % 9 = 1, the second slot.
        SceneObject& slot = TopicObject[w]->child(static_cast<std::size_t>((s - temp2) % kColumns));
        Text& text = cell->require<Text>();
        slot.child(0).require<Text>().set_text(text.text());
        score += 1;
        text.color = kGray;
    }
    // Wrong cells are locked too, and no cell can raise score twice within a deal.
    cell->require<Button>().interactable = false;
    // This has to run before initGame below raises key to 5. It swaps the pictures of the first
    // four words for those of the last four.
    if (check() && key == kPageSwitch) {
        for (int i = 0; i < 4; ++i) TopicObject[i]->set_active(false);
        for (int i = 4; i < 8; ++i) TopicObject[i]->set_active(true);
    }
    if (score == pointer[w]) initGame();
}

// Compares the letters shown in the slots with the word; key must be 1 to 8, which click ensures
// before calling.
bool Initialization_5_1::check() {
    const int w = key - 1;
    for (int i = 0; i < pointer[w]; ++i)
        if (TopicObject[w]->child(static_cast<std::size_t>(i)).child(0).require<Text>().text() != topic[w][i])
            return false;
    return true;
}

void Initialization_5_1::on_frame() {
    win_at(key, kAllFound, kWon, [this] { EndGame(); });
}

void Initialization_5_1::EndGame() {
    // The ninth deal made the cells tappable again, so they are locked here before the restart.
    for (SceneObject* cell : Field->children()) cell->require<Button>().interactable = false;
    start_restart();
}

void Initialization_5_1::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("click", [this] { click(); });
    m.operation("initGame", [this] { initGame(); });
    m.field("key", &key);
    m.field("temp", &temp);
    m.field("temp2", &temp2);
    m.field("score", &score);
}

}  // namespace quorin::click
