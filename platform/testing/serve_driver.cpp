// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/serve_driver.h"

#include <iostream>

namespace quorin {

// Blocks while the driver reads standard input; the unnamed pointer shares ownership of the
// harness meanwhile.
int serve_driver(std::shared_ptr<Harness>, std::shared_ptr<Driver> driver) {
    driver->run(std::cin, std::cout);
    return 0;
}

}  // namespace quorin
