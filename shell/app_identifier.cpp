#include "shell/app_identifier.h"

#include "platform/core/application.h"

void APPidentifier::on_start() {
    identifiertext->set_text(quorin::Application::product_name() + "  " + quorin::Application::version());
}
