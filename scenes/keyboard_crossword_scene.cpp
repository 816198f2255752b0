// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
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
// Where two words cross they must have the same letter: "flower" and "elephant" both put l at row
// 1, column 3.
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

// Canvas units. The board is as high as makes its cells 100 on a side (the controller keeps it
// 25 inside the room "Blank", which leaves 15 below and 80 above it); it stands at the right,
// its frame kBoardRight from the edge at the narrowest, and the pictures take the rest of the
// width on its left.
constexpr float kRoomBottom = 15, kRoomTop = 80;
constexpr float kBoardHeight = kCanvasHeight - kRoomBottom - kRoomTop - 50;
constexpr float kPZprop = 1.1995693f;  // the board's proportions, as the controller keeps them
constexpr float kBoardRight = 8;       // its cells still start 52 further in
constexpr float kTopBand = 190;        // the menu button, the speaker and the label
constexpr float kThreeColumns = 450;   // the least width for the panel of three pictures a row
constexpr float kWidestPanel = 637;    // three-quarters of the height below the top band
// Two pictures a row, in five rows, under the label, where the screen is narrower.
constexpr float kTwoColumnsGap = 20;
constexpr float kNarrowLabelTop = 175, kNarrowLabelHeight = 125;

struct Layout {
    bool panel;              // three pictures a row on the panel; else two a row, the panel unseen
    float strip_left, strip; // the pictures' part of the width, from the left edge
    float board_w, board_right;
    float gap;               // between the pictures' part and the board
};

Layout layout_for(float width) {
    const float narrow_strip = 2 * 120 + kTwoColumnsGap;
    const float board_w = std::min(kBoardHeight * kPZprop, width - kEdge - kBoardRight - 10 - narrow_strip);
    const float free = width - kEdge - kBoardRight - board_w;
    // The panel keeps the controller's room wider than the board needs, so that the board takes
    // the room's height (100 between them); without it the room is just wide enough.
    constexpr float kPanelGap = 100;
    if (free - kPanelGap < kThreeColumns) return {false, kEdge, free - 10, board_w, width - kBoardRight, 10};
    const float strip = std::min(free - kPanelGap, kWidestPanel);
    const float spare = free - kPanelGap - strip;
    return {true, kEdge + spare / 2, strip, board_w, width - kBoardRight - spare / 2, kPanelGap};
}

// Sprite positions of the fillers in the picture set.
constexpr int kBoardSprite = 15;
constexpr int kPanelSprite = 16;
constexpr int kFirstNumberSprite = 20;  // numbers 1 to 9
constexpr int kCellSprite = 29;

// Gives null for a position past the end, so a short sprite list leaves pictures empty instead of
// reading out of range. The position must not be negative.
SpriteRef sprite_at(const std::vector<SpriteRef>& sprites, int position) {
    return position < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(position)] : nullptr;
}

// Stretches an object over a part of its parent given in board pixels from the top left.
void cover(SceneObject& o, float left, float top, float width, float height) {
    Transform& t = o.transform();
    // Board pixels count down from the top but anchors count up from the bottom, so the vertical
    // values are flipped. With anchors as fractions and a zero size delta, the object follows the
    // board when it is resized.
    t.set_anchors({left / kWidth, 1 - (top + height) / kHeight}, {(left + width) / kWidth, 1 - top / kHeight});
    t.set_pivot({0.5f, 0.5f});
    t.set_anchored_position({0, 0});
    t.set_size_delta({0, 0});
}

// Row 1, column 3 with an inset of 0.5 gives left 219.5, top 96 and a side of 86.
void cover_cell(SceneObject& o, Cell c, float inset) {
    cover(o, kLeft + static_cast<float>(c.column) * kCell + inset, kTop + static_cast<float>(c.row) * kCell + inset,
          kCell - 2 * inset, kCell - 2 * inset);
}

std::map<std::pair<int, int>, char> letters_by_cell() {
    std::map<std::pair<int, int>, char> cells;
    for (const Word& w : words())
        for (std::size_t i = 0; i < w.word.size(); ++i) {
            int k = static_cast<int>(i);
            // A crossing cell is written twice and the later word's letter stays, so the map holds
            // each cell once: 47 letters fill 39 cells.
            cells[{w.row + (w.across ? 0 : k), w.column + (w.across ? k : 0)}] = w.word[i];
        }
    return cells;
}

SceneObject& number_badge(SceneObject& parent, const std::vector<SpriteRef>& sprites, int number) {
    SceneObject& badge = parent.add_child("Number" + std::to_string(number));
    auto& img = badge.add<Image>();
    // Number 1 takes position 20 and number 9 takes 28, just before the cell sprite.
    img.sprite = sprite_at(sprites, kFirstNumberSprite + number - 1);
    img.raycast_target = false;
    img.preserve_aspect = true;
    return badge;
}

void build_board(Kit& kit, SceneObject& puzzle, Initialization_6_4& ctl, const std::vector<SpriteRef>& sprites) {
    std::map<std::pair<int, int>, bool> given;
    for (Cell c : given_cells()) given[{c.row, c.column}] = true;
    Ref<Initialization_6_4> self(ctl);
    // The map is sorted by row and then column, so cells are created row by row from left to
    // right.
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
            // A given cell gets no input field and no handlers, so it can't be edited.
            continue;
        }
        SceneObject& b = blank(kit, puzzle, answer, {0, 0}, {kCell, kCell}, 70);
        b.require<Image>().sprite = sprite_at(sprites, kCellSprite);
        cover_cell(b, cell, kInset);
        QUORIN_BIND(b.require<EventTrigger>().pointer_click, ctl, ShowKeyboard);
        Ref<SceneObject> blank_ref(b);
        // The handler ignores the typed text and passes the blank itself to EndEdit. It holds refs
        // and tests both, so it does nothing if either is empty.
        b.require<InputField>().on_end_edit.add(
            [self, blank_ref](std::string) {
                if (self && blank_ref) self->EndEdit(*blank_ref);
            },
            "Initialization_6_4.EndEdit");
    }
    // Numbers over the top left corner of each word's first cell.
    for (const Word& w : words()) {
        // Made after the cells, so the badges follow them among the puzzle's children. Each starts
        // 10 pixels left of its cell and 4 above it.
        SceneObject& badge = number_badge(puzzle, sprites, w.number);
        cover(badge, kLeft + static_cast<float>(w.column) * kCell - 10, kTop + static_cast<float>(w.row) * kCell - 4,
              36, 36);
    }
}

// The nine pictures, numbered on the pictures themselves; `place(i)` gives the i-th picture's
// centre and size.
template <class Place>
void build_pictures(Kit& kit, SceneObject& parent, Initialization_6_4& ctl, const std::vector<SpriteRef>& sprites,
                    Place place) {
    Ref<Initialization_6_4> self(ctl);
    int index = 0;
    for (const Word& w : words()) {
        const auto [at, size] = place(index++);
        SceneObject& pic = parent.add_child(std::string(w.picture));
        pic.transform().place(at, size);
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
    const float width = scene.engine().canvas_width();
    const Layout l = layout_for(width);
    const float left = -width / 2;  // the canvas's left edge, from its centre

    // The room of the exercise: from the pictures' left to 20 right of the board, nearly the
    // whole height. The panel fits itself to its picture before the board is laid out beside
    // it: its width is three-quarters of its height, so its height is chosen for that width.
    const SpriteRef panel_sprite = sprite_at(sprites, kPanelSprite);
    const float aspect = panel_sprite && panel_sprite->height > 0
                             ? static_cast<float>(panel_sprite->width) / static_cast<float>(panel_sprite->height)
                             : 0.75f;
    SceneObject& room = kit.canvas().add_child("Blank");
    room.transform().set_anchors({0, 0}, {0, 1});
    room.transform().set_offset_min({l.strip_left, kRoomBottom});
    room.transform().set_offset_max({l.board_right + 20, -kRoomTop});
    // Without the panel to show, the room's width less its width is the board's, as the
    // controller reckons it.
    const float panel_w = l.panel ? l.strip : l.strip + l.gap - 30;
    const float panel_h = panel_w / aspect;
    const float below_band = kCanvasHeight - kTopBand - kEdge;
    const float panel_top = kTopBand - kRoomTop + (l.panel ? (below_band - panel_h) / 2 : 0);
    SceneObject& panel = room.add_child("LeftBG");
    panel.transform().set_anchors({0, 0}, {0, 1});
    panel.transform().set_pivot({0.5f, 0.5f});
    panel.transform().set_offset_min({0, kCanvasHeight - kRoomBottom - kRoomTop - panel_top - panel_h});
    panel.transform().set_offset_max({panel_w, -panel_top});
    auto& panel_img = panel.add<Image>();
    // The panel and the board are stored as frames cut to their corners: a few pixels to decode.
    panel_img.sprite = Kit::framed(panel_sprite);
    panel_img.raycast_target = false;
    if (!l.panel) panel_img.set_color({1, 1, 1, 0});
    panel.add<Adjust_6_4>();

    auto& ctl = kit.exercise<Initialization_6_4>();

    SceneObject& puzzle = room.add_child("Puzzle");
    puzzle.transform().set_anchors({1, 0.5f}, {1, 0.5f});
    puzzle.transform().set_size_delta({kWidth, kHeight});
    auto& board = puzzle.add<Image>();
    board.sprite = Kit::framed(sprite_at(sprites, kBoardSprite));
    board.raycast_target = false;

    // The pictures: on the panel in three rows of three, or in five rows of two under the label.
    const float top = kCanvasHeight / 2 - (l.panel ? kTopBand + (below_band - panel_h) / 2
                                                  : kNarrowLabelTop + kNarrowLabelHeight + 15);
    const float columns = l.panel ? 3 : 2, rows = l.panel ? 3 : 5;
    const float pitch_x = l.strip / columns;
    const float pitch_y = l.panel ? panel_h / rows : (top + kCanvasHeight / 2 - kEdge) / rows;
    const float side = l.panel ? std::min({200.0f, pitch_x - 20, pitch_y - 40})
                               : std::min({150.0f, (l.strip - kTwoColumnsGap) / 2, pitch_y - 15});
    build_pictures(kit, kit.canvas(), ctl, sprites, [&](int i) {
        const float row = static_cast<float>(i / static_cast<int>(columns));
        const float column = static_cast<float>(i % static_cast<int>(columns));
        const float x = l.panel ? pitch_x * (column + 0.5f)
                                : l.strip / 2 + (column - 0.5f) * (side + kTwoColumnsGap);
        return std::pair{Vec2{left + l.strip_left + x, top - pitch_y * (row + 0.5f)}, Vec2{side, side}};
    });
    build_board(kit, puzzle, ctl, sprites);

    SceneObject& label = scene.require("Instruction");
    if (l.panel) {
        // In the top band, from the speaker to the board.
        kit.place_instruction(left + kEdge + 140, left + l.board_right - l.board_w - 20);
    } else {
        // Under the menu button and the speaker, over the pictures.
        label.transform().set_anchors({0, 1}, {0, 1});
        label.transform().set_size_delta({l.strip, kNarrowLabelHeight});
        label.transform().set_anchored_position(
            {l.strip_left + l.strip / 2, -kNarrowLabelTop - kNarrowLabelHeight / 2});
    }

    kit.finish(ctl, ctl.Win);
}

}  // namespace quorin::scenes
