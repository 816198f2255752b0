// SPDX-License-Identifier: Apache-2.0
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quorin {

// Fills a uniquely named sibling of the target, then renames it into place, so the target's name
// leads to the old file or the complete new one. The order is construct, write as often as needed,
// commit once. The methods share fd_: at -1, write() and commit() return false at once. A failed
// write, flush, close or rename goes through fail(), which removes the temporary file.
AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    // A name of its own, so concurrent writers of the same file cannot write into one another's
    // temporary file.
    std::string name = target_.string() + ".tmp-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "cannot create " + name + ": " + std::strerror(errno);
        return;
    }
    temp_ = name;
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool AtomicFile::fail(const std::string& what) {
    // Composed before close and unlink, which can overwrite errno; the first error is kept.
    if (error_.empty()) error_ = what + " " + temp_.string() + ": " + std::strerror(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return false;
}

bool AtomicFile::write(std::string_view data) {
    if (fd_ < 0) return false;
    while (!data.empty()) {
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // A write may be short: if 4096 of 10000 bytes went out, the next round sends the
        // remaining 5904.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return fail("cannot flush");
    const int fd = fd_;
    // Given up before closing, so neither fail() nor the destructor closes the same descriptor
    // twice.
    fd_ = -1;
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("cannot rename onto " + target_.string() + " from");
    temp_.clear();
    // The rename itself is durable only once the directory entry is on disk.
    const std::filesystem::path dir = target_.has_parent_path() ? target_.parent_path() : ".";
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = d >= 0 && ::fsync(d) == 0;
    if (!flushed) error_ = "cannot flush directory " + dir.string() + ": " + std::strerror(errno);
    if (d >= 0) ::close(d);
    return flushed;
}

std::string write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    AtomicFile file(path);
    if (file.write(contents) && file.commit()) return {};
    return file.error();
}

}  // namespace quorin
