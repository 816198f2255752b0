// SPDX-License-Identifier: Apache-2.0
// The driver in the browser: the page opened as /?drive hands it lines through
// window.quorin.drive(line); the harness and the driver live as long as the page.
#include "platform/testing/serve_driver.h"
#include "platform/web/page_api.h"

namespace quorin {

int serve_driver(std::shared_ptr<Harness> harness, std::shared_ptr<Driver> driver) {
    Driver& d = *driver;
    struct Both {
        std::shared_ptr<Harness> harness;
        std::shared_ptr<Driver> driver;
    };
    // The driver goes first: it refers to the harness.
    web::expose_driver(std::make_shared<Both>(Both{std::move(harness), std::move(driver)}), d);
    return 0;
}

}  // namespace quorin
