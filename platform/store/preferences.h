// SPDX-License-Identifier: Apache-2.0
#pragma once
// The persistent preferences store: integer and text values by key, kept in memory and written
// to one JSON file in the data directory by an explicit save().
//
// A key holds either an integer or a text; setting one kind replaces the other. Reading a key
// as the other kind gives the fallback, as reading a missing key does.
// Texts and keys must be valid UTF-8: a setter refuses anything else (one log line, false) rather
// than store a value that would read back changed.
// Several processes may save to one data directory: saves take turns under a lock file, and each
// save reads what is on disk, applies the keys this store set or deleted since its last save and
// writes that through a temporary file of its own; so no save loses another's keys.
// A file that cannot be read or parsed at open is renamed aside (name.corrupt-<UTC time>), one
// line goes to the log sink and the store starts empty; nothing in it is lost. Only a regular
// file of at most 4 MiB is read.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorin {

class Preferences {
public:
    using Value = std::variant<int, std::string>;
    using LogSink = std::function<void(std::string)>;

    explicit Preferences(std::filesystem::path data_dir, LogSink log = {},
                         std::string file_name = "prefs.json");

    bool has(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const;
    std::string get_text(std::string_view key, std::string fallback = {}) const;
    bool set_int(std::string_view key, int value);
    bool set_text(std::string_view key, std::string value);
    void delete_key(std::string_view key);
    void delete_all();

    // Writes every value to the file crash-safely (old or new contents survive, never a mix).
    // On failure the values stay in memory, the file keeps its old contents, the reason is
    // logged and false is returned.
    bool save();

    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // The file's text for these values (what save() writes).
    static std::string serialize(const std::map<std::string, Value, std::less<>>& values);
    // The values in a file's text; nullopt with the reason when it is not a store this code wrote.
    static std::optional<std::map<std::string, Value, std::less<>>> parse(const std::string& text,
                                                                         std::string& why);

private:
    void load();
    void log(std::string line) const;

    std::filesystem::path file_;
    LogSink log_;
    std::map<std::string, Value, std::less<>> values_;
    // Since the last save: keys set (a value) or deleted (none), and whether all were deleted
    // before them.
    std::map<std::string, std::optional<Value>, std::less<>> changes_;
    bool cleared_ = false;
};

}  // namespace quorin
