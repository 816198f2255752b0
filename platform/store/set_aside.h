// SPDX-License-Identifier: Apache-2.0
#pragma once
// A damaged file is renamed out of the way rather than deleted, so that nothing stored is lost
// and the program can start afresh beside it.
#include <filesystem>

namespace quorin {

// A name beside the file that nothing holds yet: "<name>.corrupt-<UTC time>", with "-2", "-3"...
// when that is taken.
std::filesystem::path aside_name(const std::filesystem::path& file);

}  // namespace quorin
