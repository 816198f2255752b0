// SPDX-License-Identifier: Apache-2.0
#include "scenes/chosen_capital.h"

#include "platform/ui/chosen_mark.h"
#include "platform/ui/image.h"
#include "platform/ui/line.h"
#include "scenes/kit.h"

namespace quorin::scenes {

void show_when_chosen(Kit& kit, SceneObject& capital, std::string group) {
    const Vec2 size = capital.transform().size();
    SceneObject& ring = kit.image(capital, "Chosen", {0, 0}, {size.x + 24, size.y + 24}, "Images/Ring");
    ring.require<Image>().preserve_aspect = false;
    ring.require<Image>().raycast_target = false;
    ring.set_active(false);
    auto& mark = capital.add<ChosenMark>(std::move(group));
    mark.ring = ring;
    // If several children carry a Line, the last one wins; with none, join is left as it was.
    for (SceneObject* c : capital.children())
        if (auto* line = c->get<Line>()) mark.join = *line;
}

}  // namespace quorin::scenes
