// SPDX-License-Identifier: Apache-2.0
#include "exercises/drag/drag_game.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/collider2d.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text.h"

namespace quorin::drag {

using namespace quorin;

namespace {
Vec3 anchored3(const Transform& t) { return {t.anchored_position().x, t.anchored_position().y, 0}; }
}  // namespace

void DragGame::on_start() {
    BeginObj = object().parent();
    EndObj = BeginObj;
    OriginPos = anchored3(object().transform());
}

void DragGame::BeforeDrag() {
    // Pos is applied as a world position on release: a tile picked up from a slot and let go
    // over it again must land back on the slot, not at the anchored offset read as world.
    Pos = object().transform().position();
    OriginText = object().require<Text>().text();
    dragging_ = true;
}

void DragGame::OnDrag() {
    const PointerState& pointer = engine().pointer();
    if (pointer.touch_count <= 0) return;  // a mouse drag has no touch to follow
    Vec3 screen{pointer.touch_position.x, pointer.touch_position.y, 10};
    object().transform().set_position(Camera::screen_to_world(engine().screen(), screen));
}

void DragGame::AfterDrag() {
    dragging_ = false;
    SceneObject& tile = object();
    SceneObject* slot = isStay ? EndObj.get() : nullptr;
    // A slot filled by another tile since it was reached (two fingers at once) stays as it is.
    if (slot && slot->child_count() > 0 && &slot->child(0) != &tile) slot = nullptr;
    if (slot) {
        tile.set_parent(slot);
        tile.transform().set_position(Pos);
    } else {
        tile.set_parent(&*BeginObj);
        tile.transform().set_anchored_position({OriginPos.x, OriginPos.y});
    }
}

void DragGame::OnClick() { object().require<AudioSource>().play(); }

bool DragGame::in_row(const SceneObject& other) const {
    if (other.tag() != "Question") return false;
    const SceneObject* container = object().parent();
    if (!container) return false;
    float dy = container->transform().position().y - other.transform().position().y;
    return -1 < dy && dy < 1;
}

void DragGame::on_trigger_enter(Collider2D& other) {
    SceneObject& slot = other.object();
    if (!in_row(slot)) return;
    if (slot.child_count() > 0 && slot.child(0).tag() == "Player") return;  // taken
    std::erase_if(over_, [&](const Ref<SceneObject>& s) { return !s || s.get() == &slot; });
    over_.emplace_back(slot);
    Pos = slot.transform().position();
    EndObj = slot;
    isStay = true;
}

void DragGame::on_trigger_exit(Collider2D& other) {
    SceneObject& slot = other.object();
    if (!in_row(slot)) return;
    std::erase_if(over_, [&](const Ref<SceneObject>& s) { return !s || s.get() == &slot; });
    if (!over_.empty()) {
        SceneObject& still = *over_.back();
        Pos = still.transform().position();
        EndObj = still;
        isStay = true;
        return;
    }
    Pos = OriginPos;
    EndObj = object().parent();
    isStay = false;
}

void DragGame::on_frame() {
    if (!dragging_) return;
    const EventTrigger* trigger = object().get<EventTrigger>();
    if (trigger && trigger->enabled()) return;
    // The pointer was taken away mid-drag (the exercise was won): lie down where it belongs.
    dragging_ = false;
    settle();
}

void DragGame::settle() {
    SceneObject& tile = object();
    SceneObject* container = tile.parent();
    if (!container) return;
    if (container == BeginObj.get()) tile.transform().set_anchored_position({OriginPos.x, OriginPos.y});
    else tile.transform().set_position(container->transform().position());
}

void DragGame::describe(Members& m) {
    m.operation("BeforeDrag", [this] { BeforeDrag(); });
    m.operation("OnDrag", [this] { OnDrag(); });
    m.operation("AfterDrag", [this] { AfterDrag(); });
    m.operation("OnClick", [this] { OnClick(); });
    m.field("isStay", &isStay);
    m.field("OriginText", &OriginText);
}

}  // namespace quorin::drag
