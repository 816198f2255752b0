// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes answers to the store on its own thread, in batches, so that recording on the frame
// thread is only a push onto a queue.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "progress/answer_store.h"

namespace quorin::progress {

class AnswerWriter {
public:
    // Before anything else, `first` may look at the store on the writer's thread, replace it (or
    // leave none) and name what went wrong; nothing reaches the store until it is done.
    using First = std::function<void(std::unique_ptr<AnswerStore>& store, std::vector<std::string>& errors)>;
    explicit AnswerWriter(std::unique_ptr<AnswerStore> store, First first = {});
    ~AnswerWriter();  // writes what is queued, then stops
    AnswerWriter(const AnswerWriter&) = delete;
    AnswerWriter& operator=(const AnswerWriter&) = delete;

    // Frame thread: queues the answer and returns.
    void record(Answer answer);
    // Waits until every answer queued before the call is in the store.
    void flush();
    // Runs fn with the store after a flush, while no batch is written.
    void with_store(const std::function<void(AnswerStore&)>& fn);
    // Failures of the writer thread since the last call (texts without personal data).
    std::vector<std::string> take_errors();

private:
    void run();

    std::unique_ptr<AnswerStore> store_;
    std::mutex store_mutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Answer> queue_;
    std::uint64_t queued_ = 0;   // answers ever queued
    std::uint64_t written_count_ = 0;  // answers ever taken by a finished batch
    std::vector<std::string> errors_;
    int flushers_ = 0;  // callers waiting in flush()
    First first_;
    bool started_ = false;  // `first` has run
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace quorin::progress
