// One frame of play on the real main movie: the tweens of the wall cycle, enterframe with its gravity,
// floor test and scan of the eight wall columns. The duck flies where no wall or floor reaches it, so no
// frame scores, flaps or hits, and the benchmark counts the heap allocations such frames make.

#include "game/GameClasses.h"
#include "game/MainTimeline.h"
#include "runtime/Runtime.h"
#include "runtime/lang/Trace.h"
#include "runtime/share/ShareExtension.h"
#include "runtime/storage/SharedObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace {

std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
    throw std::bad_alloc();
}

constexpr double frameSeconds = 1.0 / 60;

// The game from its start-up to the first frame of play, with the save store in a folder of its own.
class PlayingGame {
  public:
    PlayingGame()
        : storeFolder_(std::filesystem::temp_directory_path() /
                       ("skimora-bench-" + std::to_string(getpid()))),
          runtime_(RuntimeOptions{assets()}) {
        SharedObject::setFolder(storeFolder_);
        // Start-up creates the one sharing extension; each run of the benchmark starts the game anew.
        ShareExtension::destroy();
        setTraceSink([](const std::string&) {});
        registerGameClasses(runtime_.classes());
        runtime_.load(assets() / "main.json", now_);
        game_ = dynamic_cast<MainTimeline*>(&runtime_.root());
        const Rectangle play = game_->myTitle->child<DisplayObject>("playBtn")->getBounds(nullptr);
        press(play.x + play.width / 2, play.y + play.height / 2);
        // Let the duck picture arrive before anything is measured.
        runtime_.background().waitAll();
        press(40, 600);
        press(40, 600);
        // Out of reach of every wall and of the floor: whatever x the walls pass, none comes this far left.
        game_->player->x = -5000;
        // A first pass of the wall cycle: the tween engine makes its record of each row once per run, when
        // the row's first leg starts; what is measured is the play that follows.
        for (int n = 0; n < 9 * 60; ++n)
            frame();
    }
    ~PlayingGame() {
        setTraceSink({});
        std::error_code ignored;
        std::filesystem::remove_all(storeFolder_, ignored);
    }

    void frame() {
        now_ += frameSeconds;
        runtime_.advance(now_);
    }
    MainTimeline& game() { return *game_; }

  private:
    static std::filesystem::path assets() { return std::filesystem::path(SKIMORA_SOURCE_DIR) / "assets"; }
    void press(double x, double y) {
        runtime_.press(x, y);
        frame();
    }

    std::filesystem::path storeFolder_;
    Runtime runtime_;
    MainTimeline* game_ = nullptr;
    double now_ = 0;
};

void frameOfPlay(benchmark::State& state) {
    PlayingGame play;
    MovieClip& player = *play.game().player;
    double& speedY = player.prop("speedY");
    const double coins = play.game().coin;
    const long before = allocations.load();
    for (auto _ : state) {
        // Hovering: the frame's gravity and move, never a fall that runs away.
        player.y = 400;
        speedY = 0;
        play.frame();
    }
    const long made = allocations.load() - before;
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (play.game().hitMe || play.game().coin != coins) state.SkipWithError("a frame hit or scored");
}
BENCHMARK(frameOfPlay);

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

BENCHMARK_MAIN();
