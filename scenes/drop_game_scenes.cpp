// SPDX-License-Identifier: Apache-2.0
#include "scenes/drop_game_scenes.h"

#include "exercises/drag/drag_game.h"
#include "exercises/drag/drop_game.h"
#include "exercises/drag/initialization.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/collider2d.h"
#include "platform/ui/drawn_on_top.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/idle_wiggle.h"
#include "platform/ui/image.h"
#include "scenes/kit.h"

namespace quorin::scenes {
using namespace drag;

namespace {
// Rows 2.4 world units apart; a row's holders and slots share one height.
constexpr float kRowY[3] = {170, -90, -350};
constexpr float kColumnX[4] = {-225, -75, 75, 225};
constexpr Vec2 kCellSize{135, 135};
constexpr Vec2 kTileSize{125, 125};
constexpr Color kOrange{1.0f, 0.80f, 0.55f, 1};
constexpr Color kOrangePanel{1.0f, 0.93f, 0.85f, 0.9f};
constexpr Color kBluePanel{0.86f, 0.92f, 1.0f, 0.9f};

// The tinted faces of the panels: from below the menu button and the instruction to just above
// the bottom edge, and a gap between the two.
constexpr float kFaceTop = 300, kFaceBottom = -480, kFaceGap = 40;

// A side panel stretched over the canvas; the dealer moves its inner edge with the screen shape,
// so the panels' centres lie half the dealer's offset either side of the middle. The panel itself
// is clear; its face, as wide as that offset less a gap, is centred on it, so the two faces never
// overlap and keep clear of the top corner.
SceneObject& side_panel(Kit& kit, std::string name, Color tint) {
    SceneObject& p = kit.rect(kit.canvas(), std::move(name), {0, 0}, {0, 0});
    p.transform().set_anchors({0, 0}, {1, 1});
    p.transform().set_size_delta({0, 0});
    const ScreenSize screen = kit.scene().engine().screen();
    const float offset = arrange::panel_offset(arrange::screen_proportion(screen.width, screen.height));
    SceneObject& face = kit.image(p, "Face", {0, (kFaceTop + kFaceBottom) / 2},
                                  {offset - kFaceGap, kFaceTop - kFaceBottom}, "Images/Panel", tint);
    face.require<Image>().preserve_aspect = false;
    face.require<Image>().raycast_target = false;
    return p;
}

template <class Tile>
SceneObject& add_tile(Kit& kit, SceneObject& holder, int n) {
    // A square tile whose shine sits in its corner, so the letter lies on the plain face.
    SceneObject& tile = kit.image(holder, "Tile" + std::to_string(n), {0, 0}, kTileSize, "Images/Tile");
    tile.require<Image>().preserve_aspect = false;
    tile.set_tag("Player");
    kit.text(tile, "", 90);
    tile.add<AudioSource>();
    tile.add<Collider2D>().is_trigger = true;
    auto& trigger = tile.add<EventTrigger>();
    auto& drag = tile.add<Tile>();
    QUORIN_BIND(trigger.begin_drag, drag, BeforeDrag);
    QUORIN_BIND(trigger.drag, drag, OnDrag);
    QUORIN_BIND(trigger.end_drag, drag, AfterDrag);
    // The tile in the child's hand passes over everything else while it moves.
    auto& on_top = tile.add<DrawnOnTop>();
    on_top.set_enabled(false);
    Ref<DrawnOnTop> top(on_top);
    trigger.begin_drag.add([top] { if (top) top->set_enabled(true); }, "drawn on top");
    trigger.end_drag.add([top] { if (top) top->set_enabled(false); }, "drawn in place");
    QUORIN_BIND(trigger.pointer_click, drag, OnClick);
    return tile;
}

template <class Dealer, class Checker, class Tile>
void build_arranging(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    SceneObject& right = side_panel(kit, "Right", kBluePanel);
    SceneObject& left = side_panel(kit, "Left", kOrangePanel);
    auto& dealer = scene.create("Dealer").add<Dealer>();
    auto& checker = scene.create("Controller").add<Checker>();
    auto& hint = scene.create("Hint").add<IdleWiggle>();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const int n = 5 + 4 * r + c;
            const Vec2 pos{kColumnX[c], kRowY[r]};
            SceneObject& slot = kit.image(right, "Blue" + std::to_string(n), pos, kCellSize, "Images/Blank");
            slot.require<Image>().preserve_aspect = false;
            slot.set_tag("Question");
            slot.add<Collider2D>().is_trigger = false;
            checker.Blue[4 * r + c] = slot;
            SceneObject& holder = kit.image(left, "Orange" + std::to_string(n), pos, kCellSize, "Images/Blank", kOrange);
            holder.require<Image>().preserve_aspect = false;
            holder.require<Image>().raycast_target = false;
            hint.targets.emplace_back(add_tile<Tile>(kit, holder, n));
        }
    kit.instruction();
    kit.finish(dealer, checker.Win);
}
}  // namespace

void build_DropGame(Scene& scene) { build_arranging<Initialization, DropGame, DragGame>(scene); }

void build_DropGame_AtoZ(Scene& scene) {
    build_arranging<Initialization_AtoZ, DropGame_AtoZ, DragGame_AtoZ>(scene);
}

}  // namespace quorin::scenes
