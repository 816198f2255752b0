// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/line_matching.h"

#include "exercises/click/line_join.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

// Deals five capitals and five small letters, then turns pairs of taps into joins. UpperClick
// leaves the tapped capital in LastUpper and LastUpperObject, and click judges the next small
// letter against it. A right pair is drawn, locked and counted in score, which on_frame passes to
// the win check.
void LineMatching::on_start() {
    proportion = quorin::click::screen_proportion(engine());
    initGame();
}

void LineMatching::initGame() {
    RandomNumber = unique_draw(5, edition_.capital_lo, edition_.capital_hi);
    RandomNumber2 = unique_draw(5, edition_.small_lo, edition_.small_hi);
    const std::size_t half = texts.size() / 2;
    for (std::size_t k = 0; k < half; ++k) texts.at(k)->set_text(letter(RandomNumber.at(k)));
    // By place, capital 72 with place 7 puts "h" (104) in texts[7]. Places 5 to 9 are exactly five
    // distinct values, so no small letter's text is left out.
    if (edition_.small_by_place) {
        for (std::size_t k = 0; k < half; ++k)
            texts.at(static_cast<std::size_t>(RandomNumber2.at(k)))->set_text(letter(RandomNumber.at(k) + 32));
    } else {
        for (std::size_t k = 5; k < texts.size(); ++k) texts.at(k)->set_text(letter(RandomNumber2.at(k - 5)));
    }
}

void LineMatching::UpperClick() {
    play("click");
    SceneObject& tapped = selected_object();
    LastUpper = tapped.require<Text>().text();
    LastUpperObject = tapped;
}

void LineMatching::click() {
    play("click");
    if (!LastUpperObject) return;
    // The capital stays pending after a wrong tap, so another small letter can be tried; lowering
    // it again changes nothing.
    LastUpper = ascii_lower(LastUpper);
    SceneObject& tapped = selected_object();
    judged(LastUpper == tapped.require<Text>().text() ? frame::Verdict::right : frame::Verdict::wrong,
           LastUpperObject->require<Text>().text(), tapped.require<Text>().text());
    if (LastUpper != tapped.require<Text>().text()) return;
    Line& line = LastUpperObject->child(0).require<Line>();
    lineRenderer = line;
    const float s = proportion * 108;
    pos = quorin::click::scaled_offset(*LastUpperObject, tapped, s);
    // With proportion 1, a world offset of (2, -1) becomes (216, -108), and an end_lift of 60 puts
    // the end at y -48.
    quorin::click::draw_join(line, {0, -100, 0}, {pos.x, pos.y + edition_.end_lift, 0});
    // Locking both buttons keeps a joined pair from being scored twice.
    tapped.require<Button>().interactable = false;
    LastUpperObject->require<Button>().interactable = false;
    ++score;
}

void LineMatching::on_frame() {
    proportion = quorin::click::screen_proportion(engine());
    win_at(score, 5, 6);
}

void LineMatching::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("UpperClick", [this] { UpperClick(); });
    m.operation("click", [this] { click(); });
    m.field("score", &score);
    m.field("proportion", &proportion);
    m.field("LastUpper", &LastUpper);
}

}  // namespace quorin::click
