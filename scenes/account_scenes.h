// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

class Kit;

// The first screen: start-up checks, then the menu (trusted login) or the login screen.
void build_start(Scene& scene);
// Account name and password, sent by `json`; "Correct" leads to the menu.
void build_login(Scene& scene);
// The child's profile, sent by `json_acc`.
void build_register(Scene& scene);
// The menu's logout button (`json_logOut`); a logout leads to the login screen.
void add_logout_button(Kit& kit);

}  // namespace quorin::scenes
