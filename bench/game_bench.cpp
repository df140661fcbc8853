// One frame of play on the real main movie: the tweens of the wall cycle, enterframe with its gravity,
// floor test and scan of the eight wall columns. The duck flies where no wall or floor reaches it, so no
// frame scores, flaps or hits, and the benchmark counts the heap allocations such frames make.

#include "AllocationCount.h"
#include "PlayingGame.h"

#include <benchmark/benchmark.h>

namespace {

void frameOfPlay(benchmark::State& state) {
    PlayingGame play;
    const double coins = play.game().coin;
    const long before = allocationCount();
    for (auto _ : state) {
        play.hover();
        play.frame();
    }
    const long made = allocationCount() - before;
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (play.game().hitMe || play.game().coin != coins) state.SkipWithError("a frame hit or scored");
}
BENCHMARK(frameOfPlay);

} // namespace

BENCHMARK_MAIN();
