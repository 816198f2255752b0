// SPDX-License-Identifier: Apache-2.0
#include "scenes/kit.h"

#include <algorithm>
#include <memory>

#include "frame/answer_sign.h"
#include "frame/instruction_label.h"
#include "frame/instruction_speaker.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/stays_on_screen.h"
#include "scenes/exercise_table.h"

namespace quorin::scenes {

namespace {
constexpr std::string_view kButton = "Images/Button";
// The top band: the menu button, the speaker and the label, 40 units below the top edge.
constexpr float kEdge = 40, kBand = 120, kGap = 20;
// The centre of the band, measured down from the canvas's top edge: -40 - 60 = -100. It holds for
// objects anchored to that edge.
constexpr float kBandY = -kEdge - kBand / 2;
// 40 + 120 + 20 = 180 from the left edge, which puts the label's left side at 320.
constexpr float kSpeakerLeft = kEdge + kBand + kGap;         // right of the menu button
constexpr float kLabelLeft = kSpeakerLeft + kBand + kGap;
// The frames of controls (buttons, input boxes, panels) are drawn in nine parts, so that their
// rounded ends keep their shape at any size: the corners nearly as large as the ends.
constexpr std::string_view kFramed[] = {kButton, "Images/ButtonPressed", "Images/ButtonDisabled", "Images/Blank",
                                        "Images/Panel"};
// Corners nearly as large as the picture's short side allows.
int frame_border(const Sprite& s) { return std::max(1, std::min(s.width, s.height) / 2 - 2); }
}  // namespace

// The border goes on a copy, so other users of the same sprite keep theirs. A null sprite comes
// back as null. A picture of 100 by 60 gets a border of 60 / 2 - 2 = 28, and very small ones get
// at least 1.
SpriteRef Kit::framed(const SpriteRef& sprite) {
    if (!sprite) return sprite;
    auto f = std::make_shared<Sprite>(*sprite);
    f->slice_border = frame_border(*sprite);
    return f;
}

Kit::Kit(Scene& scene, std::string_view background)
    : scene_(scene), canvas_(scene.create_canvas("Canvas")),
      reloaded_(frame::take_reload(scene.engine(), scene.build_index())) {
    // The frame below reads the rows of this layer's table (controllers, labels).
    frame::install_exercises(exercise_table());
    // Every name in kFramed must belong to a picture that loads, since its size is read here to
    // work out the border.
    for (std::string_view framed : kFramed) {
        resources().set_slice_border(framed, frame_border(*resources().sprite(framed)));
    }
    // The first child of the canvas, ahead of everything the later calls add, and stretched over
    // all of it. It takes no pointer events.
    SceneObject& bg = canvas_.add_child("Background");
    bg.transform().set_anchors({0, 0}, {1, 1});
    bg.transform().set_size_delta({0, 0});
    auto& img = bg.add<Image>();
    img.sprite = resources().sprite(background);
    img.raycast_target = false;
}

SceneObject& Kit::rect(SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
    SceneObject& o = parent.add_child(std::move(name));
    o.transform().place(pos, size);
    return o;
}

SceneObject& Kit::image(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string_view sprite,
                        Color tint) {
    SceneObject& o = rect(parent, std::move(name), pos, size);
    auto& img = o.add<Image>();
    img.sprite = resources().sprite(sprite);
    img.set_color(tint);
    // The default for pictures; callers that want the picture stretched to the given size turn it
    // off afterwards.
    img.preserve_aspect = true;
    return o;
}

// Best fit picks a size between 10 and max_size, so a long text shrinks to its box. The text goes
// on obj itself, and the reference lets the caller adjust it further.
Text& Kit::text(SceneObject& obj, std::string value, int max_size, Color color) {
    auto& t = obj.add<Text>();
    t.set_text(std::move(value));
    t.best_fit = true;
    t.min_size = 10;
    t.max_size = max_size;
    t.font_size = max_size;
    t.color = color;
    return t;
}

SceneObject& Kit::text_button(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string label,
                              int font_size, Color color, std::string_view sprite) {
    SceneObject& o = image(parent, std::move(name), pos, size, sprite);
    o.get<Image>()->preserve_aspect = false;
    // Comes after image(), because button() looks at the sprite to choose the looks.
    button(o);
    // The text stays on the button (handlers read it) and clear of the picture's edges.
    text(o, std::move(label), font_size, color).inset = 0.1f;
    return o;
}

// An object that already shows the standard button picture also gets its pressed and disabled
// looks. One with another picture, such as the speaker, or with no Image keeps the defaults.
Button& Kit::button(SceneObject& obj) {
    auto& b = obj.add<Button>();
    if (const Image* img = obj.get<Image>(); img && img->sprite == resources().sprite(kButton))
        b.looks = {img->sprite, resources().sprite("Images/ButtonPressed"), resources().sprite("Images/ButtonDisabled")};
    return b;
}

// The name serves both the object and its clip. The object is created in the scene itself, not
// under the canvas.
SceneObject& Kit::sound(std::string name, std::string_view clip_path) {
    SceneObject& o = scene_.create(name);
    o.add<AudioSource>().clip = load_clip(resources(), std::string(clip_path), name);
    return o;
}

void Kit::letter_sounds() {
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string n(1, c);
        sound(n, "Sounds/" + n);
    }
}

void Kit::frame_sounds() {
    sound("click", "Sounds/click");
    sound("very good", "Sounds/very good");
    sound(frame::kWrongSound, frame::kWrongClip);  // a wrong answer's gentle sound
}

// The row is looked up by the scene's name in the table that the constructor installed.
const frame::Exercise& Kit::exercise_row() const { return frame::exercise(scene_.name()); }

// Stops a scene from being built with a controller other than the one its row names; the
// comparison is on the exact type name.
void Kit::check_controller(std::string_view type) const {
    const frame::Exercise& row = exercise_row();
    if (type != row.name)
        throw EngineError("scene " + std::string(row.name) + " is built with controller " + std::string(type) +
                          " but its row names " + std::string(row.name));
}

// Builds the win banner in its starting state, inactive. For fade_and_scale it is transparent at
// full size; for any other fade it is opaque but has no width. Its object name comes from the row.
SceneObject& Kit::banner() {
    const frame::FrameParams& win = exercise_row().win;
    SceneObject& b = image(canvas_, std::string(win.banner_field), {0, 0}, {1000, 360}, "Images/Win");
    b.get<Image>()->raycast_target = false;
    if (win.fade == frame::Fade::fade_and_scale) {
        b.get<Image>()->set_color({1, 1, 1, 0});
    } else {
        b.transform().set_local_scale({0, 1, 1});
    }
    b.set_active(false);
    return b;
}

SceneObject& Kit::instruction() {
    SceneObject& o = canvas_.add_child("Instruction");
    o.transform().set_anchors({0, 1}, {1, 1});
    // The label stretches with the canvas, from 320 to 40 short of the right edge. On a canvas
    // 1000 wide it is 1000 - 360 = 640 wide and its centre is moved (320 - 40) / 2 = 140 to the
    // right, so it covers 320 to 960.
    o.transform().set_anchored_position({(kLabelLeft - kEdge) / 2, kBandY});
    o.transform().set_size_delta({-(kLabelLeft + kEdge), kBand});
    Text& t = text(o, "", 44);
    t.alignment = TextAlignment::middle_left;
    auto& label = o.add<frame::InstructionLabel>(exercise_row().label.name);
    auto& trigger = o.add<EventTrigger>();
    QUORIN_BIND(trigger.pointer_enter, label, MouseEnter);
    QUORIN_BIND(trigger.pointer_exit, label, MouseExit);

    SceneObject& speaker = image(canvas_, "Speaker", {kSpeakerLeft + kBand / 2, kBandY}, {kBand, kBand},
                                 "Images/Speaker");
    // Now the position counts from the top left corner, so the speaker covers 180 to 300 at any
    // canvas width.
    speaker.transform().set_anchors({0, 1}, {0, 1});
    speaker.add<AudioSource>();
    speaker.add<StaysOnScreen>();  // said again while the keyboard moves the scene up
    // The label is made first because the speaker's voice is built with it. The second argument is
    // false when the constructor found that the scene was reloaded.
    auto& voice = speaker.add<frame::InstructionSpeaker>(label, !reloaded_);
    QUORIN_BIND(button(speaker).on_click, voice, Say);
    return o;
}

// Moves the speaker and the label to lie between left and right, both measured from the canvas's
// centre. Call it after instruction(), which creates the two objects looked up here. With left =
// -400 and right = 300 the speaker is centred on -340 and the label runs from -260 to 300.
void Kit::place_instruction(float left, float right) {
    SceneObject& speaker = scene_.require("Speaker");
    speaker.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    speaker.transform().set_anchored_position({left + kBand / 2, kBandY});
    const float label_left = left + kBand + kGap;
    SceneObject& label = scene_.require("Instruction");
    // Anchoring to one point replaces the stretched anchors, so the size delta below is the
    // label's full width and no longer a difference from the canvas's.
    label.transform().set_anchors({0.5f, 1}, {0.5f, 1});
    label.transform().set_anchored_position({(label_left + right) / 2, kBandY});
    label.transform().set_size_delta({right - label_left, kBand});
}

SceneObject& Kit::menu_button() {
    // Centred 100 from the left edge once anchored to the top left corner, so it ends at 160, a
    // gap of 20 before the speaker's usual place.
    SceneObject& o = image(canvas_, "Menu", {kEdge + kBand / 2, kBandY}, {kBand, kBand}, "Images/Menu");
    o.transform().set_anchors({0, 1}, {0, 1});
    o.add<Button>();
    o.add<StaysOnScreen>();  // reachable while the keyboard moves the scene up, on its strip
    return o;
}

}  // namespace quorin::scenes
