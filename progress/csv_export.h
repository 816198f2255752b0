// SPDX-License-Identifier: Apache-2.0
#pragma once
// The answers of one account as a CSV file a parent opens in a spreadsheet.
#include <filesystem>
#include <functional>
#include <string>

#include "progress/answer_store.h"

namespace quorin::progress {

// A CSV field: quoted when it holds a separator, a quote or a line break. A leading character
// that a spreadsheet would read as a formula, or strip before reading one (tab, CR), is defused
// with a quote mark.
std::string csv_field(const std::string& value);

// Writes every answer of the account, oldest first, to `file` through a temporary file of its
// own renamed over it: "" on success, else what went wrong (the old file is then untouched).
// `progress` hears the share written so far, 0 to 1, now and then.
std::string write_csv(AnswerStore& store, const std::string& account, const std::filesystem::path& file,
                      const std::function<void(double)>& progress = {});

}  // namespace quorin::progress
