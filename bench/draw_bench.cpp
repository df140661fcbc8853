// One frame of play on the real main movie as the program runs it, drawing included: Runtime::advance,
// the renderer drawing the stage into a window, SDL presenting it and the renderer's preparing ahead in
// the time to spare, with SDL's software renderer on its offscreen video driver so it runs without a
// display. The way to play draws every frame, so every
// piece of art that play shows has shown once; the benchmark counts the heap allocations of the frames
// that follow, in which nothing is scored, flapped or hit.

#include "AllocationCount.h"
#include "PlayingGame.h"

#include "host/draw/Renderer.h"
#include "host/window/SdlLibraries.h"
#include "host/window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The program's window, renderer and drawing, headless.
class HeadlessHost {
  public:
    HeadlessHost() : window_("Skimora", 640, 960) {
        window_.openRenderer();
        renderer_.emplace(window_.renderer(), PlayingGame::assets());
    }
    // Draws the stage and presents it, as a frame of the program does.
    void draw(Stage& stage) {
        renderer_->draw(stage, window_.geometry(stage.stageWidth, stage.stageHeight).letterbox);
        window_.present();
    }
    // What the program does in the time a frame leaves spare, here with half a frame to spare.
    void idle(Stage& stage) {
        renderer_->prepareAhead(stage, window_.geometry(stage.stageWidth, stage.stageHeight).letterbox,
                                1.0 / 120);
    }
    // Makes ready at once all that idle() began, as the program does over its first frames.
    void finishPreparing() { renderer_->finishPreparing(); }

  private:
    static bool headless() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        return true;
    }
    bool headless_ = headless();
    SdlLibraries sdl_;
    Window window_;
    std::optional<Renderer> renderer_;
};

void frameOfPlayDrawn(benchmark::State& state) {
    HeadlessHost host;
    Stage* stage = nullptr;
    PlayingGame play([&] {
        if (!stage) {
            stage = &Runtime::current().stage();
            host.idle(*stage);
            host.finishPreparing();
        }
        host.draw(*stage);
        host.idle(*stage);
    });
    const double coins = play.game().coin;
    const long before = allocationCount();
    for (auto _ : state) {
        play.hover();
        play.frame();
        host.draw(*stage);
        host.idle(*stage);
    }
    const long made = allocationCount() - before;
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (play.game().hitMe || play.game().coin != coins) state.SkipWithError("a frame hit or scored");
}
BENCHMARK(frameOfPlayDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
