// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace quorin::drag {

// One letter tile of the arranging exercise: follows the first touch while dragged, notes the
// free slot of its own row that it is over, and on release goes into that slot or back to its
// holder. A tap plays the tile's own sound.
class DragGame : public quorin::Component {
public:
    QUORIN_COMPONENT(DragGame)

    quorin::Vec3 Pos;        // where the tile goes on release
    quorin::Vec3 OriginPos;  // its anchored position in the holder at the start
    bool isStay = false;     // over a free slot of its row
    std::string OriginText;
    quorin::Ref<quorin::SceneObject> EndObj;    // the slot it goes to (or its current container)
    quorin::Ref<quorin::SceneObject> BeginObj;  // its holder

    void on_start() override;
    void on_frame() override;
    void on_trigger_enter(quorin::Collider2D& other) override;
    void on_trigger_exit(quorin::Collider2D& other) override;

    void BeforeDrag();
    void OnDrag();
    void AfterDrag();
    void OnClick();

    void describe(quorin::Members& m) override;

private:
    // A slot ("Question") level with the tile's container: less than one world unit apart.
    bool in_row(const quorin::SceneObject& other) const;
    void settle();
    // Free slots of the row under the tile, in the order it reached them, so that leaving one
    // of two overlapped slots still leaves the tile over the other.
    std::vector<quorin::Ref<quorin::SceneObject>> over_;
    bool dragging_ = false;
};

// The full-alphabet scene's tiles behave the same.
class DragGame_AtoZ : public DragGame {
public:
    QUORIN_COMPONENT(DragGame_AtoZ)
};

}  // namespace quorin::drag
