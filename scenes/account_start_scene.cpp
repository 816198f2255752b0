// SPDX-License-Identifier: Apache-2.0
// The start screen. Its components decide, its machine leads on:
//   DateTimep "logout" (offline more than 180 days) -> forget the login, to the login screen
//   StartTime "Correct" (trusted login)             -> menu
//   StartTime "Token"  -> json_token: "Correct" -> menu, "Quit" -> login screen
#include "account/date_timep.h"
#include "account/json_token.h"
#include "account/remembered_login.h"
#include "account/start_time.h"
#include "scenes/account_scenes.h"
#include "scenes/account_screen.h"

namespace quorin::scenes {

using namespace account_ui;
namespace acc = quorin::account;

void build_start(Scene& scene) {
    Kit kit(scene);
    StateMachine& machine = screen_machine(scene);
    label(kit, "Title", {0, 200}, {1400, 200}, "Quorin ABC", 120);
    SceneObject& message = message_line(kit, {0, -150});

    SceneObject& checks = scene.create("Checks");
    SceneObject& token = scene.create("Token");
    checks.add<acc::DateTimep>().fsm = machine;
    checks.add<acc::StartTime>().fsm = machine;
    token.add<acc::json_token>().fsm = machine;

    machine.add_state("Check").on("logout", "Logout").on("Correct", "Menu").on("Token", "TokenCheck");
    machine.add_state("TokenCheck").enter(fsm::call(token, "json_token.Entertoken"))
        .on("Correct", "Menu").on("Quit", "Login");
    machine.add_state("Menu").enter(fsm::load_scene("menu"));
    // The login screen shows why the login was refused ("LogString" of the token check).
    machine.add_state("Login")
        .enter(show_message(message))
        .enter(fsm::set(fsm::to_global("LoginNotice"), fsm::var("LogString")))
        .enter(fsm::load_scene("login"));
    // Offline too long: the remembered login expires here, not only until the next start.
    machine.add_state("Logout")
        .enter(fsm::run("forget the login", [](StateMachine& m) { acc::forget_login(m.engine()); }))
        .enter(fsm::load_scene("login"));
}

}  // namespace quorin::scenes
