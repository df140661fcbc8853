#include "runtime/BackgroundWork.h"

#include <chrono>

void BackgroundWork::run(std::function<std::function<void()>()> work) {
    jobs_.push_back(std::async(std::launch::async, std::move(work)));
}

void BackgroundWork::deliverFinished() {
    if (jobs_.empty()) return;
    std::vector<std::function<void()>> finished;
    std::erase_if(jobs_, [&](std::future<std::function<void()>>& job) {
        if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        finished.push_back(job.get());
        return true;
    });
    // Delivered after the list is settled: a result may start more work.
    for (auto& result : finished) {
        if (result) result();
    }
}

void BackgroundWork::waitAll() {
    for (auto& job : jobs_)
        job.wait();
}
