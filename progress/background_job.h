// SPDX-License-Identifier: Apache-2.0
#pragma once
// Work on the answer store that takes longer than a frame (export, forgetting): it runs on a
// thread of its own, one at a time, and the frame thread hears each frame how far it is and, at
// the end, whether it succeeded.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quorin::progress {

class BackgroundJob {
public:
    // Runs off the frame thread; reports its share done (0 to 1) as it goes; true on success.
    using Work = std::function<bool(const std::function<void(double)>& report)>;
    using Progress = std::function<void(double share)>;
    using Done = std::function<void(bool ok)>;

    BackgroundJob() = default;
    ~BackgroundJob();  // waits for a job still running
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // False, and nothing started, while another job runs.
    bool start(Work work, Progress progress, Done done);
    bool running() const { return thread_.joinable(); }
    // Frame thread, once a frame: `progress` with the share so far, or `done` once the job has
    // ended. With `wait` (a lockstep clock) it first waits for the end.
    void poll(bool wait);

private:
    std::thread thread_;
    std::atomic<double> share_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
    bool finished_ = false;
    bool ok_ = false;
    Progress progress_;
    Done done_;
};

}  // namespace quorin::progress
