// SPDX-License-Identifier: Apache-2.0
#pragma once
// Opening the answer store at start: the data folder is made when missing, a damaged file is
// set aside for a fresh store, and a folder that cannot be written still shows what it holds.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "progress/answer_store.h"

namespace quorin::progress {

struct OpenedStore {
    std::unique_ptr<AnswerStore> store;  // null when there is none to use
    bool read_only = false;              // shown, but nothing new can be recorded
    std::vector<std::string> log;        // lines for the log, one per thing that went wrong
};

// With Check::schema the pages are left for check_opened(), which can run off the start.
OpenedStore open_store(const std::filesystem::path& file, AnswerStore::Check check = AnswerStore::Check::whole);
// Reads every page of a store opened with Check::schema; a damaged one is closed, set aside and
// replaced by a fresh store, as open_store() does.
void check_opened(OpenedStore& opened, const std::filesystem::path& file);

}  // namespace quorin::progress
