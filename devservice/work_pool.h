// SPDX-License-Identifier: Apache-2.0
#pragma once
// The threads that run the requests' work (password hashing is most of it), as many as the
// machine has cores, and a queue no longer than they can serve within a wait limit: a request
// beyond that is refused at once with a time to come back, instead of waiting longer.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorin::devservice {

class WorkPool {
public:
    // `first_estimate` is how long one task is taken to last until some have run.
    WorkPool(int threads, std::chrono::milliseconds max_wait, std::chrono::milliseconds first_estimate);
    ~WorkPool();  // drops what is still queued, waits for what runs
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Queues the task: 0. When it would wait longer than the limit, nothing is queued and the
    // answer is the whole seconds after which to try again (at least 1).
    int submit(std::function<void()> task);

    int threads() const { return static_cast<int>(threads_.size()); }

private:
    void run();

    const std::chrono::milliseconds max_wait_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    int in_pool_ = 0;          // queued or running
    double estimate_ms_ = 0;   // a moving average of how long a task lasts
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace quorin::devservice
