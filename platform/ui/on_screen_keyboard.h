// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keyboard_slide.h"
#include "platform/ui/text.h"

namespace quorin {

class OnScreenKeyboard;

// QUORIN_ONSCREEN_KEYBOARD: automatic (the default: shown on the exercises' requests and when a
// blank is touched, hidden again once a hardware key is typed), on (a hardware key does not hide
// it) or off (never shown).
enum class KeyboardMode { automatic, on, off };
// False for a word that names no mode.
bool parse_keyboard_mode(std::string_view word, KeyboardMode& mode);

// The mode of this engine: the setting, read once (an unknown value is logged and taken as
// automatic). Tests set `mode` directly.
struct KeyboardSettings {
    bool read = false;
    KeyboardMode mode = KeyboardMode::automatic;
    Ref<OnScreenKeyboard> current;  // the keyboard of the current scene, once made
};
KeyboardMode keyboard_mode(Engine& engine);

// The app's own letter keyboard for touch screens, on a canvas of its own above the scene: the
// 26 letters A to Z in order, a capitals/small switch, delete and done, and for an entry box
// (KeyboardEntry) a row of digits above them, with a "/" for a date box. Its keys are ordinary
// scene objects ("Key_A".."Key_Z", "Key_Case", "Key_Delete", "Key_Done", "Key_0".."Key_9",
// "Key_Slash") with a button and
// a text, so taps and drawing reach them like any other. A key types through the focused field's
// text path, as a hardware key does, and says its letter (never into a password box). While it
// covers the focused field the rest of the scene is shifted up. It slides in (KeyboardSlide) and
// counts as shown from the tap that brings it. The objects marked StaysOnScreen
// (the way home, the instruction's speaker) move onto a strip along the keyboard's top while it
// shows, so they stay in reach and cover nothing of the scene; a press on them keeps the focus.
class OnScreenKeyboard : public Component {
public:
    QUORIN_COMPONENT(OnScreenKeyboard)

    // The keyboard of this scene, made hidden on first use.
    static OnScreenKeyboard& of(Scene& scene);
    // The current scene's keyboard when it has one.
    static OnScreenKeyboard* find(Engine& engine);

    bool shown() const { return shown_; }
    bool capitals() const { return capitals_; }
    bool digits() const { return digits_; }
    bool slash() const { return slash_; }
    float shift() const { return shift_; }  // world units the scene is moved up

    void show();
    void hide();
    // Key handlers.
    void press_letter(int index);  // 0 for A
    void press_digit(int digit);
    void press_slash();
    void switch_case();
    void erase();
    void done();

    void on_frame() override;

private:
    void build();
    void press_letter_of_selected();
    void press_digit_of_selected();
    void set_entry(const InputField* field);  // the keys the focused field needs
    void lay_out();
    bool layout_stale() const;  // the canvas or the keys the field needs changed since lay_out
    void relabel();
    void follow_focus();
    void move_scene(float shift);
    void slide();  // the keys and the scene where the slide has them now
    void place_kept(bool on_strip);
    InputField* focused_field() const;

    Ref<SceneObject> panel_;
    std::array<Ref<Text>, 26> letters_{};
    std::array<Ref<SceneObject>, 10> digit_keys_{};
    Ref<SceneObject> slash_key_;
    Ref<Text> case_text_;
    std::array<AudioClipRef, 26> clips_{};
    std::vector<Ref<SceneObject>> moved_;  // the roots moved up by shift_
    struct Kept {
        Ref<SceneObject> object;
        Ref<SceneObject> parent;  // where it was before it moved onto the strip
        int index = 0;
        Vec3 world;
    };
    std::vector<Kept> kept_;  // the StaysOnScreen objects on the strip
    float shift_ = 0;
    float target_shift_ = 0;  // where the slide takes the scene
    KeyboardSlide slide_;
    float panel_height_ = 0;  // keys and, when the scene has objects to keep, the strip above them
    float strip_ = 0;
    float laid_out_for_ = 0;  // canvas width of the last layout
    bool laid_out_digits_ = false, laid_out_slash_ = false;
    Ref<InputField> followed_;  // the focused field and canvas width the scene's shift is for
    float followed_width_ = 0;
    bool capitals_ = true;
    bool shown_ = false;
    bool digits_ = false;  // the digit row is shown (the focused field is an entry box)
    bool slash_ = false;   // and its "/" (a date box)
    bool had_field_ = false;  // a field was focused while shown: its end of edit hides
};

// When the keyboard shows and hides. All of them do nothing while the mode is off.
// An exercise's keyboard request.
void show_on_screen_keyboard(Engine& engine);
void hide_on_screen_keyboard(Engine& engine);
// A finger or the mouse went down on `target` (nullptr: nothing): the input field there takes
// the focus and the old one's edit ends; the keyboard shows for a blank (a field with an event
// trigger) or an entry box (KeyboardEntry, with digits) and hides otherwise. A press on the keyboard itself keeps the focus.
void press_focus(Engine& engine, SceneObject* target);
// A hardware key was typed.
void hardware_key(Engine& engine);

}  // namespace quorin
