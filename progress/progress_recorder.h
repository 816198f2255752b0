#pragma once
// The child's progress on this device: every judged answer goes to the answer store (per
// account when logged in, "this device" otherwise), read back as the progress screen's figures
// and exported as CSV. Nothing here leaves the device, and no answer or account reaches the log.
#include <filesystem>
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
    explicit ProgressRecorder(std::unique_ptr<AnswerStore> store) : writer_(std::move(store)) {}
    AnswerWriter& writer() { return writer_; }

private:
    AnswerWriter writer_;
};

inline constexpr const char* kStoreFile = "progress.sqlite";
inline constexpr const char* kThisDevice = "this device";

// Opens data_dir/progress.sqlite, with the frame system that logs the writer's failures and the
// driver's `progress`. When the store cannot be opened the app runs on without recording, and
// says so in the log.
Module module(const std::filesystem::path& data_dir);
// The installed recorder, or nullptr.
ProgressRecorder* recorder(Engine& engine);

// The account answers are kept under now: the global "account" variable, "" for this device.
std::string current_account(Engine& engine);

// Frame thread: stamps the answer with the account and the device clock and queues it.
void record(Engine& engine, const Judged& judged);
// The figures for the current account, everything recorded so far included.
Summary summary(Engine& engine);
// Writes every answer of the current account as CSV into the data directory; the file's path,
// or "" (and a log line) when it cannot be written.
std::string export_csv(Engine& engine);
// Deletes every answer of the current account.
void forget(Engine& engine);

}  // namespace quorin::progress
