// SPDX-License-Identifier: Apache-2.0
#include "progress/store_opening.h"

#include "platform/store/set_aside.h"

namespace quorin::progress {

namespace fs = std::filesystem;

namespace {
// The store and its WAL keep together under the aside name, so the pair can still be read;
// the shared-memory index is only a cache of the WAL.
std::string set_aside(const fs::path& file) {
    const fs::path aside = aside_name(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return {};
    fs::path wal = file, aside_wal = aside, shm = file;
    wal += "-wal";
    aside_wal += "-wal";
    shm += "-shm";
    if (fs::exists(wal, ec)) fs::rename(wal, aside_wal, ec);
    fs::remove(shm, ec);
    return aside.filename().string();
}

// The damaged file (already closed) out of the way and a fresh store in its place.
void start_afresh(OpenedStore& opened, const fs::path& file, const StoreError& damage) {
    opened.store.reset();
    const std::string aside = set_aside(file);
    if (aside.empty()) {
        opened.log.push_back(std::string(damage.what()) + "; it cannot be set aside; progress is not recorded in this run");
        return;
    }
    try {
        opened.store = std::make_unique<AnswerStore>(file);
        opened.log.push_back(std::string(damage.what()) + "; kept as " + aside + "; a fresh store is started");
    } catch (const StoreError& again) {
        opened.log.push_back(std::string(damage.what()) + "; kept as " + aside + "; " + again.what() +
                             "; progress is not recorded in this run");
    }
}
}  // namespace

OpenedStore open_store(const fs::path& file, AnswerStore::Check check) {
    OpenedStore opened;
    // A first start with a data folder of its own: nothing has made it yet.
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    try {
        opened.store = std::make_unique<AnswerStore>(file, AnswerStore::Mode::read_write, check);
        return opened;
    } catch (const StoreError& e) {
        if (e.kind == StoreError::Kind::damaged) {
            start_afresh(opened, file, e);
            return opened;
        }
        if (e.kind != StoreError::Kind::cannot_write || !fs::exists(file, ec)) {
            opened.log.push_back(std::string(e.what()) + "; progress is not recorded in this run");
            return opened;
        }
        try {
            opened.store = std::make_unique<AnswerStore>(file, AnswerStore::Mode::read_only, check);
            opened.read_only = true;
            opened.log.push_back(std::string(e.what()) + "; progress is shown but not recorded in this run");
        } catch (const StoreError& again) {
            opened.log.push_back(std::string(e.what()) + "; " + again.what() + "; progress is not recorded in this run");
        }
    }
    return opened;
}

void check_opened(OpenedStore& opened, const fs::path& file) {
    if (!opened.store) return;
    try {
        opened.store->check_pages();
    } catch (const StoreError& e) {
        if (e.kind != StoreError::Kind::damaged) {
            opened.log.push_back(e.what());
        } else if (opened.read_only) {
            // A read-only folder cannot take a fresh store: what can be read is still shown.
            opened.log.push_back(std::string(e.what()) + "; some of the progress shown may be missing");
        } else {
            start_afresh(opened, file, e);
        }
    }
}

}  // namespace quorin::progress
