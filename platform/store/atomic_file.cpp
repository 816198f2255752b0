/*
 * Writes a file by filling a temporary sibling, flushing it and renaming it over the target. Fd
 * closes its descriptor on early returns, and release takes it away from Fd where the code closes
 * it itself. Failures come back as text built from errno, and those between creating the temporary
 * and the rename also delete it.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quorin {
namespace {

// Must run before any other call that could overwrite errno.
std::string errno_text(const std::string& what, const std::filesystem::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int f = fd_; fd_ = -1; return f; }

private:
    int fd_;
};

}  // namespace

std::string write_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    // A bare name such as prefs.json has no parent, so the current directory is used.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create " + dir.string() + ": " + ec.message();

    // A name of its own, created exclusively (never through a link), so concurrent writers of
    // the same file cannot write into one another's temporary file.
    std::string tmp_name = path.string() + ".tmp-XXXXXX";
    // mkostemp fills in the six X characters in place, which is why tmp is built afterwards.
    Fd file(::mkostemp(tmp_name.data(), O_CLOEXEC));
    const std::filesystem::path tmp = tmp_name;
    if (file.get() < 0) return errno_text("cannot create", tmp);

    auto fail = [&](const std::string& what) {
        std::string why = errno_text(what, tmp);
        ::close(file.release());
        ::unlink(tmp.c_str());
        return why;
    };
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(file.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // A write may take part of the data: 4096 of 10000 bytes leave 5904 for the next pass.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0) return fail("cannot flush");
    // release comes first so that Fd does not close the same descriptor again, even when close
    // fails.
    if (::close(file.release()) != 0) {
        std::string why = errno_text("cannot close", tmp);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errno_text("cannot rename onto " + path.string() + " from", tmp);
        ::unlink(tmp.c_str());
        return why;
    }
    // The rename itself is durable only once the directory entry is on disk.
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0 || ::fsync(d.get()) != 0) return errno_text("cannot flush directory", dir);
    return {};
}

}  // namespace quorin
