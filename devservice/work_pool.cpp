// SPDX-License-Identifier: Apache-2.0
#include "devservice/work_pool.h"

#include <algorithm>
#include <cmath>

namespace quorin::devservice {

WorkPool::WorkPool(int threads, std::chrono::milliseconds max_wait, std::chrono::milliseconds first_estimate)
    : max_wait_(max_wait), estimate_ms_(static_cast<double>(std::max<std::int64_t>(1, first_estimate.count()))) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkPool::~WorkPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int WorkPool::submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // The new task starts once the ones before it have run, `threads` at a time.
        const double wait_ms = std::floor(static_cast<double>(in_pool_) / static_cast<double>(threads_.size())) * estimate_ms_;
        if (wait_ms > static_cast<double>(max_wait_.count()))
            return std::max(1, static_cast<int>(std::ceil(wait_ms / 1000)));
        ++in_pool_;
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return 0;
}

void WorkPool::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        try {
            task();
        } catch (...) {
            // A task answers its own failures; nothing may end the thread.
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lock.lock();
        --in_pool_;
        estimate_ms_ = 0.8 * estimate_ms_ + 0.2 * std::max(ms, 0.01);
    }
}

}  // namespace quorin::devservice
