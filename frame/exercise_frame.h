// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_params.h"
#include "frame/judgement.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace quorin {
class Random;
}

namespace quorin::frame {

// The unique random draw: n distinct integers from lo to hi inclusive, in the order drawn.
// Each duplicate is drawn again and the scan restarts. Throws when the range is too small.
std::vector<int> unique_random_draw(Random& random, int n, int lo, int hi);

// Loads the menu (build index 0).
void go_menu(Engine& engine);
// Asks the platform to open the touch-keyboard program (a no-op where it does not exist) and
// shows the app's own on-screen keyboard.
void request_touch_keyboard(Engine& engine);
// The path the keyboard request opens, with each separator written as two backslashes.
extern const char* const kTouchKeyboardUrl;

// Base of every exercise controller: the shared win sequence (banner, fade, cheer, reload),
// the return to the menu and the keyboard request, run with the controller's own parameters.
class ExerciseFrame : public Component {
public:
    explicit ExerciseFrame(std::string_view controller);
    const FrameParams& params() const { return params_; }

    // Public operations every controller may offer (the scene binds them).
    void GoMenu();
    void request_keyboard();

    void describe(Members& m) override;

protected:
    // The win banner (`Win` or `Bingo`).
    virtual SceneObject& banner() = 0;

    // The three routines of the win sequence.
    Routine FadeTo(float aValue, float aTime);
    Routine PlayBingoSound(Ref<SceneObject> Win);
    Routine Restart();

    // Steps 1 to 3 of the win sequence: banner on, FadeTo(1, 1), the cheer.
    void show_win();
    void start_restart();
    // The win latch, checked each frame: once the deal is `solved`, `latch` runs first (so a
    // failure further on cannot start the win twice), then the win shows and the game ends
    // (`end_game`, or the restart). Returns whether it won this frame.
    bool win_when(bool solved, const std::function<void()>& latch, const std::function<void()>& end_game = {});
    // The same where the deal is solved when `field` reaches `target`; it is then set to `latched`.
    bool win_at(int& field, int target, int latched, const std::function<void()>& end_game = {});

    // Plays the audio source of the named object.
    void play(std::string_view name);
    // Writes or reads the text component of the named object.
    void set_text_of(std::string_view name, std::string text);
    const std::string& text_of(std::string_view name);
    std::vector<int> unique_draw(int n, int lo, int hi);
    // Raises the judgement event where the controller's rules judge an answer.
    void judged(Verdict verdict, std::string asked = {}, std::string given = {});

private:
    const FrameParams& params_;
};

// A single-character text from a character code.
std::string letter(int code);

}  // namespace quorin::frame
