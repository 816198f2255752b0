// SPDX-License-Identifier: Apache-2.0
#include "scenes/keyboard_kit.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/focus_frame.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace quorin::scenes {

namespace {
// Anchored to the parent's corners, the child follows the parent's size. The negative size delta
// takes the inset off each side: 10 in a blank of 140 by 140 leaves 120 by 120.
SceneObject& stretched_child(SceneObject& parent, std::string name, float inset) {
    SceneObject& o = parent.add_child(std::move(name));
    o.transform().set_anchors({0, 0}, {1, 1});
    o.transform().set_size_delta({-2 * inset, -2 * inset});
    return o;
}
}  // namespace

SceneObject& blank(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, int max_size) {
    SceneObject& b = kit.image(parent, std::move(name), pos, size, "Images/Blank");
    // Kit::image keeps the picture's proportions; a blank has to fill whatever size it is given,
    // such as 400 by 140.
    b.get<Image>()->preserve_aspect = false;
    auto& field = b.add<InputField>();
    b.add<EventTrigger>();
    SceneObject& placeholder = stretched_child(b, "Placeholder", 10);
    field.placeholder = kit.text(placeholder, "", max_size, keyboard_look::given);
    // Added after the placeholder to keep the child order. Whatever a scene adds to the blank
    // later starts at child 2.
    SceneObject& text = stretched_child(b, "Text", 10);
    field.text_component = kit.text(text, "", max_size, keyboard_look::typed);
    b.add<FocusFrame>();  // framed while it has the focus
    return b;
}

SceneObject& letter_card(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Color color,
                         int max_size) {
    SceneObject& o = kit.image(parent, std::move(name), pos, size, "Images/Panel");
    o.get<Image>()->preserve_aspect = false;
    // The card is for show, so it lets pointer events pass. Its text starts empty.
    o.get<Image>()->raycast_target = false;
    kit.text(o, "", max_size, color);
    return o;
}

}  // namespace quorin::scenes
