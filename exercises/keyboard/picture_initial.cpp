// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/picture_initial.h"

#include "exercises/keyboard/blank.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace quorin::keyboard {

using namespace quorin;
using frame::letter;

namespace {
// Deals four different pictures and waits until the capital and the small first letter of each are
// typed. One drawn value per picture drives both sides: sprite_position() turns it into the
// picture to show and capital_of() into the letters to expect, so the two mappings have to agree.
// The sprites are loaded before the deal, which indexes them. A full match latches the win,
// switches the blanks off and starts the reload.
constexpr const char* kLessonPictures = "Images/S_Book1_元件";
}

PictureInitialFill::PictureInitialFill(std::string_view controller, Edition edition)
    : ExerciseFrame(controller), edition_(edition) {}

void PictureInitialFill::on_start() {
    sprites = engine().resources().load_sprites(edition_.pictures);
    initGame();
}

void PictureInitialFill::initGame() {
    RandomNumber = unique_draw(static_cast<int>(RandomNumber.size()), 0, edition_.last_value);
    for (int k = 1; k <= 4; ++k) {
        Image& image = find("Image" + std::to_string(k)).require<Image>();
        const int position = sprite_position(RandomNumber.at(static_cast<std::size_t>(k - 1)));
        // A set with fewer pictures than the drawn value needs stops the deal here instead of
        // indexing past the end of sprites.
        if (position < 0 || position >= static_cast<int>(sprites.size()))
            throw EngineError(std::string("picture set ") + edition_.pictures + " has no picture at position " +
                              std::to_string(position));
        image.sprite = sprites[static_cast<std::size_t>(position)];
        image.set_native_size();
    }
}

bool PictureInitialFill::check() {
    for (std::size_t i = 0; i < RandomNumber.size(); ++i) {
        // In a lesson edition the value 2 expects 66 + 2 = 68, D, in entry i and 100, d, in entry
        // i + 4.
        const int capital = capital_of(RandomNumber[i]);
        if (Texts_.at(i)->text() != letter(capital)) return false;
        if (Texts_.at(i + 4)->text() != letter(capital + 32)) return false;
    }
    return true;
}

void PictureInitialFill::on_frame() {
    if (check()) win_at(key, 1, 0, [this] { EndGame(); });
}

void PictureInitialFill::EndGame() {
    static const char* const blanks[] = {"BlankO1", "BlankO2", "BlankO3", "BlankO4",
                                         "BlankB1", "BlankB2", "BlankB3", "BlankB4"};
    for (const char* b : blanks) keyboard::disable_input(find(b));
    for (const char* b : blanks) keyboard::disable_trigger(find(b));
    start_restart();
}

void PictureInitialFill::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("key", &key);
}

// Values run from 0 to letters - 1: with 11 letters the value 10 means 76, L, and picture position
// 11.
LessonPictureInitialFill::LessonPictureInitialFill(std::string_view controller, int letters)
    : PictureInitialFill(controller, {kLessonPictures, letters - 1, 66}), letters_(letters) {}

void LessonPictureInitialFill::on_start() {
    // Filled before the base on_start(), whose deal already reads it through sprite_position().
    // Clearing first keeps one entry per value if this runs again.
    ImageNumber.clear();
    for (int i = 1; i <= letters_; ++i) ImageNumber.push_back(i);
    PictureInitialFill::on_start();
}

}  // namespace quorin::keyboard
