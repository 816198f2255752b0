// SPDX-License-Identifier: Apache-2.0
#include <map>
#include <utility>

#include "exercises/keyboard/adjust_6_4.h"
#include "exercises/keyboard/crossword.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "scenes/keyboard_crossword_board.h"
#include "scenes/keyboard_kit.h"
#include "scenes/keyboard_scenes.h"
#include "scenes/shape_fit.h"

namespace quorin::scenes {
using namespace keyboard;

namespace crossword {
namespace {
constexpr Word kWords[] = {
    {"flower", "Flower", 1, 0, 3, false}, {"rabbit", "Rabbit", 2, 0, 7, false}, {"elephant", "Elephant", 3, 1, 2, true},
    {"tiger", "Tiger", 4, 3, 1, false},   {"snake", "Snake", 5, 3, 9, false},   {"lion", "Lion", 6, 4, 6, true},
    {"girl", "Girl", 7, 5, 1, true},      {"dog", "Dog", 8, 6, 6, false},       {"monkey", "Monkey", 9, 7, 5, true},
};
// The first letter of every word and five more: 14 of the 39 cells, leaving 25 blanks.
constexpr Cell kGiven[] = {{0, 3}, {0, 7}, {1, 2}, {3, 1}, {5, 1}, {3, 9}, {4, 6},
                           {6, 6}, {7, 5}, {1, 6}, {3, 3}, {2, 7}, {7, 8}, {6, 9}};
}  // namespace
std::span<const Word> words() { return kWords; }
std::span<const Cell> given_cells() { return kGiven; }
}  // namespace crossword

namespace {
using namespace crossword;

// Canvas units. The room leaves 15 below and 80 above it; the controller keeps the board 25
// inside it, so the board is 930 high and its cells 100 on a side.
constexpr float kRoomBottom = 15, kRoomTop = 80;
constexpr float kPanelBelowTop = 190;  // the pictures' panel starts below the instruction
constexpr float kLabelLeft = 310;      // right of the menu button and the speaker
constexpr float kLabelRight = 1220;    // from the right edge: the board's width and its margins
constexpr float kLabelHeight = 120;  // the band's, level with the speaker

// Sprite positions of the fillers in the picture set.
constexpr int kBoardSprite = 15;
constexpr int kPanelSprite = 16;
constexpr int kFirstNumberSprite = 20;  // numbers 1 to 9
constexpr int kCellSprite = 29;

SpriteRef sprite_at(const std::vector<SpriteRef>& sprites, int position) {
    return position < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(position)] : nullptr;
}

// Stretches an object over a part of its parent given in board pixels from the top left.
void cover(SceneObject& o, float left, float top, float width, float height) {
    Transform& t = o.transform();
    t.set_anchors({left / kWidth, 1 - (top + height) / kHeight}, {(left + width) / kWidth, 1 - top / kHeight});
    t.set_pivot({0.5f, 0.5f});
    t.set_anchored_position({0, 0});
    t.set_size_delta({0, 0});
}

void cover_cell(SceneObject& o, Cell c, float inset) {
    cover(o, kLeft + static_cast<float>(c.column) * kCell + inset, kTop + static_cast<float>(c.row) * kCell + inset,
          kCell - 2 * inset, kCell - 2 * inset);
}

std::map<std::pair<int, int>, char> letters_by_cell() {
    std::map<std::pair<int, int>, char> cells;
    for (const Word& w : words())
        for (std::size_t i = 0; i < w.word.size(); ++i) {
            int k = static_cast<int>(i);
            cells[{w.row + (w.across ? 0 : k), w.column + (w.across ? k : 0)}] = w.word[i];
        }
    return cells;
}

SceneObject& number_badge(SceneObject& parent, const std::vector<SpriteRef>& sprites, int number) {
    SceneObject& badge = parent.add_child("Number" + std::to_string(number));
    auto& img = badge.add<Image>();
    img.sprite = sprite_at(sprites, kFirstNumberSprite + number - 1);
    img.raycast_target = false;
    img.preserve_aspect = true;
    return badge;
}

void build_board(Kit& kit, SceneObject& puzzle, Initialization_6_4& ctl, const std::vector<SpriteRef>& sprites) {
    std::map<std::pair<int, int>, bool> given;
    for (Cell c : given_cells()) given[{c.row, c.column}] = true;
    Ref<Initialization_6_4> self(ctl);
    for (const auto& [rc, ch] : letters_by_cell()) {
        const Cell cell{rc.first, rc.second};
        const std::string answer(1, ch);
        if (given.count(rc)) {
            SceneObject& g = kit.rect(puzzle, "Given", {0, 0}, {kCell, kCell});
            auto& img = g.add<Image>();
            img.sprite = sprite_at(sprites, kCellSprite);
            img.raycast_target = false;
            cover_cell(g, cell, kInset);
            kit.text(g, answer, 70, keyboard_look::given).style = FontStyle::bold;
            continue;
        }
        SceneObject& b = blank(kit, puzzle, answer, {0, 0}, {kCell, kCell}, 70);
        b.require<Image>().sprite = sprite_at(sprites, kCellSprite);
        cover_cell(b, cell, kInset);
        QUORIN_BIND(b.require<EventTrigger>().pointer_click, ctl, ShowKeyboard);
        Ref<SceneObject> blank_ref(b);
        b.require<InputField>().on_end_edit.add(
            [self, blank_ref](std::string) {
                if (self && blank_ref) self->EndEdit(*blank_ref);
            },
            "Initialization_6_4.EndEdit");
    }
    // Numbers over the top left corner of each word's first cell.
    for (const Word& w : words()) {
        SceneObject& badge = number_badge(puzzle, sprites, w.number);
        cover(badge, kLeft + static_cast<float>(w.column) * kCell - 10, kTop + static_cast<float>(w.row) * kCell - 4,
              36, 36);
    }
}

// The nine pictures, numbered on the pictures themselves, in three rows of the panel.
void build_pictures(Kit& kit, SceneObject& panel, Initialization_6_4& ctl, const std::vector<SpriteRef>& sprites) {
    Ref<Initialization_6_4> self(ctl);
    int index = 0;
    for (const Word& w : words()) {
        const int row = index / 3, column = index % 3;
        ++index;
        SceneObject& pic = panel.add_child(std::string(w.picture));
        Transform& t = pic.transform();
        const Vec2 at{(static_cast<float>(column) + 0.5f) / 3, 1 - (static_cast<float>(row) + 0.5f) / 3};
        t.set_anchors(at, at);
        t.set_size_delta({180, 180});
        int hover = 0, normal = 0;
        Initialization_6_4::picture_sprites(std::string(w.picture), hover, normal);
        auto& img = pic.add<Image>();
        img.sprite = sprite_at(sprites, normal);
        img.preserve_aspect = true;
        pic.add<AudioSource>().clip = load_clip(kit.resources(), "Sounds/Words/" + std::string(w.word), std::string(w.word));
        auto& trigger = pic.add<EventTrigger>();
        Ref<SceneObject> p(pic);
        auto on = [self, p](void (Initialization_6_4::*op)(SceneObject&)) {
            return [self, p, op] {
                if (self && p) ((*self).*op)(*p);
            };
        };
        trigger.pointer_enter.add(on(&Initialization_6_4::isEnter), "Initialization_6_4.isEnter");
        trigger.pointer_exit.add(on(&Initialization_6_4::isExit), "Initialization_6_4.isExit");
        trigger.pointer_down.add(on(&Initialization_6_4::isDown), "Initialization_6_4.isDown");
        trigger.pointer_up.add(on(&Initialization_6_4::isUp), "Initialization_6_4.isUp");
    }
}
}  // namespace

void build_Initialization_6_4(Scene& scene) {
    Kit kit(scene);
    kit.frame_sounds();
    const std::vector<SpriteRef>& sprites = kit.resources().load_sprites(Initialization_6_4::kPictures);

    // The room of the exercise: nearly the whole height, so that the board's cells come out at
    // least 100 on a side; the board stands at its right, clear of the edge by the margin the
    // controller leaves, and the instruction shares the top only with the pictures' panel.
    // The board and the pictures need a 16:9 screen's width; a narrower one shows them smaller.
    SceneObject& stage = fit_width_stage(kit.canvas());
    const float k = FitWidth::scale_for(scene.engine().canvas_width());
    SceneObject& room = stage.add_child("Blank");
    room.transform().set_anchors({0, 0}, {1, 1});
    room.transform().set_size_delta({0, 0});
    // 40 from the screen's sides once the stage is scaled.
    room.transform().set_offset_min({40 / k, kRoomBottom});
    room.transform().set_offset_max({-40 / k, -kRoomTop});

    // The picture panel fits itself to its picture before the board is laid out beside it; it
    // starts below the instruction.
    SceneObject& panel = room.add_child("LeftBG");
    panel.transform().set_anchors({0, 0}, {0.3f, 1});
    panel.transform().set_size_delta({0, 0});
    panel.transform().set_offset_max({0, -kPanelBelowTop});
    auto& panel_img = panel.add<Image>();
    // The panel and the board are stored as frames cut to their corners: a few pixels to decode.
    panel_img.sprite = Kit::framed(sprite_at(sprites, kPanelSprite));
    panel_img.raycast_target = false;
    panel.add<Adjust_6_4>();

    auto& ctl = kit.exercise<Initialization_6_4>();

    SceneObject& puzzle = room.add_child("Puzzle");
    puzzle.transform().set_anchors({1, 0.5f}, {1, 0.5f});
    puzzle.transform().set_size_delta({kWidth, kHeight});
    auto& board = puzzle.add<Image>();
    board.sprite = Kit::framed(sprite_at(sprites, kBoardSprite));
    board.raycast_target = false;

    build_pictures(kit, panel, ctl, sprites);
    build_board(kit, puzzle, ctl, sprites);

    // The instruction over the panel, left of where the board stands.
    SceneObject& label = scene.require("Instruction");
    const float right = kLabelRight * k;
    label.transform().set_size_delta({-(kLabelLeft + right), kLabelHeight});
    label.transform().set_anchored_position({(kLabelLeft - right) / 2, -40 - kLabelHeight / 2});

    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
