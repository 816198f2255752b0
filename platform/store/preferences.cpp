#include "platform/store/preferences.h"

#include "platform/store/atomic_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

namespace quorin {
namespace {

// Parses the file's text; nullopt with the reason when it is not a store this code wrote.
std::optional<std::map<std::string, Preferences::Value, std::less<>>> parse_store(
    const std::string& text, std::string& why) {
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

std::filesystem::path aside_name(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = file.string() + ".corrupt-" + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

}  // namespace

Preferences::Preferences(std::filesystem::path data_dir, LogSink log, std::string file_name)
    : file_(std::move(data_dir) / file_name), log_(std::move(log)) {
    load();
}

void Preferences::log(std::string line) const {
    if (log_) log_(std::move(line));
}

void Preferences::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec) && !ec) return;  // first start: nothing stored yet

    std::string why;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in && (text << in.rdbuf(), !in.bad()) && std::filesystem::is_regular_file(file_, ec)) {
        if (auto values = parse_store(text.str(), why)) {
            values_ = std::move(*values);
            return;
        }
    } else {
        why = std::string("unreadable: ") + std::strerror(errno ? errno : EIO);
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

void Preferences::set_int(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void Preferences::set_text(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::delete_all() { values_.clear(); }

std::string Preferences::serialize(const std::map<std::string, Value, std::less<>>& values) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, v] : values)
        std::visit([&, &k = key](const auto& x) { prefs[k] = x; }, v);
    nlohmann::json doc = {{"format", 1}, {"prefs", std::move(prefs)}};
    // Invalid UTF-8 in a text is written with replacement characters rather than failing the save.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Preferences::save() {
    const std::string why = write_file_atomically(file_, serialize(values_));
    if (why.empty()) return true;
    log("preferences not saved: " + why);
    return false;
}

}  // namespace quorin
