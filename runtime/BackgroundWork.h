#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

// Work done off the main thread whose result reaches the main thread at the start of a frame.
class BackgroundWork {
  public:
    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork() { waitAll(); }

    // Runs `work` on its own thread; the function it returns runs later on the main thread.
    void run(std::function<std::function<void()>()> work);
    // Runs the results of the work that has finished, in the order it was started.
    void deliverFinished();
    // Blocks until all started work has finished, delivering nothing; tests use it to make the next
    // frame's delivery certain.
    void waitAll();
    std::size_t pending() const { return jobs_.size(); }

  private:
    std::vector<std::future<std::function<void()>>> jobs_;
};
