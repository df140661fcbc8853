#pragma once

#include "host/window/RendererChoice.h"

#include <SDL.h>

#include <functional>

// Asks the display the window is on whether it offers direct rendering, the sign that OpenGL may run on a
// graphics card, and what identifies it and its driver. On X11 one round trip to the server, well under a
// millisecond; making an OpenGL context to read its renderer's name takes a tenth of a second or more.
DisplaySigns askDisplay(SDL_Window* window, const std::function<const char*(const char*)>& environment);
