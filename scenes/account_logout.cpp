// SPDX-License-Identifier: Apache-2.0
// The menu's logout button: `json_logOut` sends the login of this scene's start; any answer
// leads to the login screen, no connection leaves the login as it was, with a message.
#include "account/json_log_out.h"
#include "scenes/account_scenes.h"
#include "scenes/account_screen.h"

namespace quorin::scenes {

using namespace account_ui;

void add_logout_button(Kit& kit) {
    StateMachine& machine = kit.scene().create("LogoutScreen").add<StateMachine>();
    SceneObject& logout = button(kit, "Logout", {0, 0}, {300, 130}, "登出 Log out");
    logout.transform().set_anchors({1, 1}, {1, 1});
    logout.transform().set_anchored_position({-40 - 150, -40 - 65});
    SceneObject& message = kit.rect(kit.canvas(), "LogoutMessage", {0, 0}, {900, 70});
    message.transform().set_anchors({1, 0}, {1, 0});
    message.transform().set_anchored_position({-40 - 450, 40 + 35});
    kit.text(message, "", 36, palette::red).font = kFont;
    logout.add<quorin::account::json_logOut>().fsm = machine;
    send_on_click(logout, machine, "Submit");

    machine.add_state("Idle").on("Submit", "Send");
    machine.add_state("Send")
        .enter(fsm::call(logout, "json_logOut.Entertoken"))
        .on("Quit", "Done").on("Network", "Offline");
    machine.add_state("Done").enter(fsm::load_scene("login"));
    machine.add_state("Offline")
        .enter(say(message, "無法連線，暫時不能登出 Cannot log out now"))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
}

}  // namespace quorin::scenes
