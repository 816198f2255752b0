// SPDX-License-Identifier: Apache-2.0
#include "progress/background_job.h"

#include <utility>

namespace quorin::progress {

// Runs one job at a time on its own thread and reports back through poll(). A joinable thread_
// marks the job as running, even after its work has ended, until poll() joins it. The callbacks
// run only inside poll(), so destruction waits for the work but does not call `done`.
BackgroundJob::~BackgroundJob() {
    if (thread_.joinable()) thread_.join();
}

bool BackgroundJob::start(Work work, Progress progress, Done done) {
    if (thread_.joinable()) return false;
    share_ = 0;
    finished_ = false;
    ok_ = false;
    progress_ = std::move(progress);
    done_ = std::move(done);
    thread_ = std::thread([this, work = std::move(work)] {
        bool ok = false;
        try {
            ok = work([this](double share) { share_ = share; });
        } catch (...) {
            ok = false;
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        ok_ = ok;
        ended_.notify_all();
    });
    return true;
}

void BackgroundJob::poll(bool wait) {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        if (wait) ended_.wait(lock, [&] { return finished_; });
        if (!finished_) {
            // Released first so that a slow callback does not keep the worker from marking its
            // end.
            lock.unlock();
            if (progress_) progress_(share_);
            return;
        }
    }
    thread_.join();
    // Taken out first: `done` may start the next job.
    Done done = std::exchange(done_, {});
    progress_ = {};
    if (done) done(ok_);
}

}  // namespace quorin::progress
