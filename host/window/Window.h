#pragma once

#include "host/window/RendererChoice.h"
#include "host/window/WindowGeometry.h"

#include <SDL.h>

#include <string>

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

    // Makes the renderer the plan asks for and shows the window, hidden until then. Where the plan asks for
    // a check and OpenGL turns out to rasterise on the CPU, makes SDL's software renderer instead; where no
    // GPU renderer can be made, warns and does the same. Returns the name of the OpenGL rasteriser it
    // checked (GL_RENDERER), empty when it checked none. Throws SdlError when no renderer can be made.
    std::string openRenderer(const RendererPlan& plan = {});

    SDL_Window* window() const { return window_; }
    // Null until openRenderer.
    SDL_Renderer* renderer() const { return renderer_; }
    // SDL's name of the renderer's driver ("software", "opengl" ...); empty until openRenderer.
    std::string rendererName() const;
    // The window's sizes and the letterbox of a stage of that size (stage pixels) in it, as they are now.
    WindowGeometry geometry(double stageWidth, double stageHeight) const;
    void present() { SDL_RenderPresent(renderer_); }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
