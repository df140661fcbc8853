#include "host/window/Window.h"

#include "host/window/SdlError.h"

#include "runtime/lang/Log.h"

#include <algorithm>
#include <optional>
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

// A renderer of that kind, or of SDL's choice for nullopt; null when SDL cannot make it.
SDL_Renderer* makeRenderer(SDL_Window* window, std::optional<RendererKind> kind) {
    if (kind == RendererKind::Software) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        // Else SDL would show the software renderer's frames through an OpenGL texture, and load OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (kind == RendererKind::Gpu) {
        // No driver has an empty name: SDL takes its first accelerated one, whatever SDL_RENDER_DRIVER says.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    return SDL_CreateRenderer(window, -1, 0);
}

// The rasteriser that runs the OpenGL context current on this thread, as a renderer of SDL's on OpenGL
// leaves its own.
std::string openGlRasteriser() {
    constexpr unsigned glRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
} // namespace

Window::Window(const char* title, int stageWidth, int stageHeight) {
    const SDL_Point size = openingSize(stageWidth, stageHeight);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
}

std::string Window::openRenderer(const RendererPlan& plan) {
    // Rotated and resized art is smoother filtered; the host never draws with the graphics API itself, so
    // SDL may batch draws even when a renderer was named.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // No vsync: frames are paced to the movie's rate, not to the display's refresh.
    renderer_ = makeRenderer(window_, plan.kind);
    if (!renderer_ && plan.kind == RendererKind::Gpu) {
        warn(std::string("no GPU renderer (") + SDL_GetError() + "): drawing with the software renderer");
        renderer_ = makeRenderer(window_, RendererKind::Software);
    }
    if (!renderer_) throw SdlError(std::string("cannot draw in the window: ") + SDL_GetError());
    std::string rasteriser;
    if (plan.check && rendererName().starts_with("opengl")) {
        rasteriser = openGlRasteriser();
        if (isCpuRasteriser(rasteriser)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = makeRenderer(window_, RendererKind::Software);
            if (!renderer_) throw SdlError(std::string("cannot draw in the window: ") + SDL_GetError());
        }
    }
    // Shown only now: an OpenGL renderer makes SDL replace the window, and a window seen before that would
    // vanish under the player's (or a test's) eyes.
    SDL_ShowWindow(window_);
    return rasteriser;
}

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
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
