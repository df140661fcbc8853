#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// Work done off the main thread whose result reaches the main thread at the start of a frame.
class BackgroundWork {
  public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    // Returns at once, even while work runs: that work's result is dropped when it is done, so quitting
    // never waits for a read that takes long. Work and its result must therefore hold nothing that goes
    // with the runtime but through weak pointers.
    ~BackgroundWork();

    // Runs `work` on its own thread; the function it returns runs later on the main thread.
    void run(std::function<std::function<void()>()> work);
    // Runs the results of the work that has finished, in the order it was started.
    void deliverFinished();
    // Blocks until all started work has finished, delivering nothing; tests use it to make the next
    // frame's delivery certain.
    void waitAll();
    // Work started and not yet delivered.
    std::size_t pending() const;

  private:
    // Shared with the threads, which may outlive this object.
    struct Jobs {
        std::mutex lock;
        std::condition_variable finishedOne;
        // Under lock: how many are still running, and the results done, by the order they were started.
        std::size_t running = 0;
        std::map<std::uint64_t, std::function<void()>> finished;
        bool abandoned = false;
    };
    std::shared_ptr<Jobs> jobs_;
    std::uint64_t started_ = 0;
    std::uint64_t delivered_ = 0;
};
