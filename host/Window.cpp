#include "host/Window.h"

#include "host/SdlError.h"

#include <algorithm>
#include <string>

namespace {
// The largest size of the stage's shape, no larger than the stage, that leaves some room on the display.
SDL_Point openingSize(int stageWidth, int stageHeight) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {stageWidth, stageHeight};
    const double room = 0.9;
    const double scale = std::min({1.0, room * usable.w / stageWidth, room * usable.h / stageHeight});
    return {std::max(1, static_cast<int>(stageWidth * scale)),
            std::max(1, static_cast<int>(stageHeight * scale))};
}
} // namespace

Window::Window(const char* title, int stageWidth, int stageHeight) {
    const SDL_Point size = openingSize(stageWidth, stageHeight);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
}

void Window::openRenderer() {
    // Rotated and resized art is smoother filtered; the host never draws with the graphics API itself, so
    // SDL may batch draws even when a renderer was named.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // No vsync: frames are paced to the movie's rate, not to the display's refresh.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) throw SdlError(std::string("cannot draw in the window: ") + SDL_GetError());
    // Shown only now: an OpenGL renderer makes SDL replace the window, and a window seen before that would
    // vanish under the player's (or a test's) eyes.
    SDL_ShowWindow(window_);
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

WindowGeometry Window::geometry(double stageWidth, double stageHeight) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0)
        SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
    return WindowGeometry::of(windowWidth, windowHeight, outputWidth, outputHeight, stageWidth, stageHeight);
}
