// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the page's script reaches of the app (window.quorin in pre.js): the current scene's
// name, the frames' times, the microphone's state, and the driver when the page was opened as
// /?drive.
#include <memory>

namespace quorin {
class Driver;
class Engine;
}  // namespace quorin

namespace quorin::web {

// The running app's engine, for window.quorin.scene(); it must live as long as the page.
void expose_engine(Engine& engine);

// The driver for window.quorin.drive(line), which answers each line as `--drive` does on
// standard input; `owner` keeps the driver and its harness alive for the page's life.
void expose_driver(std::shared_ptr<void> owner, Driver& driver);

// One frame of the window took this long on the main thread (window.quorin.frames() reads the
// count, mean and longest since the last reading).
void note_frame(double milliseconds);

}  // namespace quorin::web
