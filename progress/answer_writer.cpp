// SPDX-License-Identifier: Apache-2.0
#include "progress/answer_writer.h"

#include <chrono>
#include <utility>

namespace quorin::progress {

namespace {
// Passes answers from any caller to the store through a queue that one thread empties. record()
// pushes under mutex_, and run() swaps the whole queue out and inserts it under store_mutex_, so a
// slow write does not hold up recording. flush() compares queued_ with written_count_ to learn
// when its answers have been dealt with.
constexpr auto kGather = std::chrono::milliseconds(200);  // a batch waits this long for more answers
// Ends the gathering early but is no upper limit: a batch takes whatever is queued.
constexpr std::size_t kBatch = 512;
}  // namespace

AnswerWriter::AnswerWriter(std::unique_ptr<AnswerStore> store, First first)
    : store_(std::move(store)), first_(std::move(first)) {
    queue_.reserve(kBatch);
    thread_ = std::thread([this] { run(); });
}

AnswerWriter::~AnswerWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that run() cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AnswerWriter::record(Answer answer) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(answer));
        ++queued_;
    }
    wake_.notify_one();
}

void AnswerWriter::flush() {
    std::unique_lock lock(mutex_);
    // With 10 queued and 7 written this waits for 10, and answers queued later do not prolong it.
    const std::uint64_t target = queued_;
    ++flushers_;
    wake_.notify_one();
    written_.wait(lock, [&] { return started_ && written_count_ >= target; });
    --flushers_;
}

// fn must not call with_store() again, since store_mutex_ is not recursive.
void AnswerWriter::with_store(const std::function<void(AnswerStore&)>& fn) {
    flush();
    std::lock_guard lock(store_mutex_);
    if (!store_) throw StoreError("progress is not recorded in this run");
    fn(*store_);
}

std::vector<std::string> AnswerWriter::take_errors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void AnswerWriter::run() {
    if (first_) {
        std::vector<std::string> errors;
        {
            std::lock_guard store_lock(store_mutex_);
            try {
                first_(store_, errors);
            } catch (const std::exception& e) {
                errors.push_back(e.what());
            }
        }
        std::lock_guard lock(mutex_);
        errors_.insert(errors_.end(), errors.begin(), errors.end());
    }
    std::unique_lock lock(mutex_);
    started_ = true;
    written_.notify_all();
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stops only on an empty queue, so answers left at shutdown are still written.
        if (queue_.empty() && stop_) return;
        // Let a burst of answers gather into one transaction, unless someone waits for them.
        if (!stop_ && queue_.size() < kBatch)
            wake_.wait_for(lock, kGather, [&] { return stop_ || flushers_ > 0 || queue_.size() >= kBatch; });
        std::vector<Answer> batch;
        batch.reserve(kBatch);
        batch.swap(queue_);
        lock.unlock();
        try {
            std::lock_guard store_lock(store_mutex_);
            if (!store_) throw StoreError("progress is not recorded in this run");
            store_->insert(batch);
        } catch (const std::exception& e) {
            lock.lock();
            errors_.push_back(std::string(e.what()) + " (" + std::to_string(batch.size()) + " answers not kept)");
            lock.unlock();
        }
        lock.lock();
        // A failed batch counts too, or flush() would wait forever.
        written_count_ += batch.size();
        written_.notify_all();
    }
}

}  // namespace quorin::progress
