// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/settings.h"

namespace quorin {

class Log;

// What the application asks of its host: open a URL, show the on-screen keyboard, quit. The
// window front end installs a real one; headless runs keep this record-only default.
class Application {
public:
    virtual ~Application() = default;
    virtual void open_url(const std::string& url) { opened_.push_back(url); }
    virtual void show_on_screen_keyboard() { ++keyboard_requests_; }
    virtual void quit() { quit_ = true; }

    // Product name and version text: settings of the build.
    static std::string product_name() { return setting("QUORIN_PRODUCT_NAME"); }
    static std::string version() { return setting("QUORIN_VERSION"); }
    // The persistent data directory (preferences, recordings, screenshots).
    const std::filesystem::path& data_dir() const { return data_dir_; }
    void set_data_dir(std::filesystem::path dir) { data_dir_ = std::move(dir); }

    const std::vector<std::string>& opened_urls() const { return opened_; }
    int keyboard_requests() const { return keyboard_requests_; }
    bool quit_requested() const { return quit_; }

private:
    std::vector<std::string> opened_;
    int keyboard_requests_ = 0;
    bool quit_ = false;
    std::filesystem::path data_dir_;
};

}  // namespace quorin
