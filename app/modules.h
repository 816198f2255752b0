// SPDX-License-Identifier: Apache-2.0
#pragma once
// The composition root: the one list of modules every way of running the app starts from. Read
// top to bottom it is the order services are installed and frame systems run each frame.
#include <filesystem>

#include "app/app_setup.h"
#include "platform/core/module.h"

namespace quorin::app {

// The app's modules for a run with these options, after its front end (which puts in the
// application and the screen).
ModuleList modules(const Options& options, Module front_end);
// The window's list: its front end is the window itself, made before the engine starts.
ModuleList window_modules(const Options& options);
// The headless list of the driver, the card tool and the tests: frames drawn offscreen.
ModuleList driver_modules(const Options& options);

}  // namespace quorin::app
