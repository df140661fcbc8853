#include "runtime/BackgroundWork.h"

#include <exception>
#include <thread>
#include <utility>
#include <vector>

BackgroundWork::BackgroundWork() : jobs_(std::make_shared<Jobs>()) {}

BackgroundWork::~BackgroundWork() {
    std::map<std::uint64_t, std::function<void()>> undelivered;
    const std::lock_guard guard(jobs_->lock);
    jobs_->abandoned = true;
    undelivered.swap(jobs_->finished);
}

void BackgroundWork::run(std::function<std::function<void()>()> work) {
    const std::uint64_t order = started_++;
    {
        const std::lock_guard guard(jobs_->lock);
        ++jobs_->running;
    }
    try {
        std::thread([jobs = jobs_, order, work = std::move(work)] {
            std::function<void()> result;
            try {
                result = work();
            } catch (...) {
                // Thrown on the main thread when delivered, as a failure of the frame that delivers it.
                result = [error = std::current_exception()] { std::rethrow_exception(error); };
            }
            const std::lock_guard guard(jobs->lock);
            --jobs->running;
            // An abandoned result is dropped on this thread, when `result` goes.
            if (!jobs->abandoned) jobs->finished.emplace(order, std::move(result));
            jobs->finishedOne.notify_all();
        }).detach();
    } catch (...) {
        const std::lock_guard guard(jobs_->lock);
        --jobs_->running;
        --started_;
        throw;
    }
}

void BackgroundWork::deliverFinished() {
    std::vector<std::function<void()>> results;
    {
        const std::lock_guard guard(jobs_->lock);
        if (jobs_->finished.empty()) return;
        for (auto& [order, result] : jobs_->finished)
            results.push_back(std::move(result));
        jobs_->finished.clear();
    }
    // Delivered once the lock is let go: a result may start more work.
    for (auto& result : results) {
        ++delivered_;
        if (result) result();
    }
}

void BackgroundWork::waitAll() {
    std::unique_lock guard(jobs_->lock);
    jobs_->finishedOne.wait(guard, [this] { return jobs_->running == 0; });
}

std::size_t BackgroundWork::pending() const {
    return static_cast<std::size_t>(started_ - delivered_);
}
