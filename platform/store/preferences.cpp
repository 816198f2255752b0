// SPDX-License-Identifier: Apache-2.0
#include "platform/store/preferences.h"

#include "platform/store/atomic_file.h"
#include "platform/store/set_aside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

namespace quorin {
namespace {

// A preferences file is a few KiB; anything far larger is not one this code wrote.
constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

// Serializing is the test: with its default settings dump throws a type_error on invalid UTF-8.
// Refusing such text in the setters keeps serialize from throwing later, inside save.
bool is_utf8(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Reads the whole file: a regular file only (never a FIFO or a device, which could block or
// never end), at most kMaxFileSize bytes. nullopt with the reason otherwise.
std::optional<std::string> read_store_file(const std::filesystem::path& file, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::string("unreadable: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st{};
    std::optional<std::string> text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) {
        why = "larger than " + std::to_string(kMaxFileSize / (1024 * 1024)) + " MiB";
    } else {
        // Sized for what the file holds now (one byte more shows it grew), grown only if it
        // did: a whole limit's worth of zeroed memory would cost more than the start-up reads.
        std::string buf(static_cast<std::size_t>(st.st_size) + 1, '\0');
        std::size_t got = 0;
        while (got <= kMaxFileSize) {
            if (got == buf.size()) buf.resize(std::min(buf.size() * 2, kMaxFileSize + 1));
            const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) why = std::string("unreadable: ") + std::strerror(errno);
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got > kMaxFileSize) {
            why = "larger than " + std::to_string(kMaxFileSize / (1024 * 1024)) + " MiB";
        } else if (why.empty()) {
            buf.resize(got);
            text = std::move(buf);
        }
    }
    ::close(fd);
    return text;
}

// Holds an exclusive lock on "<file>.lock" for the life of the object, so that saves from
// several processes on one data directory happen one after the other.
class SaveLock {
public:
    // A failure is kept in why_ instead of thrown, and save checks it before it touches the
    // directory.
    explicit SaveLock(const std::filesystem::path& file) {
        std::error_code ec;
        // The directory may not exist before the first save. The error is not checked here, as the
        // open below then fails and gives the reason.
        std::filesystem::create_directories(file.parent_path(), ec);
        const std::string name = file.string() + ".lock";
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd_ < 0) {
            why_ = "cannot open " + name + ": " + std::strerror(errno);
            return;
        }
        // Waits until the present holder lets go; a signal only restarts the wait.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            why_ = "cannot lock " + name + ": " + std::strerror(errno);
            break;
        }
    }
    ~SaveLock() {
        // Closing the descriptor releases the lock. The lock file itself stays, since deleting it
        // could let two processes lock different files under one name.
        if (fd_ >= 0) ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    std::string why_;
};

// Temporary files left by a save that was killed; only called under the save lock, when no
// other save is writing one.
void remove_stale_temporaries(const std::filesystem::path& file) {
    // For prefs.json this matches names such as prefs.json.tmp-a1B2c3, made by
    // write_file_atomically, but not prefs.json.lock or the copies set aside as corrupt.
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ::unlink(entry.path().c_str());
    }
}

}  // namespace

// All or nothing: a single value of the wrong kind rejects the whole file, and why then names its
// key.
std::optional<std::map<std::string, Preferences::Value, std::less<>>> Preferences::parse(
    const std::string& text, std::string& why) {
    // The false argument makes bad input yield a discarded value instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = text.empty() ? "empty file" : "not valid JSON";
        return std::nullopt;
    }
    const auto prefs = doc.is_object() ? doc.find("prefs") : doc.end();
    if (!doc.is_object() || prefs == doc.end() || !prefs->is_object()) {
        why = "no \"prefs\" object";
        return std::nullopt;
    }
    std::map<std::string, Preferences::Value, std::less<>> values;
    for (const auto& [key, v] : prefs->items()) {
        // The range check keeps a number from being cut down to an int: 3000000000 is refused, as
        // are 1.5, true and null.
        if (v.is_string()) {
            values.emplace(key, v.get<std::string>());
        } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX) {
            values.emplace(key, v.get<int>());
        } else {
            why = "value of \"" + key + "\" is neither an integer nor a text";
            return std::nullopt;
        }
    }
    return values;
}


Preferences::Preferences(std::filesystem::path data_dir, LogSink log, std::string file_name)
    : file_(std::move(data_dir) / file_name), log_(std::move(log)) {
    // Runs in the body because it may log, which needs log_ to be set.
    load();
}

void Preferences::log(std::string line) const {
    if (log_) log_(std::move(line));
}

void Preferences::load() {
    std::error_code ec;
    // An error from exists is not taken for a missing file; it goes on to the read instead.
    if (!std::filesystem::exists(file_, ec) && !ec) return;  // first start: nothing stored yet

    std::string why;
    if (const auto text = read_store_file(file_, why)) {
        if (auto values = parse(*text, why)) {
            values_ = std::move(*values);
            return;
        }
    }

    const std::filesystem::path aside = aside_name(file_);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log("preferences file " + file_.string() + " is corrupt (" + why +
            "); it could not be moved aside (" + ec.message() + "); starting empty");
    } else {
        log("preferences file " + file_.string() + " is corrupt (" + why + "); kept as " +
            aside.filename().string() + "; starting empty");
    }
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

// A key that holds a text also yields the fallback; nothing is converted, so a stored text of 12
// is not read as the number 12.
int Preferences::get_int(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::get_text(std::string_view key, std::string fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool Preferences::set_int(std::string_view key, int value) {
    if (!is_utf8(key)) {
        log("preference not set: its key is not valid UTF-8");
        return false;
    }
    values_.insert_or_assign(std::string(key), value);
    changes_.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool Preferences::set_text(std::string_view key, std::string value) {
    if (!is_utf8(key) || !is_utf8(value)) {
        log(is_utf8(key) ? "preference " + std::string(key) + " not set: its text is not valid UTF-8"
                         : "preference not set: its key is not valid UTF-8");
        return false;
    }
    changes_.insert_or_assign(std::string(key), Value(value));
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

void Preferences::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    changes_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::delete_all() {
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

std::string Preferences::serialize(const std::map<std::string, Value, std::less<>>& values) {
    nlohmann::json prefs = nlohmann::json::object();
    // An int becomes a JSON number and a string a JSON text, which is how parse tells the two
    // types apart again.
    for (const auto& [key, v] : values)
        std::visit([&, &k = key](const auto& x) { prefs[k] = x; }, v);
    nlohmann::json doc = {{"format", 1}, {"prefs", std::move(prefs)}};
    // The setters admit only valid UTF-8, so every text is written exactly as it was set.
    return doc.dump(2) + "\n";
}

bool Preferences::save() {
    const SaveLock lock(file_);
    std::string why = lock.why();
    if (why.empty()) {
        remove_stale_temporaries(file_);
        // What other stores saved since this one read the file stays; a file that cannot be
        // read now is replaced by what this store holds.
        std::map<std::string, Value, std::less<>> merged = values_;
        std::error_code ec;
        if (std::filesystem::exists(file_, ec)) {
            std::string unreadable;
            if (const auto text = read_store_file(file_, unreadable))
                if (auto disk = parse(*text, unreadable)) merged = std::move(*disk);
        }
        if (cleared_) merged.clear();
        for (const auto& [key, change] : changes_) {
            if (change) merged.insert_or_assign(key, *change);
            else if (const auto it = merged.find(key); it != merged.end()) merged.erase(it);
        }
        why = write_file_atomically(file_, serialize(merged));
        if (why.empty()) {
            values_ = std::move(merged);
            changes_.clear();
            cleared_ = false;
            return true;
        }
    }
    log("preferences not saved: " + why);
    return false;
}

}  // namespace quorin
