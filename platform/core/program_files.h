// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the program's own files are. In a build tree they sit beside the executable; installed,
// the executable is <prefix>/bin/quorin-abc and they live under the same prefix:
//   program_file("assets", install_data_dir)  ->  <build>/assets  or  <prefix>/share/quorin-abc
// so an installed program never depends on where it was built.
#include <filesystem>
#include <string_view>

namespace quorin {

// Relative to the install prefix (the same paths the package's install rules use).
inline constexpr std::string_view install_data_dir = "share/quorin-abc";
inline constexpr std::string_view install_module_dir = "lib/quorin-abc";

// The running executable's directory (the current directory when /proc is not readable).
std::filesystem::path executable_dir();

// `beside` in the executable's directory when it is there, else `installed` under the prefix
// when the executable sits in a bin/ directory, else `beside` (so a message names the usual place).
std::filesystem::path program_file(std::string_view beside, std::string_view installed);

}  // namespace quorin
