#pragma once
#include <string>
#include <vector>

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

    const std::vector<std::string>& opened_urls() const { return opened_; }
    int keyboard_requests() const { return keyboard_requests_; }
    bool quit_requested() const { return quit_; }

private:
    std::vector<std::string> opened_;
    int keyboard_requests_ = 0;
    bool quit_ = false;
};

}  // namespace quorin
