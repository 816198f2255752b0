// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/audio/audio_source.h"
#include "platform/core/resources.h"

namespace quorin::keyboard {

// The crossword of nine picture words. Each blank is named by the letter it expects and is
// judged when its editing ends; 25 right blanks solve it. The board is sized to the room left
// beside the picture panel, keeping its own proportions.
class Initialization_6_4 : public quorin::frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Initialization_6_4)
    Initialization_6_4() : ExerciseFrame("Initialization_6_4") {}

    quorin::Ref<quorin::SceneObject> Win;
    std::vector<quorin::SpriteRef> sprites;
    quorin::Ref<quorin::AudioSource> audioSource;
    int score = 0;

    static constexpr const char* kPictures = "Images/S_Book1_Lesson6_ex4元件1";
    static constexpr int kRightToWin = 25;

    void EndEdit(quorin::SceneObject& blank);
    void isEnter(quorin::SceneObject& image);
    void isExit(quorin::SceneObject& image);
    void isDown(quorin::SceneObject& image);
    void isUp(quorin::SceneObject& image);
    void ShowKeyboard() { request_keyboard(); }

    void on_start() override;
    void on_frame() override;
    void describe(quorin::Members& m) override;

    // The picture set positions of a word picture: hover and normal sprite; false for any
    // other name.
    static bool picture_sprites(const std::string& name, int& hover, int& normal);

protected:
    quorin::SceneObject& banner() override { return *Win; }

private:
    void set_sprite(quorin::SceneObject& image, int position);
    float PZprop = 1.1995693f;
};

}  // namespace quorin::keyboard
