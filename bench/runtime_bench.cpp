// How the tweening kit and the event flow scale: one frame's tween update as the running tweens grow, and
// one press bubbling up through more and more parents.
#include "runtime/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/tween/TweenLite.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One frame's update of the kit with state.range(0) running tweens, each moving two properties of its own
// clip.
void tweenFrame(benchmark::State& state) {
    Runtime runtime{RuntimeOptions{}};
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<MovieClip> clips(count);
    Ease eases[] = {Linear::easeNone, Back::easeOut, Back::easeInOut, Expo::easeIn};
    for (std::size_t i = 0; i < count; ++i) {
        // Long enough that no tween completes while the benchmark runs.
        TweenLite::to(&clips[i], 1e9, {.x = 820, .rotation = 20, .ease = eases[i % 4]});
    }
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        runtime.tweens().advance(now);
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(runtime.tweens().count());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(tweenFrame)->Arg(10)->Arg(12)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct Listener {
    int heard = 0;
    void onPress(MouseEvent*) { ++heard; }
};

// One press dispatched from the deepest of a chain whose target has state.range(0) parents (the stage the
// last of them), with a listener on every level.
void pressBubbling(benchmark::State& state) {
    Stage stage;
    Listener listener;
    DisplayObjectContainer* parent = &stage;
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &listener, &Listener::onPress);
    for (int level = 0; level < state.range(0); ++level) {
        auto clip = std::make_unique<MovieClip>();
        clip->addEventListener(MouseEvent::MOUSE_DOWN, &listener, &Listener::onPress);
        parent = static_cast<MovieClip*>(parent->addChild(std::move(clip)));
    }
    DisplayObject* target = parent;
    for (auto _ : state) {
        MouseEvent press(MouseEvent::MOUSE_DOWN, 10, 20);
        target->dispatchEvent(press);
    }
    benchmark::DoNotOptimize(listener.heard);
    state.counters["listeners"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(pressBubbling)->Arg(2)->Arg(8)->Arg(32);

} // namespace

BENCHMARK_MAIN();
