// SPDX-License-Identifier: Apache-2.0
#pragma once
// The preferences store as an engine service.
#include <filesystem>

namespace quorin {
class Engine;
class Preferences;

// Opens the preferences file of the data directory; its log lines go to the engine's log.
void install_preferences(Engine& engine, const std::filesystem::path& data_dir);
// Throws EngineError when install_preferences has not run.
Preferences& preferences(Engine& engine);

}  // namespace quorin
