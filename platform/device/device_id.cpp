// SPDX-License-Identifier: Apache-2.0
#include "platform/device/device_id.h"

#include "platform/device/digest.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace quorin {
namespace {

// A file that can't be opened gives an empty string, which callers treat the same as an empty
// file.
std::string first_line(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

bool is_identifier(std::string_view s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string random_identifier() {
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Still unique enough for one machine: time and process.
        return md5_hex(std::to_string(::time(nullptr)) + ":" + std::to_string(::getpid()));
    }
    return to_hex(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

}  // namespace

std::vector<std::filesystem::path> default_machine_id_files() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string device_unique_identifier(const std::filesystem::path& data_dir,
                                     const std::vector<std::filesystem::path>& machine_id_files) {
    for (const auto& file : machine_id_files) {
        const std::string machine = first_line(file);
        if (!machine.empty())
            return sha256_hex("quorin-abc device\n" + machine + "\n" + std::to_string(::getuid()))
                .substr(0, 32);
    }

    const std::filesystem::path kept = data_dir / "device-id";
    std::string id = first_line(kept);
    if (!is_identifier(id)) {
        id = random_identifier();
        std::error_code ec;
        std::filesystem::create_directories(data_dir, ec);
        std::ofstream(kept) << id << "\n";  // if this fails the id lasts for this run only
    }
    return id;
}

}  // namespace quorin
