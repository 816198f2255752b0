// SPDX-License-Identifier: Apache-2.0
#include "exercises/drag/drop_game.h"

#include <algorithm>
#include <utility>

#include "platform/ui/event_trigger.h"
#include "platform/ui/text.h"

namespace quorin::drag {

using namespace quorin;

namespace arrange {

// Works out the winning order of a dealt table and checks the slots against it on each frame. The
// answer is fixed once in on_start, after the dealer has filled the shared table in its on_create.
// A dealt row D, a, C, b becomes a, b, c, d.
AnswerTable expected_order(const DealTable& deal) {
    AnswerTable answer{};
    for (int r = 0; r < 3; ++r) {
        auto& row = answer[r];
        for (int c = 0; c < 4; ++c) {
            int code = deal[r][c];
            row[c] = static_cast<char>(code >= 'a' ? code : code + 32);
        }
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < c; ++k)
                if (row[c] < row[k]) std::swap(row[c], row[k]);
    }
    return answer;
}

void ArrangeChecker::on_start() { Answer = expected_order(deal_); }

namespace {
// The slot's first child shows the letter, as a capital or small.
bool holds(const Ref<SceneObject>& slot, char small) {
    // An empty slot or a child without Text counts as not right.
    if (!slot || slot->child_count() == 0) return false;
    const Text* text = slot->child(0).get<Text>();
    if (!text) return false;
    const std::string& t = text->text();
    // For small 'b' (98) both "b" and "B" (98 - 32 = 66) match; longer text does not.
    return t == std::string(1, static_cast<char>(small - 32)) || t == std::string(1, small);
}
}  // namespace

void ArrangeChecker::on_frame() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) check[4 * r + c] = holds(Blue[4 * r + c], Answer[r][c]);
    // Recomputed each frame, so final falls back to false when a right letter is taken away.
    final = AllAnswerCurrent();
    if (final) win_at(key, 0, 1, [this] { EndGame(); });
}

bool ArrangeChecker::AllAnswerCurrent() const {
    return std::all_of(check.begin(), check.end(), [](bool b) { return b; });
}

void ArrangeChecker::EndGame() {
    for (int n = 5; n <= 16; ++n) find("Blue" + std::to_string(n)).child(0).require<EventTrigger>().set_enabled(false);
    start_restart();
}

void ArrangeChecker::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("final", &final);
    m.field("key", &key);
}

}  // namespace arrange

}  // namespace quorin::drag
