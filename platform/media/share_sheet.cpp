// SPDX-License-Identifier: Apache-2.0
#include "platform/media/share_sheet.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

// Opens each shared file in another program by starting the opener as a separate process. Files
// are checked and started one at a time, so a failure part way through returns false with the
// earlier files already handed over. Each started process gets a detached thread that waits for
// its exit, so sharing itself does not block.
extern char** environ;

namespace quorin {

DesktopShareSheet::DesktopShareSheet(std::string opener) : opener_(std::move(opener)) {}

bool DesktopShareSheet::share(const std::vector<std::string>& files, const std::string&) {
    error_.clear();
    if (files.empty()) {
        error_ = "nothing to share";
        return false;
    }
    for (const std::string& file : files) {
        std::error_code ec;
        // Absolute, so the argument can never be taken for an option of the opener.
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        if (ec || !std::filesystem::is_regular_file(absolute, ec)) {
            error_ = "cannot share " + file + ": no such file";
            return false;
        }
        std::string arg = absolute.string();
        char* argv[] = {const_cast<char*>(opener_.c_str()), const_cast<char*>(arg.c_str()),
                        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Gives the opener an empty standard input in place of this program's own.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
        pid_t pid = 0;
        int r = posix_spawnp(&pid, opener_.c_str(), &actions, &attr, argv, environ);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawnp returns the error number itself, so the message is built from `r` and not
        // from errno.
        if (r != 0) {
            error_ = "cannot share " + file + ": cannot start " + opener_ + ": " +
                     std::strerror(r);
            return false;
        }
        // The handler may stay open for as long as the user looks at the file.
        std::thread([pid] {
            // Collecting the exit status keeps the ended child from staying behind as a zombie; a
            // wait interrupted by a signal is retried.
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    return true;
}

}  // namespace quorin
