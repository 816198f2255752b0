// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/adjust_6_4.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace quorin::keyboard {

using namespace quorin;

// Resizes the object to its picture's proportions while keeping its top and bottom offsets. The
// old height and offsets are read first, because set_native_size changes the size they come from.
void Adjust_6_4::on_start() {
    ForAdjust = &object().transform();
    Originheight = ForAdjust->size().y;
    OriginTop = ForAdjust->offset_max().y;
    OriginBot = ForAdjust->offset_min().y;

    object().require<Image>().set_native_size();
    const Vec2 native = ForAdjust->size();
    // A picture of 400 by 200 gives 2, so an old height of 300 asks for a width of 600; zero
    // height gives 0.
    proportion = native.y != 0 ? native.x / native.y : 0;

    ForAdjust->set_anchor_max({0, 1});
    ForAdjust->set_size_delta({Originheight * proportion, Originheight});
    // Only the vertical offsets are restored; each x stays as the new width left it.
    ForAdjust->set_offset_max({ForAdjust->offset_max().x, OriginTop});
    ForAdjust->set_offset_min({ForAdjust->offset_min().x, OriginBot});
    ForAdjust->set_anchored_position({ForAdjust->size().x / 2, ForAdjust->anchored_position().y});
}

void Adjust_6_4::describe(Members& m) {
    m.field("proportion", &proportion);
    m.field("Originheight", &Originheight);
    m.field("OriginTop", &OriginTop);
    m.field("OriginBot", &OriginBot);
}

}  // namespace quorin::keyboard
