// SPDX-License-Identifier: Apache-2.0
#pragma once
// Replacing a file so that a crash or power cut at any moment leaves the old or the new
// contents, never a mix, and so that nothing planted under a temporary name is ever written.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorin {

// A new, uniquely named private (0600) temporary file in the target's directory, created
// exclusively (never through a link someone left there). commit() flushes it to disk, renames it
// over the target and flushes the directory; until then the target keeps what it held. A file
// never committed is removed. The directory must exist: whoever owns it makes it.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False once anything failed; error() then says what.
    bool write(std::string_view data);
    bool commit();
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& what);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::string error_;
};

// The whole contents at once. Returns an empty string on success, else what went wrong (the old
// file is then untouched).
std::string write_file_atomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace quorin
