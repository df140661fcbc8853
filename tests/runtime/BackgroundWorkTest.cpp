#include "runtime/BackgroundWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(BackgroundWork, DeliversResultsOnTheCallingThreadInTheOrderTheWorkStarted) {
    BackgroundWork work;
    std::vector<int> delivered;
    // Each job waits for the one started after it, so they finish last first.
    std::promise<void> secondDone;
    std::promise<void> thirdDone;
    work.run([&, done = secondDone.get_future().share()]() -> std::function<void()> {
        done.wait();
        return [&] { delivered.push_back(1); };
    });
    work.run([&, done = thirdDone.get_future().share()]() -> std::function<void()> {
        done.wait();
        secondDone.set_value();
        return [&] { delivered.push_back(2); };
    });
    work.run([&]() -> std::function<void()> {
        thirdDone.set_value();
        return [&] { delivered.push_back(3); };
    });
    EXPECT_EQ(work.pending(), 3u);
    work.waitAll();
    EXPECT_TRUE(delivered.empty()) << "results wait for the main thread to ask";

    work.deliverFinished();
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(work.pending(), 0u);
}

TEST(BackgroundWork, GoingAwayDoesNotWaitForWorkUnderWayAndDropsItsResult) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    // Set by the job: whether the gate opened, rather than the wait giving up as it does only when going
    // away waits for the job.
    std::promise<bool> gateOpened;
    std::future<bool> jobSawTheGate = gateOpened.get_future();
    // Kept by the result; its deleter tells when the result is gone.
    std::promise<void> resultGone;
    std::future<void> resultWasDropped = resultGone.get_future();
    bool resultRan = false;
    {
        BackgroundWork work;
        work.run([&, opened]() -> std::function<void()> {
            gateOpened.set_value(opened.wait_for(std::chrono::seconds(60)) == std::future_status::ready);
            std::shared_ptr<int> token(new int(0), [&](int* value) {
                delete value;
                resultGone.set_value();
            });
            return [&, token] { resultRan = true; };
        });
    }
    gate.set_value();
    EXPECT_TRUE(jobSawTheGate.get()) << "going away waited for the work";
    resultWasDropped.wait();
    EXPECT_FALSE(resultRan);
}

TEST(BackgroundWork, WorkThatThrowsFailsTheFrameThatDeliversIt) {
    BackgroundWork work;
    work.run([]() -> std::function<void()> { throw std::runtime_error("unreadable"); });
    work.waitAll();
    EXPECT_THROW(work.deliverFinished(), std::runtime_error);
}

} // namespace
