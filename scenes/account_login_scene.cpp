// SPDX-License-Identifier: Apache-2.0
// The login screen. The digest sent as "secret" is md5 of "ACCOUNT:PASSWORD" and "time" is the
// seconds count of `timestamp`, as the account service expects. The password never goes into
// a variable: it is read from its box into the digest input, which is emptied right after.
#include "account/json.h"
#include "account/md5.h"
#include "account/timestamp.h"
#include "platform/ui/input_field.h"
#include "scenes/account_scenes.h"
#include "scenes/account_screen.h"

namespace quorin::scenes {

using namespace account_ui;
namespace acc = quorin::account;

void build_login(Scene& scene) {
    Kit kit(scene);
    StateMachine& machine = screen_machine(scene);
    label(kit, "Title", {0, 380}, {1400, 140}, "登入 Log in", 96);
    label(kit, "AccountLabel", {-520, 170}, {360, 130}, "帳號 Account");
    SceneObject& account = entry(kit, "Account", {160, 170}, {900, 130}, "account");
    label(kit, "PasswordLabel", {-520, 0}, {360, 130}, "密碼 Password");
    SceneObject& password = entry(kit, "Password", {160, 0}, {900, 130}, "password");
    password.require<InputField>().mask_character = "*";
    SceneObject& submit = button(kit, "LoginButton", {0, -200}, {480, 150}, "登入 Log in");
    SceneObject& message = message_line(kit, {0, -360});

    SceneObject& login = scene.create("Login");
    login.add<acc::json>().fsm = machine;
    login.add<acc::md5>();
    login.add<acc::timestamp>();
    send_on_click(submit, machine, "Submit");

    // A message the start screen left for this one (why the remembered login was refused).
    machine.add_state("Start")
        .enter(fsm::set(fsm::to_var("LogString"), fsm::global("LoginNotice")))
        .enter(fsm::set(fsm::to_global("LoginNotice"), fsm::literal(std::string())))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
    machine.add_state("Idle").enter(show_message(message)).on("Submit", "Send");
    // Further taps while waiting have no transition: one request at a time.
    machine.add_state("Send")
        .enter(say(message, "登入中… Logging in…"))
        .enter(fsm::call(login, "timestamp.stamp"))
        .enter(fsm::set(fsm::to_field(login, "json.owntime"), fsm::field(login, "timestamp.mtimestamp")))
        .enter(fsm::set(fsm::to_field(login, "md5.inputURL"),
                        fsm::concat({fsm::input_text(account), fsm::literal(std::string(":")), fsm::input_text(password)})))
        .enter(fsm::call(login, "md5.Begin"))
        .enter(fsm::set(fsm::to_field(login, "md5.inputURL"), fsm::literal(std::string())))
        .enter(fsm::set(fsm::to_field(login, "json.md5"), fsm::field(login, "md5.hashURL")))
        .enter(fsm::set(fsm::to_field(login, "json.ownaccount"), fsm::input_text(account)))
        .enter(fsm::call(login, "json.Enter"))
        .on("Correct", "Done").on("Error", "Idle").on("Network", "Offline");
    machine.add_state("Offline")
        .enter(say(message, "無法連線，請檢查網路後再試 Cannot reach the service"))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
    // The account of this login, for the logout and the profile screens.
    machine.add_state("Done")
        .enter(fsm::set(fsm::to_global("account"), fsm::input_text(account)))
        .enter(fsm::set(fsm::to_input_text(password), fsm::literal(std::string())))
        .enter(fsm::load_scene("menu"));
}

}  // namespace quorin::scenes
