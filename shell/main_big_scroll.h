// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace quorin::shell {

// Opens and closes panels by scaling them: open is a little under full size, closed is zero
// size, which hides the panel and keeps it from taking taps.
class Main_Big_Scroll : public quorin::Component {
public:
    QUORIN_COMPONENT(Main_Big_Scroll)
    using ObjectList = std::vector<quorin::Ref<quorin::SceneObject>>;

    void ScaleOpen(quorin::SceneObject& bigscroll);
    // Entries that are unset or already removed are skipped.
    void ScaleOpen(const ObjectList& ObjectList);
    void ScaleClose(quorin::SceneObject& bigscroll);
    void ScaleClose(const ObjectList& ObjectList);
};

}  // namespace quorin::shell
