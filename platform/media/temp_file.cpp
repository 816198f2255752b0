// SPDX-License-Identifier: Apache-2.0
#include "platform/media/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace quorin::media_detail {

namespace {

// Writes a file under a temporary name and renames it over its target once the data is synced.
// create() makes the file, the data goes in through its descriptor or by name, and commit() syncs
// and renames. A non-empty path_ marks a temporary file that still has to be committed or removed;
// discard() removes it and may be called repeatedly.
std::string directory_of(const std::string& target) {
    std::filesystem::path dir = std::filesystem::path(target).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

std::string errno_text(int code) { return std::strerror(code); }

}  // namespace

bool TempFile::create(const std::string& target, std::string& error) {
    discard();
    std::filesystem::path t(target);
    if (target.empty() || t.filename().empty()) {
        error = "no file name given";
        return false;
    }
    std::string dir = directory_of(target);
    // For "out/take.mp4" this gives "out/.take.mp4.XXXXXX". Sharing the target's directory keeps
    // both names on one file system, as rename() requires.
    std::string pattern = dir + "/." + t.filename().string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write to " + dir + ": " + errno_text(errno);
        return false;
    }
    fchmod(fd, 0644);  // a saved file others may read, not mkstemp's private 0600
    fd_ = fd;
    path_ = name.data();
    target_ = target;
    return true;
}

bool TempFile::write(const void* data, size_t size, std::string& error) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A short write just moves on to the rest of the data. A result of 0 counts as an I/O
        // error, so the loop cannot spin without progress.
        if (n <= 0) {
            error = "cannot write " + target_ + ": " + errno_text(n < 0 ? errno : EIO);
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

void TempFile::close_descriptor() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TempFile::commit(std::string& error) {
    if (path_.empty()) {
        error = "nothing to save";
        return false;
    }
    // fsync() needs a descriptor, so the file is reopened if it was closed for a writer that works
    // by name.
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd_ >= 0 && fsync(fd_) == 0;
    // Saved at once, because closing the descriptor may change errno.
    int code = errno;
    close_descriptor();
    if (!ok) {
        error = "cannot write " + target_ + ": " + errno_text(code);
        discard();
        return false;
    }
    if (std::rename(path_.c_str(), target_.c_str()) != 0) {
        error = "cannot save " + target_ + ": " + errno_text(errno);
        discard();
        return false;
    }
    // The temporary name is gone after the rename; clearing it leaves discard() nothing to unlink.
    path_.clear();
    // The rename itself reaches the disk with the directory.
    int dir = ::open(directory_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

void TempFile::discard() {
    close_descriptor();
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

}  // namespace quorin::media_detail
