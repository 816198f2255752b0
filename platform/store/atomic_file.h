#pragma once
// Replacing a file so that a crash or power cut at any moment leaves the old or the new
// contents, never a mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorin {

// Writes contents to a new, uniquely named private (0600) temporary file in the same directory, flushes it to disk, renames it over
// path and flushes the directory. Creates the directory when missing. Returns an empty string on
// success, else what went wrong (the old file is then untouched).
std::string write_file_atomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace quorin
