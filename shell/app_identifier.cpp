// SPDX-License-Identifier: Apache-2.0
#include "shell/app_identifier.h"

#include "platform/core/application.h"

namespace quorin::shell {

// Reads the name and version from the application once, so identifiertext has to be bound before
// the start.
void APPidentifier::on_start() {
    identifiertext->set_text(quorin::Application::product_name() + "  " + quorin::Application::version());
}

}  // namespace quorin::shell
