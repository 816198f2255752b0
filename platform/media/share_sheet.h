// SPDX-License-Identifier: Apache-2.0
#pragma once
// ShareSheet: offers saved files (recordings, screenshots) to other applications. On a desktop
// that means opening the file with the desktop's handler for its type; tests use the recording
// double, which keeps each request.

#include <string>
#include <vector>

namespace quorin {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Offers `files` (an empty `mime_type` lets the handler decide by content). False, with
    // error() telling why, when a file does not exist or no handler could be started.
    virtual bool share(const std::vector<std::string>& files, const std::string& mime_type = {}) = 0;
    virtual std::string error() const = 0;
};

// Starts `opener` (default xdg-open) once per file with the file's absolute path as its only
// argument: no shell is involved, so nothing in a file name is ever run. The opener runs in its
// own session and is reaped in the background; share() does not wait for it.
class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(std::string opener = "xdg-open");
    bool share(const std::vector<std::string>& files, const std::string& mime_type = {}) override;
    std::string error() const override { return error_; }

private:
    std::string opener_;
    std::string error_;
};

// Test double: records every request and answers as set_result() says.
class RecordingShareSheet : public ShareSheet {
public:
    struct Request {
        std::vector<std::string> files;
        std::string mime_type;
    };
    bool share(const std::vector<std::string>& files, const std::string& mime_type = {}) override;
    std::string error() const override { return succeed_ ? std::string() : "share refused"; }

    void set_result(bool succeed) { succeed_ = succeed; }
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
    bool succeed_ = true;
};

}  // namespace quorin
