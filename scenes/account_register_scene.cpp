// SPDX-License-Identifier: Apache-2.0
// The profile screen: school, child's name, birthday and phone typed in, account and token of
// the current login added, sent by `json_acc`. `test` shows the device identifier and account
// for support; `yyyymmdd` checks a birthday that was typed in.
#include "account/json_acc.h"
#include "account/test_label.h"
#include "account/yyyymmdd.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/keyboard_entry.h"
#include "scenes/account_scenes.h"
#include "scenes/account_screen.h"
#include "scenes/scene_link.h"

namespace quorin::scenes {

using namespace account_ui;
namespace acc = quorin::account;

void build_register(Scene& scene) {
    Kit kit(scene);
    StateMachine& machine = screen_machine(scene);
    label(kit, "Title", {0, 430}, {1400, 120}, "我的資料 My profile", 80);
    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {{"School", "學校 School", "school"},
                        {"Name", "姓名 Name", "name"},
                        {"Birthday", "生日 Birthday", "2018/05/20"},
                        {"Phone", "電話 Phone", "phone"}};
    SceneObject* boxes[4];
    float y = 200;
    for (int i = 0; i < 4; ++i, y -= 140) {
        label(kit, std::string(rows[i].name) + "Label", {-520, y}, {360, 120}, rows[i].caption);
        boxes[i] = &entry(kit, rows[i].name, {160, y}, {900, 120}, rows[i].hint);
    }
    SceneObject& send = button(kit, "SendButton", {220, -390}, {420, 140}, "送出 Send");
    SceneObject& back = button(kit, "Back", {-260, -390}, {420, 140}, "返回 Back");
    auto& link = back.add<SceneLink>("menu");
    QUORIN_BIND(back.require<Button>().on_click, link, Open);
    SceneObject& message = message_line(kit, {0, -270});
    // The device identifier and account for support: a small grey detail line at the bottom.
    SceneObject& info = label(kit, "Info", {0, -500}, {1600, 50}, "", 28);
    info.require<Text>().color = {0.45f, 0.45f, 0.50f, 1};

    SceneObject& profile = scene.create("Profile");
    profile.add<acc::json_acc>().fsm = machine;
    profile.add<acc::yyyymmdd>().fsm = machine;
    profile.add<acc::test>().fsm = machine;
    send_on_click(send, machine, "Submit");
    Ref<SceneObject> birthday = *boxes[2];
    birthday->require<KeyboardEntry>().slash = true;  // "2018/05/20"

    // `test` fills "LogString" when it starts, after the machine: show it a frame later.
    machine.add_state("Start")
        .enter(fsm::set(fsm::to_field(profile, "test.ownaccount"), fsm::global("account")))
        .enter(fsm::wait(0))
        .enter(fsm::set(fsm::to_text(info), fsm::var("LogString")))
        .enter(fsm::set(fsm::to_var("LogString"), fsm::literal(std::string())))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
    machine.add_state("Idle").enter(show_message(message)).on("Submit", "Check");
    // An empty birthday is sent as it is; a typed one must read as a date.
    machine.add_state("Check")
        .enter(fsm::set(fsm::to_field(profile, "yyyymmdd.strDate"), fsm::input_text(birthday)))
        .enter(fsm::run("judge the birthday", [birthday, profile = Ref<SceneObject>(profile)](StateMachine& m) {
            if (birthday->require<InputField>().text().empty()) m.send("correct");
            else profile->require<acc::yyyymmdd>().Judge();
        }))
        .on("correct", "Send").on("wrong", "BadDate");
    machine.add_state("BadDate")
        .enter(say(message, "生日格式錯誤，請重新輸入 Please check the birthday"))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
    machine.add_state("Send")
        .enter(say(message, "送出中… Sending…"))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.ownschool"), fsm::input_text(*boxes[0])))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.ownuname"), fsm::input_text(*boxes[1])))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.ownbdate"), fsm::input_text(*boxes[2])))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.ownphone"), fsm::input_text(*boxes[3])))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.ownaccount"), fsm::global("account")))
        .enter(fsm::set(fsm::to_field(profile, "json_acc.owntoken"), fsm::global("token")))
        .enter(fsm::call(profile, "json_acc.Information"))
        .on("Correct", "Saved").on("Error", "Refused").on("Network", "Offline");
    machine.add_state("Saved")
        .enter(say(message, "資料已送出 Saved"))
        .enter(fsm::wait(1.5))
        .enter(fsm::load_scene("menu"));
    machine.add_state("Refused")
        .enter(say(message, "資料未被接受，請檢查後再試 Not accepted, please check"))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
    machine.add_state("Offline")
        .enter(say(message, "無法連線，請檢查網路後再試 Cannot reach the service"))
        .enter(fsm::send("Ready"))
        .on("Ready", "Idle");
}

}  // namespace quorin::scenes
