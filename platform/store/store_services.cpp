// SPDX-License-Identifier: Apache-2.0
#include "platform/store/store_services.h"

#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace quorin {

// Registers a Preferences store, which loads its file on construction, for lookup by type. Its
// sink refers to the engine's log, which must outlive it.
void install_preferences(Engine& engine, const std::filesystem::path& data_dir) {
    Log& log = engine.log();
    engine.services().set(std::make_shared<Preferences>(data_dir, [&log](std::string line) { log.write(std::move(line)); }));
}

Preferences& preferences(Engine& engine) { return engine.services().get<Preferences>(); }

}  // namespace quorin
