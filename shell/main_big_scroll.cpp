// SPDX-License-Identifier: Apache-2.0
#include "shell/main_big_scroll.h"

namespace quorin::shell {

// Opens a panel at scale 0.95 and closes it at 0; the list forms call the single-object forms for
// each live entry. Only the scale changes, so a closed panel is not deactivated.
void Main_Big_Scroll::ScaleOpen(quorin::SceneObject& bigscroll) {
    bigscroll.transform().set_local_scale({0.95f, 0.95f, 0});
}

void Main_Big_Scroll::ScaleOpen(const ObjectList& ObjectList) {
    for (const auto& entry : ObjectList)
        if (quorin::SceneObject* o = entry.get()) ScaleOpen(*o);
}

void Main_Big_Scroll::ScaleClose(quorin::SceneObject& bigscroll) {
    bigscroll.transform().set_local_scale({0, 0, 0});
}

void Main_Big_Scroll::ScaleClose(const ObjectList& ObjectList) {
    for (const auto& entry : ObjectList)
        if (quorin::SceneObject* o = entry.get()) ScaleClose(*o);
}

}  // namespace quorin::shell
