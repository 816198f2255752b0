// SPDX-License-Identifier: Apache-2.0
#pragma once
// The device's unique identifier: 32 lowercase hex digits, the same for this machine and user on
// every run, and no secret (it is sent to the account service and shown on screen).
//
// Derived by hashing the machine id together with an application label and the user id, so the
// raw machine id is never revealed. Without a machine id, a random identifier is created once
// and kept in the data directory ("device-id").
#include <filesystem>
#include <string>
#include <vector>

namespace quorin {

std::vector<std::filesystem::path> default_machine_id_files();

std::string device_unique_identifier(
    const std::filesystem::path& data_dir,
    const std::vector<std::filesystem::path>& machine_id_files = default_machine_id_files());

}  // namespace quorin
