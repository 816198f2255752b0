// SPDX-License-Identifier: Apache-2.0
#include "devservice/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorin::devservice {

int open_config_file(const std::string& path, std::string& why) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (st.st_size > kMaxConfigBytes) {
        why = "larger than 1 MiB";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace quorin::devservice
