// SPDX-License-Identifier: Apache-2.0
#pragma once
// TempFile: a hidden file beside a target path that takes the target's place only when it is
// complete. Until commit() the target keeps what it held; a file never committed is removed.

#include <cstddef>
#include <string>

namespace quorin::media_detail {

class TempFile {
public:
    TempFile() = default;
    ~TempFile() { discard(); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates ".<name>.XXXXXX" in the target's directory. False with a message naming the
    // directory when it cannot be written.
    bool create(const std::string& target, std::string& error);
    const std::string& path() const { return path_; }
    const std::string& target() const { return target_; }

    // Writes through the descriptor create() opened (others may instead write by path()).
    bool write(const void* data, size_t size, std::string& error);
    void close_descriptor();

    // Flushes the file to disk and renames it over the target. On failure the temporary file
    // is removed and the target is left as it was.
    bool commit(std::string& error);
    void discard();

private:
    std::string path_;
    std::string target_;
    int fd_ = -1;
};

}  // namespace quorin::media_detail
