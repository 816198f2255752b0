/*
 * Resolves the target name to a scene index when opened, then loads that scene.
 */
#include "scenes/scene_link.h"

#include "platform/core/engine.h"

namespace quorin::scenes {

void SceneLink::Open() {
    int index = engine().scene_index(target);
    // An unknown name is logged and nothing is loaded.
    if (index < 0) {
        engine().log().write("menu: no scene named " + target);
        return;
    }
    engine().load_scene(index);
}

}  // namespace quorin::scenes
