// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "frame/exercise_frame.h"
#include "platform/ui/text.h"

namespace quorin::keyboard {

// Alphabetical-sequence fill-in: a row of capitals and a row of small letters in alphabetical
// order, two given letters per row, the rest typed. Judged every frame on the shown text.
class AlphabetSequenceFill : public quorin::frame::ExerciseFrame {
public:
    std::vector<int> RandomNumber = std::vector<int>(2);
    std::vector<int> RandomNumber2 = std::vector<int>(2);
    int key = 1;
    bool Final = false;
    quorin::Font Engfont;
    quorin::Ref<quorin::SceneObject> Win;

    // True when every blank that is not a given letter shows exactly its letter.
    bool CheckAnswer();
    void ShowKeyboard() { request_keyboard(); }

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void describe(quorin::Members& m) override;

    int blanks_per_row() const { return edition_.blanks; }
    // Code of the letter before the run: blank n of the top row shows code + n.
    virtual int run_start() const { return edition_.start; }

protected:
    struct Edition {
        int blanks;              // per row, numbered from 1
        int start;               // code before the run, when fixed
        bool set_up_at_creation;
    };
    AlphabetSequenceFill(std::string_view controller, Edition edition);

    void InitBlank(const std::string& TOB, int number);
    void EndGame();
    // After the draws of the given blanks and before they are written.
    virtual void choose_run() {}
    virtual void lock_blanks() = 0;
    quorin::SceneObject& banner() override { return *Win; }

private:
    void set_up();
    Edition edition_;
};

// A to H.
class Initialization2 : public AlphabetSequenceFill {
public:
    QUORIN_COMPONENT(Initialization2)
    Initialization2() : AlphabetSequenceFill("Initialization2", {8, 64, true}) {}
    std::vector<quorin::Ref<quorin::SceneObject>> ForEnd = std::vector<quorin::Ref<quorin::SceneObject>>(16);

protected:
    void lock_blanks() override;
};

// Eight consecutive letters from a random start.
class Initialization2_AtoZ : public AlphabetSequenceFill {
public:
    QUORIN_COMPONENT(Initialization2_AtoZ)
    Initialization2_AtoZ() : AlphabetSequenceFill("Initialization2_AtoZ", {8, 64, true}) {}
    std::vector<quorin::Ref<quorin::SceneObject>> ForEnd = std::vector<quorin::Ref<quorin::SceneObject>>(16);
    int StartLetter = 64;

    int run_start() const override { return StartLetter; }
    void describe(quorin::Members& m) override;

protected:
    void choose_run() override;
    void lock_blanks() override;
};

// V to Z, five blanks a row, set up when the scene starts.
class InItialization_6_2 : public AlphabetSequenceFill {
public:
    QUORIN_COMPONENT(InItialization_6_2)
    InItialization_6_2() : AlphabetSequenceFill("InItialization_6_2", {5, 85, false}) {}

protected:
    void lock_blanks() override;
};

}  // namespace quorin::keyboard
