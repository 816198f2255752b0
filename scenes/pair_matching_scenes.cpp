// SPDX-License-Identifier: Apache-2.0
#include "scenes/chosen_capital.h"
#include "scenes/pair_matching_scenes.h"

#include "exercises/click/initialization_1_1_atoz.h"
#include "exercises/click/lesson1_pair_matching.h"
#include "platform/audio/audio_source.h"
#include "scenes/kit.h"

namespace quorin::scenes {
using namespace click;

namespace {
// Four capitals in the corners of the play area, nine small letters in a 3x3 square. The
// capitals keep to the screen's sides (their centres 200 in from the edge), so every shape from
// 4:3 to 19.5:9 holds them clear of the square and of the edge.
constexpr Vec2 kCapitalPos[4] = {{-1, 230}, {1, 230}, {-1, -280}, {1, -280}};  // x: which side
constexpr float kCapitalFromEdge = 200;
constexpr Vec2 kCapitalSize{230, 230};

// The x of the position only tells the side, by its sign. Both anchors go to that edge at half
// height and the button is set 200 inwards from it, while y still counts from the middle: {1,
// -280} becomes anchor (1, 0.5) with offset (-200, -280).
void keep_to_side(SceneObject& b, Vec2 at) {
    const float side = at.x < 0 ? 0.0f : 1.0f;
    b.transform().set_anchors({side, 0.5f}, {side, 0.5f});
    b.transform().set_anchored_position({at.x < 0 ? kCapitalFromEdge : -kCapitalFromEdge, at.y});
}
// Remainder and quotient are taken on whole numbers, before the cast, which gives column and row.
// n = 1 lands at (-240, 210), 5 at (0, -30) and 9 at (240, -270); cards of 210 on a pitch of 240
// leave 30 between them.
Vec2 small_pos(int n) {  // n = 1..9
    int i = n - 1;
    return {static_cast<float>(i % 3 - 1) * 240.0f, 10.0f - static_cast<float>(i / 3 - 1) * 240.0f - 40};
}
constexpr Vec2 kSmallSize{210, 210};
}  // namespace

void build_Initialization_1_1_AtoZ(Scene& scene) {
    Kit kit(scene);
    kit.letter_sounds();
    kit.frame_sounds();
    auto& ctl = kit.exercise<Initialization_1_1_AtoZ>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& b = kit.text_button(kit.canvas(), "Upper" + std::to_string(i + 1), kCapitalPos[i], kCapitalSize,
                                         "", 160, palette::capital, "Images/Panel");
        // Has to follow the creation: the button is made with x at -1 or 1, a mere side mark, and
        // gets its real place here.
        keep_to_side(b, kCapitalPos[i]);
        QUORIN_BIND(b.require<Button>().on_click, ctl, OnUpperClick);
        show_when_chosen(kit, b);
    }
    for (int n = 1; n <= 9; ++n) {
        SceneObject& b = kit.text_button(kit.canvas(), "Lower" + std::to_string(n), small_pos(n), kSmallSize, "", 150,
                                         palette::small, "Images/Panel");
        QUORIN_BIND(b.require<Button>().on_click, ctl, OnLowerClick);
    }
    kit.finish(ctl, ctl.Win);
}

void build_GameController(Scene& scene) {
    Kit kit(scene);
    for (char c = 'A'; c <= 'D'; ++c) kit.sound(std::string("Sound") + c, std::string("Sounds/Sound") + c);
    kit.frame_sounds();
    SceneObject& ctl_obj = scene.create("GameController");
    auto& ctl = ctl_obj.add<GameController>();
    ctl_obj.add<AudioSource>().clip = load_clip(kit.resources(), "Sounds/click", "click");
    SceneObject& init_obj = scene.create("LetterInitialization");
    auto& init = init_obj.add<LetterInitialization>();
    kit.instruction();
    const char* names[4] = {"ButtonA", "ButtonB", "ButtonC", "ButtonD"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& b = kit.text_button(kit.canvas(), names[i], kCapitalPos[i], kCapitalSize,
                                         std::string(1, static_cast<char>('A' + i)), 160, palette::capital,
                                         "Images/Panel");
        keep_to_side(b, kCapitalPos[i]);
        Button& button = b.require<Button>();
        // The handler keeps Refs and tests both before the call, so a press after the button or
        // the controller is gone does nothing. It passes the pressed button on, so one method
        // serves all four capitals.
        Ref<Button> ref(button);
        Ref<GameController> cref(ctl);
        b.require<Button>().on_click.add(
            [cref, ref] {
                if (ref && cref) cref->ButtonClick(*ref);
            },
            "GameController.ButtonClick");
        show_when_chosen(kit, b);
    }
    for (int n = 1; n <= 9; ++n) {
        SceneObject& q = kit.text_button(kit.canvas(), "Q" + std::to_string(n), small_pos(n), kSmallSize, "", 150,
                                         palette::small, "Images/Panel");
        // Each small letter card has a LowercaseEvent of its own and its click goes there, not to
        // the controller as with the capitals.
        auto& ev = q.add<LowercaseEvent>();
        QUORIN_BIND(q.require<Button>().on_click, ev, isClick);
    }
    // The controller hides its banner when the scene starts.
    kit.finish(init, ctl.Bingo);
    // Comes after finish, since nothing in this builder sets Bingo before finish is handed it.
    ctl.Bingo->set_active(true);
}

}  // namespace quorin::scenes
