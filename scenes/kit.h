// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <string_view>

#include "frame/exercise_table.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace quorin::scenes {

// Colours of the app: soft, high-contrast for small children.
namespace palette {
inline constexpr Color ink{0.15f, 0.15f, 0.25f, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color capital{0.90f, 0.35f, 0.30f, 1};
inline constexpr Color small{0.25f, 0.50f, 0.85f, 1};
inline constexpr Color panel{1, 1, 1, 0.85f};
inline constexpr Color red{0.9f, 0.1f, 0.1f, 1};
}  // namespace palette

// Builds the common parts of the scenes on the canvas of design coordinates: 1080 units high,
// origin at the centre, one world unit per 108 units. Touch targets are at least 120 units on
// their short side and stay 40 units clear of the screen edge.
class Kit {
public:
    explicit Kit(Scene& scene, std::string_view background = "Images/Background");

    Scene& scene() { return scene_; }
    SceneObject& canvas() { return canvas_; }
    Resources& resources() { return scene_.engine().resources(); }

    // The picture as a frame, drawn in nine parts so that its rounded corners keep their shape at
    // any size; nothing when there is no picture.
    static SpriteRef framed(const SpriteRef& sprite);

    // A plain rectangle object under `parent` at a centre position and size.
    SceneObject& rect(SceneObject& parent, std::string name, Vec2 pos, Vec2 size);
    SceneObject& image(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string_view sprite,
                       Color tint = palette::white);
    Text& text(SceneObject& obj, std::string text, int max_size, Color color = palette::ink);
    // A button showing a text on its own object (handlers read the tapped object's text).
    SceneObject& text_button(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string label,
                             int font_size = 120, Color color = palette::ink,
                             std::string_view sprite = "Images/Button");
    // Makes the object a button; on the button picture it gets the pressed and disabled pictures.
    Button& button(SceneObject& obj);
    // A root object carrying an audio source with the clip at the resource path.
    SceneObject& sound(std::string name, std::string_view clip_path);
    // "A" to "Z" with the spoken letters.
    void letter_sounds();
    // "click" and "very good".
    void frame_sounds();
    // The row of the exercise this scene shows, found by the scene's name.
    const frame::Exercise& exercise_row() const;
    // The start of an exercise's skeleton: its controller C on a new root object, then the
    // row's instruction label. Throws when C is not the row's controller.
    template <class C>
    C& exercise(std::string object = "Controller") {
        C& controller = scene_.create(std::move(object)).template add<C>();
        check_controller(controller.type_name());
        instruction();
        return controller;
    }
    // The end of the skeleton: the menu button bound to `home`'s GoMenu, then the row's banner,
    // kept in `banner` (the controller's Win or Bingo).
    template <class Home>
    SceneObject& finish(Home& home, Ref<SceneObject>& banner_field) {
        SceneObject& menu = menu_button();
        QUORIN_BIND(menu.require<Button>().on_click, home, GoMenu);
        banner_field = banner();
        return *banner_field;
    }
    // The row's win banner ("Win" or "Bingo"), inactive, ready for the row's fade.
    SceneObject& banner();
    // The instruction label "Instruction" of the row's kind, switching language while held,
    // and beside it the button "Speaker" that says it (said once on entering the scene). Both
    // sit in the top band, right of the menu button, across the screen.
    SceneObject& instruction();
    // Moves the label and its speaker into the top band between `left` and `right` (canvas
    // units from the centre), for scenes that need the rest of the band.
    void place_instruction(float left, float right);
    // The menu button "Menu" in the top left corner; bind its click to the controller.
    SceneObject& menu_button();

private:
    void check_controller(std::string_view type) const;
    Scene& scene_;
    SceneObject& canvas_;
    bool reloaded_;  // the scene is shown again after a win, not entered
};

}  // namespace quorin::scenes
