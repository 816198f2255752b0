// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/initialization_3_2.h"

#include "exercises/click/line_join.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

void Initialization_3_2::on_start() {
    proportion = click::screen_proportion(engine());
    initGame();
    // The sample pair F-f shows how a join looks; its start point and order come from the scene.
    SceneObject& F = find("F");
    pos = click::scaled_offset(F, find("f"), proportion);
    F.child(0).require<Line>().set_point(1, {pos.x - 0.2f, pos.y, 0});
}

void Initialization_3_2::initGame() {
    RandomNumber = unique_draw(4, 73, 76);
    RandomNumber2 = unique_draw(4, 105, 108);
    for (std::size_t k = 0; k < 4; ++k) letterButtons.at(k)->require<Text>().set_text(letter(RandomNumber[k]));
    for (std::size_t k = 0; k < 4; ++k) letterButtons.at(4 + k)->require<Text>().set_text(letter(RandomNumber2[k]));
}

void Initialization_3_2::UpperClick() {
    SceneObject& tapped = selected_object();
    LastUpper = tapped.require<Text>().text();
    LastUpperButton = tapped;
    play("click");
}

void Initialization_3_2::LowerClick() {
    SceneObject& tapped = selected_object();
    LastLower = tapped.require<Text>().text();
    LastLowerButton = tapped;
    if (LastUpperButton)
        judged(ascii_lower(LastUpper) == LastLower ? frame::Verdict::right : frame::Verdict::wrong, LastUpper, LastLower);
    // Nothing is scored or locked here, so joining the same pair again just redraws its line.
    if (LastUpperButton && ascii_lower(LastUpper) == LastLower) {
        Line& line = LastUpperButton->child(0).require<Line>();
        lineRenderer = line;
        pos = click::scaled_offset(*LastUpperButton, tapped, proportion);
        click::draw_join(line, {0.5f, 0, 0}, {pos.x - 0.2f, pos.y * 1.08f, 0});
    }
    play("click");
}

void Initialization_3_2::ImageClick() {
    SceneObject& tapped = selected_object();
    const std::string& name = tapped.name();
    // Drops the five characters of "Image": "ImageJ" leaves "J", which matches the small letter
    // "j" once that is raised. A name of five characters or fewer leaves no letter.
    LastImage = name.size() > 5 ? name.substr(5) : "";
    if (LastLowerButton)
        judged(ascii_upper(LastLower) == LastImage ? frame::Verdict::right : frame::Verdict::wrong, LastLower, LastImage);
    if (LastLowerButton && ascii_upper(LastLower) == LastImage) {
        Line& line = LastLowerButton->child(0).require<Line>();
        lineRenderer = line;
        pos = click::scaled_offset(*LastLowerButton, tapped, proportion);
        click::draw_join(line, {0.5f, 0, 0}, {pos.x - 0.5f, pos.y * 1.08f, 0});
    }
    play("click");
}

bool Initialization_3_2::Check() {
    // A single line with another sorting_order holds the win back, so repeating a finished join
    // cannot stand in for a missing one.
    for (const auto& b : letterButtons)
        if (b->child(0).require<Line>().sorting_order != 1) return false;
    return true;
}

void Initialization_3_2::on_frame() {
    proportion = click::screen_proportion(engine());
    // key already holds the first value given to win_at, so the lines alone decide when that call
    // is first made.
    if (Check()) win_at(key, 1, 0, [this] { EndGame(); });
}

void Initialization_3_2::EndGame() {
    for (const auto& b : letterButtons) b->require<Button>().interactable = false;
    for (const char* name : kPictureNames) find(name).require<Button>().interactable = false;
    start_restart();
}

void Initialization_3_2::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("UpperClick", [this] { UpperClick(); });
    m.operation("LowerClick", [this] { LowerClick(); });
    m.operation("ImageClick", [this] { ImageClick(); });
    m.field("key", &key);
    m.field("LastUpper", &LastUpper);
    m.field("LastLower", &LastLower);
    m.field("LastImage", &LastImage);
}

}  // namespace quorin::click
