#pragma once

#include "host/WindowGeometry.h"

#include <SDL.h>

// The program's window and the renderer that draws into it. The window opens at the stage's shape, as
// large as fits the display up to the stage's own size, and can be resized freely; it asks for all the
// pixels of a high-density display. The renderer is made in a second step, as it takes SDL far longer than
// the window: the program has work to do meanwhile.
class Window {
  public:
    // Stage pixels. Throws SdlError when the window cannot be made.
    Window(const char* title, int stageWidth, int stageHeight);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Makes the renderer and shows the window, hidden until then; throws SdlError when it cannot be made.
    void openRenderer();

    SDL_Window* window() const { return window_; }
    // Null until openRenderer.
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's sizes and the letterbox of a stage of that size (stage pixels) in it, as they are now.
    WindowGeometry geometry(double stageWidth, double stageHeight) const;
    void present() { SDL_RenderPresent(renderer_); }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
