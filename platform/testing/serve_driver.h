// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the driver's lines come from: standard input on a desktop (serve_driver.cpp); in the
// browser, the page's window.quorin.drive(line) (platform/web/page_driver.cpp).
#include <memory>

#include "platform/testing/driver.h"
#include "platform/testing/harness.h"

namespace quorin {

// Answers the driver's lines until they end. Returns the program's exit status; in the browser
// it returns at once, and the page keeps the harness and the driver for its life.
int serve_driver(std::shared_ptr<Harness> harness, std::shared_ptr<Driver> driver);

}  // namespace quorin
