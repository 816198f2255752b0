#pragma once
#include <string>
#include <string_view>

#include "frame/frame_params.h"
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
    // The win banner, inactive, ready for the controller's fade variant.
    SceneObject& banner(frame::Fade fade, std::string name = "Win");
    // The instruction label "Instruction" of the given kind, switching language while held.
    SceneObject& instruction(std::string_view kind);
    // The menu button "Menu" in the top left corner; bind its click to the controller.
    SceneObject& menu_button();

private:
    Scene& scene_;
    SceneObject& canvas_;
};

}  // namespace quorin::scenes
