// SPDX-License-Identifier: Apache-2.0
#include "platform/core/program_files.h"

namespace quorin {

namespace fs = std::filesystem;

// Locates the program's files from the running executable's folder; program_file falls back to the
// install prefix only when its first place is empty.
fs::path executable_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path program_file(std::string_view beside, std::string_view installed) {
    const fs::path dir = executable_dir();
    fs::path local = dir / beside;
    std::error_code ec;
    // From /opt/x/bin with nothing there, the result is under /opt/x.
    if (fs::exists(local, ec) || dir.filename() != "bin") return local;
    return dir.parent_path() / installed;
}

}  // namespace quorin
