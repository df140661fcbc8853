#include "host/app/FrameLoop.h"

#include "host/draw/Renderer.h"
#include "host/window/Orientation.h"
#include "host/window/Window.h"

#include "runtime/Runtime.h"

FrameLoop::FrameLoop(Runtime& runtime, Window& window, Renderer& renderer, HostClock clock)
    : runtime_(runtime), window_(window), renderer_(renderer), clock_(std::move(clock)), input_(runtime),
      gameClock_(runtime.stage().frameRate), pacer_(runtime.stage().frameRate) {}

void FrameLoop::run(int frameLimit) {
    while (step() && (frameLimit <= 0 || frames_ < frameLimit)) {
    }
}

bool FrameLoop::step() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event))
        handle(event);
    if (closed_) return false;
    if (gameClock_.suspended()) {
        clock_.wait(-1);
        return true;
    }
    const double now = clock_.now();
    const double wait = pacer_.untilNextFrame(now);
    // Frames that take longer than their period leave no time to spare; the work must go on all the same,
    // or the art of a new window size would never be made.
    const bool starved = framesSinceIdle_ >= starvedFrames;
    // Under a millisecond the wait could not be measured out anyway.
    if (idleWork_ && frames_ > 0 && !idleSinceFrame_ && (wait >= 0.001 || starved)) {
        idleSinceFrame_ = true;
        framesSinceIdle_ = 0;
        // The work took time of its own: the wait is measured again at the next turn.
        idleWork_(wait);
        return true;
    }
    if (wait >= 0.001) {
        clock_.wait(wait);
        return true;
    }
    frame(now);
    return true;
}

void FrameLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            gameClock_.suspend();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (gameClock_.suspended()) {
                gameClock_.resume();
                pacer_.restart();
            }
            break;
        default:
            break;
        }
        return;
    default:
        break;
    }
    if (passOnDeviceTurn(event, window_.window(), runtime_)) return;
    // Taps on a suspended app are not the player's: nothing shows.
    if (gameClock_.suspended()) return;
    const Stage& stage = runtime_.stage();
    input_.handle(event, window_.geometry(stage.stageWidth, stage.stageHeight));
}

void FrameLoop::frame(double now) {
    pacer_.frameStarted(now);
    idleSinceFrame_ = false;
    ++framesSinceIdle_;
    runtime_.advance(gameClock_.tick(now));
    const Stage& stage = runtime_.stage();
    renderer_.draw(stage, window_.geometry(stage.stageWidth, stage.stageHeight).letterbox);
    window_.present();
    if (times_) times_->add(clock_.now() - now);
    ++frames_;
}
