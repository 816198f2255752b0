// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/chosen_mark.h"

#include "platform/core/members.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/line.h"

namespace quorin {

namespace {
// choose walks every object of the scene, clears the other marks of its group and then sets its
// own, while set_chosen moves the flag, the scale and the ring together. on_start ties choose to
// the button's click, and on_frame drops the choice once the pair is made.
template <class Fn>
void each_mark(SceneObject& o, Fn& fn) {
    if (auto* m = o.get<ChosenMark>()) fn(*m);
    for (SceneObject* c : o.children()) each_mark(*c, fn);
}
}  // namespace

void ChosenMark::choose() {
    auto unchoose = [this](ChosenMark& m) {
        if (&m != this && m.group() == group_) m.set_chosen(false);
    };
    for (SceneObject* root : scene().roots()) each_mark(*root, unchoose);
    set_chosen(true);
}

void ChosenMark::set_chosen(bool chosen) {
    chosen_ = chosen;
    const float s = chosen ? kRaised : 1.0f;
    // The scale is set outright, not multiplied, so repeated choosing never adds up; it also
    // replaces any other local scale on the object.
    object().transform().set_local_scale({s, s, 1});
    if (ring) ring->set_active(chosen);
}

void ChosenMark::on_start() {
    // The button's handler may outlive this mark, so it holds a tracked reference and checks it
    // before use.
    Ref<ChosenMark> self(*this);
    object().require<Button>().on_click.add(
        [self] {
            if (self) self->choose();
        },
        "ChosenMark.choose");
    set_chosen(false);
}

void ChosenMark::on_frame() {
    // Unchosen marks leave here, before the button lookup.
    if (!chosen_) return;
    if (!object().require<Button>().interactable || (join && join->sorting_order >= 1)) set_chosen(false);
}

void ChosenMark::describe(Members& m) {
    m.field("chosen", &chosen_);
    m.operation("choose", [this] { choose(); });
}

}  // namespace quorin
