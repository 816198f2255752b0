// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace quorin {
class Scene;
}

namespace quorin::scenes {

// The grown-ups' progress screen: letters by how sure the child is, the letters most often
// mixed up, minutes played per day, exercises won; export as CSV and forgetting.
void build_progress(Scene& scene);

}  // namespace quorin::scenes
