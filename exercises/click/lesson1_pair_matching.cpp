// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/lesson1_pair_matching.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace quorin::click {

using namespace quorin;

// Runs a matching game through three class-wide values. LetterInitialization deals small letters
// to Q1 to Q9, and ButtonClick leaves the tapped capital's object name in LastTouch. The
// LowercaseEvent of a tapped small letter compares that with its own text and, on a match, raises
// the score, sets PlaySound and destroys both objects. GameController's on_frame plays the sound
// and passes the score to win_at. A starting LowercaseEvent sets the score to 0 but leaves
// LastTouch and PlaySound as they were.
int GameController::score = 0;
std::string GameController::PlaySound;
std::string GameController::LastTouch;

void GameController::reset_class_state() {
    score = 0;
    PlaySound.clear();
    LastTouch.clear();
}

void GameController::on_start() { Bingo->set_active(false); }

void GameController::ButtonClick(Button& button) {
    LastTouch = button.object().name();
    object().require<AudioSource>().play();
}

void GameController::on_frame() {
    win_at(score, 4, 5);
    static const char* const sounds[][2] = {{"A", "SoundA"}, {"B", "SoundB"}, {"C", "SoundC"}, {"D", "SoundD"}};
    for (const auto& s : sounds) {
        if (PlaySound == s[0]) {
            play(s[1]);
            // Cleared so that one match starts its sound in one frame only.
            PlaySound = "";
            break;
        }
    }
}

void GameController::describe(Members& m) {
    ExerciseFrame::describe(m);
    m.field("score", &score);
    m.field("PlaySound", &PlaySound);
    m.field("LastTouch", &LastTouch);
}

void LetterInitialization::on_start() {
    Random& random = engine().random();
    RandomNumber = frame::unique_random_draw(random, 9, 1, 9);
    // 101 to 122 are "e" to "z", so none of the five extra letters can be a second a, b, c or d.
    RandLetter = frame::unique_random_draw(random, 5, 101, 122);
    static const char* const small[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        scene().require("Q" + std::to_string(RandomNumber[i])).require<Text>().set_text(small[i]);
    // Takes entries 4 to 8 of the same shuffle, so no button given a to d is written over.
    for (int k = 0; k < 5; ++k)
        scene().require("Q" + std::to_string(RandomNumber[4 + k])).require<Text>().set_text(frame::letter(RandLetter[k]));
}

void LetterInitialization::GoMenu() { frame::go_menu(engine()); }

void LetterInitialization::describe(Members& m) { m.operation("GoMenu", [this] { GoMenu(); }); }

void LowercaseEvent::isClick() {
    const std::string& T = object().require<Text>().text();
    static const char* const pairs[][3] = {
        {"ButtonA", "a", "A"}, {"ButtonB", "b", "B"}, {"ButtonC", "c", "C"}, {"ButtonD", "d", "D"}};
    for (const auto& p : pairs) {
        if (GameController::LastTouch == p[0] && T == p[1]) {
            frame::judged(engine(), frame::Verdict::right, p[2], T);
            GameController::score += 1;
            GameController::PlaySound = p[2];
            object().destroy();
            scene().require(p[0]).destroy();
            return;
        }
    }
    // A capital chosen, still on the screen, and the wrong small letter tapped.
    const SceneObject* capital = scene().find(GameController::LastTouch);
    // The name must have the form "ButtonA", where character 6 is the letter. After a match
    // LastTouch still names the destroyed capital, and the destroy_pending test keeps a further
    // tap from being judged against it.
    if (GameController::LastTouch.rfind("Button", 0) == 0 && GameController::LastTouch.size() == 7 && capital &&
        !capital->destroy_pending())
        frame::judged(engine(), frame::Verdict::wrong, GameController::LastTouch.substr(6), T);
}

void LowercaseEvent::describe(Members& m) { m.operation("isClick", [this] { isClick(); }); }

}  // namespace quorin::click
