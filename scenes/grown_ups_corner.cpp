// SPDX-License-Identifier: Apache-2.0
#include "scenes/grown_ups_corner.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/line.h"
#include "scenes/account_scenes.h"
#include "scenes/gate_question.h"
#include "scenes/kit.h"
#include "scenes/scene_link.h"
#include "shell/grown_ups_gate.h"
#include "shell/process_star.h"

namespace quorin::scenes {

using shell::GrownUpsGate;

SceneObject& add_grown_ups_button(Kit& kit) {
    // A plain button of words, pressed and held, not tapped: nothing a child is drawn to.
    SceneObject& button = kit.image(kit.canvas(), "GrownUps", {0, 0}, {170, 170}, "Images/Panel", palette::capital);
    button.require<Image>().preserve_aspect = false;
    button.transform().set_anchors({1, 1}, {1, 1});
    // Measured from the top right corner: the centre lies 170 in and 125 down. That leaves room
    // for the ring, whose 240 box is wider than the button and ends 50 from the side and 5 from
    // the top.
    button.transform().set_anchored_position({-40 - 130, -40 - 85});
    SceneObject& label = kit.rect(button, "Label", {0, 25}, {150, 90});
    kit.text(label, "Grown-ups\nhold", 34, palette::white);
    // Added without handlers; add_grown_ups_corner binds them once the gate exists.
    button.add<EventTrigger>();
    SceneObject& ring = kit.rect(button, "Ring", {0, 0}, {240, 240});
    Line& line = ring.add<Line>();
    line.width = 12;
    line.sorting_order = 2;
    line.start_color = line.end_color = palette::small;
    return button;
}

// Needs the button from add_grown_ups_button, since it relies on that button's EventTrigger and
// its child named "Ring".
void add_grown_ups_corner(Kit& kit, SceneObject& button) {
    Scene& scene = kit.scene();
    auto& trigger = button.require<EventTrigger>();
    SceneObject& ring = button.child("Ring");

    // The panel.
    SceneObject& panel = kit.rect(kit.canvas(), "GrownUpsPanel", {0, 0}, {1500, 760});
    gate_veil(kit, panel);
    SceneObject& pcard = gate_card(kit, panel, "PanelCard", {0, 0}, {1500, 760});
    kit.text(kit.rect(pcard, "Heading", {0, 290}, {1100, 100}), "For grown-ups", 72, palette::capital);
    panel.set_active(false);

    GrownUpsGate& gate = add_gate(kit, button, {170, 170}, true);
    gate.Ring = ring;
    gate.Panel = panel;
    QUORIN_BIND(trigger.pointer_down, gate, PointerDown);
    QUORIN_BIND(trigger.pointer_up, gate, PointerUp);
    // A finger that slides off the button counts as lifted, so the hold can't go on outside it.
    QUORIN_BIND(trigger.pointer_exit, gate, PointerUp);

    // Screens behind the gate, then quit and the close button.
    struct Item {
        // Serves both as the object's name and as the scene that the link opens, so it can differ
        // from the caption: "register" is shown as "Profile".
        const char* name;
        const char* caption;
    };
    const Item items[] = {{"progress", "Progress"}, {"register", "Profile"}, {"information", "Information"}};
    // The three links fall at x -540, -180 and 180, and Quit takes the next place at 540; 320 wide
    // in steps of 360 leaves gaps of 40.
    float x = -540;
    for (const Item& it : items) {
        SceneObject& b = kit.text_button(panel, it.name, {x, 60}, {320, 170}, it.caption, 56, palette::white);
        auto& link = b.add<SceneLink>(it.name);
        QUORIN_BIND(b.require<Button>().on_click, link, Open);
        x += 360;
    }
    SceneObject& quit = kit.text_button(panel, "quit", {540, 60}, {320, 170}, "Quit", 56, palette::white);
    auto& q = quit.add<shell::ProcessStar>();
    QUORIN_BIND(quit.require<Button>().on_click, q, ProcessStart);

    // Must come before the loop, which looks up both objects by name.
    add_logout_button(kit);
    for (const char* name : {"Logout", "LogoutMessage"}) {
        SceneObject& o = scene.require(name);
        // Moving them into the panel hides them with it, so logging out is reached only through
        // the gate. The anchors are reset to the centre before the positions below are set,
        // because those are offsets from the panel's middle.
        o.set_parent(&panel, false);
        o.transform().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    scene.require("Logout").transform().set_anchored_position({-200, -200});
    scene.require("LogoutMessage").transform().set_anchored_position({0, -320});

    SceneObject& close = kit.image(panel, "GrownUpsClose", {660, 290}, {140, 140}, "Images/X");
    close.add<Button>();
    // The cross, the Back button and the question's own cross all call the same Close, so it has
    // to cope with either panel being the open one.
    QUORIN_BIND(close.require<Button>().on_click, gate, Close);
    SceneObject& back = kit.text_button(panel, "GrownUpsBack", {200, -200}, {300, 130}, "Back", 56, palette::white);
    QUORIN_BIND(back.require<Button>().on_click, gate, Close);
}

}  // namespace quorin::scenes
