// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace quorin::test_support {

// A fresh directory of its own under the system's temporary folder, removed with everything in
// it (read-only parts too) when the object goes. Throws when none can be made.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "quorin-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> entries() const;  // names in the folder, sorted, hidden ones too

private:
    std::filesystem::path path_;
};

// The whole file's bytes ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

}  // namespace quorin::test_support
