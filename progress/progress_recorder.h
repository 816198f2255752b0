// SPDX-License-Identifier: Apache-2.0
#pragma once
// The child's progress on this device: every judged answer goes to the answer store (per
// account when logged in, "this device" otherwise), read back as the progress screen's figures
// and exported as CSV. Nothing here leaves the device, and no answer or account reaches the log.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/module.h"
#include "progress/answer_writer.h"
#include "progress/summary.h"

namespace quorin {
class Engine;
}

namespace quorin::progress {

// What an exercise reports at a judge point.
struct Judged {
    std::string exercise;
    std::string family;
    std::string asked;
    std::string given;
    std::string verdict;  // "right", "wrong" or "won"
    double seconds = 0;
};

class ProgressRecorder {
public:
    explicit ProgressRecorder(std::unique_ptr<AnswerStore> store, bool read_only = false,
                              AnswerWriter::First first = {})
        : writer_(std::move(store), std::move(first)), read_only_(read_only) {}
    AnswerWriter& writer() { return writer_; }
    // A store in a folder that cannot be written: read, never written.
    bool read_only() const { return read_only_; }

private:
    AnswerWriter writer_;
    bool read_only_;
};

inline constexpr const char* kStoreFile = "progress.sqlite";
inline constexpr const char* kThisDevice = "this device";

// Opens data_dir/progress.sqlite (making the folder when missing), with the frame systems that
// log the writer's failures and move export and forgetting on, and the driver's `progress`. A
// damaged store is set aside for a fresh one; one in a folder that cannot be written is opened
// read-only. When there is no store at all the app runs on without recording. Each of these says
// so in the log, once.
Module module(const std::filesystem::path& data_dir);
// The installed recorder, or nullptr.
ProgressRecorder* recorder(Engine& engine);

// The account answers are kept under now: the global "account" variable, "" for this device.
std::string current_account(Engine& engine);

// Frame thread: stamps the answer with the account and the device clock and queues it.
void record(Engine& engine, const Judged& judged);
// The figures for the current account, everything recorded so far included.
Summary summary(Engine& engine);
// Export and forgetting run off the frame thread, one at a time: `progress` hears the share done
// (0 to 1) each frame while they run, `done` their end on the frame thread. Both return false,
// and start nothing, while another runs or when there is no store.
// Writes every answer of the current account as CSV into the data directory; `done` hears the
// file's path, or "" (and a log line) when it cannot be written.
bool start_export(Engine& engine, std::function<void(double)> progress, std::function<void(const std::string&)> done);
// Deletes every answer of the current account, leaving none of their bytes in the file.
bool start_forget(Engine& engine, std::function<void(double)> progress, std::function<void(bool ok)> done);
bool job_running(Engine& engine);
// The same deletion at once, on the calling thread.
void forget(Engine& engine);

}  // namespace quorin::progress
