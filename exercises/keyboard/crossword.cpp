// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/crossword.h"

#include "exercises/keyboard/blank.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace quorin::keyboard {

using namespace quorin;

namespace {
// Runs a crossword whose blanks carry their expected letter as their name, and animates the word
// pictures. on_start loads the sprites and sizes the board; after that, EndEdit raises the score
// and on_frame looks for the win. The pointer handlers swap sprites by position through the table
// below and scale the pressed picture.
struct PictureSprites {
    const char* name;
    int hover;
    int normal;
};
constexpr PictureSprites kPictureSprites[] = {
    {"Monkey", 2, 1},  {"Rabbit", 8, 3},    {"Girl", 9, 4},  {"Dog", 6, 5},  {"Tiger", 12, 7},
    {"Snake", 11, 10}, {"Flower", 18, 13}, {"Elephant", 19, 14}, {"Lion", 30, 17},
};
}  // namespace

// For an unknown name, hover and normal keep the values the caller gave them.
bool Initialization_6_4::picture_sprites(const std::string& name, int& hover, int& normal) {
    for (const auto& p : kPictureSprites) {
        if (name == p.name) {
            hover = p.hover;
            normal = p.normal;
            return true;
        }
    }
    return false;
}

void Initialization_6_4::on_start() {
    score = 0;
    PZprop = 1.1995693f;
    sprites = engine().resources().load_sprites(kPictures);
    // Board layout: as large as the room beside the panel allows, at the board's proportions.
    const Vec2 room = find("Blank").transform().size();
    const float L = find("LeftBG").transform().size().x;
    const float w = room.x - L - 50;
    Transform& puzzle = find("Puzzle").transform();
    // With w = 650 the board would be about 542 high: a room 900 high takes it at full width. A
    // room 400 high fails the test, so the height becomes 350 and the width about 420, which is
    // below w.
    if (room.y > w / PZprop) {
        puzzle.set_size_delta({w, w / PZprop});
    } else {
        const float h = room.y - 50;
        puzzle.set_size_delta({h * PZprop, h});
    }
    // With a centred pivot, this leaves the right edge 20 units left of the anchor.
    puzzle.set_anchored_position({-puzzle.size().x / 2 - 20, 0});
}

void Initialization_6_4::on_frame() {
    win_at(score, kRightToWin, kRightToWin + 1);
}

void Initialization_6_4::EndEdit(SceneObject& blank) {
    const bool right = blank.name() == keyboard::blank_text(blank).text();
    // A blank left empty (the child moved on to another) is no answer.
    if (!keyboard::blank_text(blank).text().empty())
        judged(right ? frame::Verdict::right : frame::Verdict::wrong, blank.name(), keyboard::blank_text(blank).text());
    // A wrong blank stays open for another try and costs no score.
    if (!right) return;
    ++score;
    // Locking right after counting keeps the same blank from being edited and counted again.
    keyboard::lock_blank(blank);
}

void Initialization_6_4::set_sprite(SceneObject& image, int position) {
    // The table's highest position is 30, so the set needs at least 31 pictures.
    if (position >= static_cast<int>(sprites.size()))
        throw EngineError(std::string("picture set ") + kPictures + " has no picture at position " +
                          std::to_string(position));
    image.require<Image>().sprite = sprites[static_cast<std::size_t>(position)];
}

void Initialization_6_4::isEnter(SceneObject& image) {
    int hover = 0, normal = 0;
    if (picture_sprites(image.name(), hover, normal)) set_sprite(image, hover);
}

void Initialization_6_4::isExit(SceneObject& image) {
    int hover = 0, normal = 0;
    if (!picture_sprites(image.name(), hover, normal)) return;
    set_sprite(image, normal);
    // A picture left while pressed shrinks back here without waiting for isUp.
    image.transform().set_local_scale({1, 1, 1});
}

void Initialization_6_4::isDown(SceneObject& image) {
    image.transform().set_local_scale({1.2f, 1.2f, 1});
    audioSource = image.require<AudioSource>();
    audioSource->play();
}

void Initialization_6_4::isUp(SceneObject& image) { image.transform().set_local_scale({1, 1, 1}); }

void Initialization_6_4::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("score", &score);
}

}  // namespace quorin::keyboard
