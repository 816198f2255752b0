#include "shell/process_star.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"

void ProcessStar::ProcessStart() { engine().services().get<quorin::Application>().quit(); }
