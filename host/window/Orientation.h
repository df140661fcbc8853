#pragma once

#include <SDL.h>

#include <string>

class Runtime;

// The stage orientation text for an SDL_DisplayOrientation value, "unknown" for any other. The side of
// the device that turned up names the turn: landscape with its right side up is a turn to the left.
std::string orientationName(int displayOrientation);

// The orientation of the display the window stands on, as the stage names it; "unknown" where SDL
// cannot tell.
std::string displayOrientation(SDL_Window* window);

// Passes a display turn of the window's display on to the runtime as a device turn; true when the event
// was one.
bool passOnDeviceTurn(const SDL_Event& event, SDL_Window* window, Runtime& runtime);
