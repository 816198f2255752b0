// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/initialization_1_2_atoz.h"

#include "exercises/click/line_join.h"
#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;
using frame::letter;

// Deals four letters as capitals, pictures and small letters, and draws a line for each right
// join. Each picture is renamed to its capital, and both kinds of join compare that name. A tap on
// a capital sets LastUpper for the picture tap to check; a tap on a picture sets LastImg for the
// small-letter tap to check. Four joins of each kind make the 8 that on_frame gives to win_at.
void Initialization_1_2_AtoZ::on_start() {
    // Known before the first frame, so a tap in that frame's input step already joins right.
    proportion = click::screen_proportion(engine());
    initGame();
}

void Initialization_1_2_AtoZ::initGame() {
    score = 0;
    LastUpper = "";
    LastLower = "";
    sprites = engine().resources().load_sprites(kPictures);
    RandomNumber = unique_draw(4, 65, 90);
    RandomOrder = unique_draw(4, 1, 4);
    RandomImgOrder = unique_draw(4, 1, 4);
    for (int l = 0; l < 4; ++l) {
        // With RandomNumber[0] = 77, RandomOrder[0] = 3 and RandomImgOrder[0] = 2, Upper1 shows
        // "M", Lower3 shows "m" and Image2 gets sprites[12].
        const std::string cap = letter(RandomNumber[l]);
        set_text_of("Upper" + std::to_string(l + 1), cap);
        set_text_of("Lower" + std::to_string(RandomOrder[l]), letter(RandomNumber[l] + 32));
        SceneObject& picture = find("Image" + std::to_string(RandomImgOrder[l]));
        const auto entry = static_cast<std::size_t>(RandomNumber[l] - 65);
        if (entry < sprites.size()) {
            Image& image = picture.require<Image>();
            image.sprite = sprites[entry];
            image.set_native_size();
        } else {
            // The letter can still be joined; the picture stays a placeholder.
            engine().log().write("Initialization_1_2_AtoZ: " + std::string(kPictures) + " has no picture for " + cap);
        }
        // The picture gives up its "Image" name here, so initGame could not find it by that name a
        // second time in the same scene.
        picture.set_name(cap);
    }
}

void Initialization_1_2_AtoZ::OnUpperClick() {
    play("click");
    SceneObject& tapped = selected_object();
    LastUpperObject = tapped;
    LastUpper = tapped.require<Text>().text();
}

void Initialization_1_2_AtoZ::OnImgClick() {
    play("click");
    // Kept even when the tap is wrong: the small-letter step starts from the picture tapped last,
    // joined or not.
    LastImg = selected_object();
    // A picture answers only a capital chosen and not yet joined.
    if (!LastUpper.empty())
        judged(LastUpper == LastImg->name() ? frame::Verdict::right : frame::Verdict::wrong, LastUpper, LastImg->name());
    if (LastUpper != LastImg->name()) return;
    Line& line = LastUpperObject->child("Line").require<Line>();
    lineRenderer = line;
    pos = click::scaled_offset(*LastUpperObject, *LastImg, proportion * 108);
    // The line starts 75 to the right of the capital and stops 100 short of the picture: with
    // pos.x = 300 it runs from x = 75 to 200.
    click::draw_join(line, {75, 0, 0}, {pos.x - 100, pos.y, 0});
    LastUpperObject->require<Button>().interactable = false;
    ++score;
    LastUpper = "";
}

void Initialization_1_2_AtoZ::OnLowerClick() {
    play("click");
    SceneObject& tapped = selected_object();
    LastLower = tapped.require<Text>().text();
    if (!LastImg) return;
    const bool right = ascii_upper(LastLower) == LastImg->name();
    judged(right ? frame::Verdict::right : frame::Verdict::wrong, LastImg->name(), LastLower);
    if (!right) return;
    Line& line = LastImg->child("Line").require<Line>();
    lineRenderer = line;
    pos = click::scaled_offset(*LastImg, tapped, proportion * 108);
    click::draw_join(line, {100, 0, 0}, {pos.x - 75, pos.y, 0});
    // The small letter locks, so this join scores once; the picture stays live until EndGame.
    tapped.require<Button>().interactable = false;
    ++score;
    LastLower = "";
}

void Initialization_1_2_AtoZ::on_frame() {
    proportion = click::screen_proportion(engine());
    win_at(score, 8, 9, [this] { EndGame(); });
}

void Initialization_1_2_AtoZ::EndGame() {
    // Only the pictures are still live: each capital and each small letter was locked when it was
    // joined.
    for (int l = 0; l < 4; ++l) find(letter(RandomNumber[l])).require<Button>().interactable = false;
    start_restart();
}

void Initialization_1_2_AtoZ::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.operation("OnUpperClick", [this] { OnUpperClick(); });
    m.operation("OnImgClick", [this] { OnImgClick(); });
    m.operation("OnLowerClick", [this] { OnLowerClick(); });
    m.field("score", &score);
    m.field("proportion", &proportion);
    m.field("LastUpper", &LastUpper);
    m.field("LastLower", &LastLower);
}

}  // namespace quorin::click
