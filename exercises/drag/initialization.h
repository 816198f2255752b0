// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace quorin {
class Random;
}

namespace quorin::drag {

namespace arrange {

// Three rows of four character codes: the letters on the tiles, row by row.
using DealTable = std::array<std::array<int, 4>, 3>;

// What one edition of the dealer draws: codes lo..hi, where lo..lo+span-1 stand for the
// capitals and the codes from `threshold` on are moved by `shift` onto the small letters.
struct DealRange {
    int lo, hi, span, threshold, shift;
};
inline constexpr DealRange kLettersAtoH{65, 80, 8, 73, 24};
inline constexpr DealRange kLettersAtoZ{65, 116, 26, 91, 6};

// A fresh deal: within a row no letter appears twice, in either form.
DealTable deal_letters(quorin::Random& random, const DealRange& range);

// 1.7777778 / (width / height), in 32-bit floats: 1 on a 16:9 landscape screen.
float screen_proportion(int width, int height);
// How far the side panels' inner edges sit from the canvas edges: (1920 / sqrt(p) - 100) / 2.
float panel_offset(float proportion);

// The dealer of the letter-arranging exercise: deals into its edition's class-wide table when
// created, writes the tiles "Orange5".."Orange16" when the scene starts, and keeps the side
// panels "Left" and "Right" in proportion to the screen every frame.
class ArrangeDealer : public quorin::Component {
public:
    quorin::Ref<quorin::SceneObject> Left, Right;

    void on_create() override;
    void on_start() override;
    void on_frame() override { layout(); }
    void GoMenu();

    void describe(quorin::Members& m) override;
    const DealTable& table() const { return table_; }

protected:
    ArrangeDealer(const DealRange& range, DealTable& table) : range_(range), table_(table) {}

private:
    void layout();
    void write_tiles();
    const DealRange& range_;
    DealTable& table_;
    float proportion = 1;
};

}  // namespace arrange

// Letters A to H.
class Initialization : public arrange::ArrangeDealer {
public:
    QUORIN_COMPONENT(Initialization)
    Initialization() : ArrangeDealer(arrange::kLettersAtoH, RandomNumber) {}
    // Outlives scene reloads; refilled whenever a dealer is created.
    static arrange::DealTable RandomNumber;
};

// Letters A to Z.
class Initialization_AtoZ : public arrange::ArrangeDealer {
public:
    QUORIN_COMPONENT(Initialization_AtoZ)
    Initialization_AtoZ() : ArrangeDealer(arrange::kLettersAtoZ, RandomNumber) {}
    static arrange::DealTable RandomNumber;
};

}  // namespace quorin::drag
