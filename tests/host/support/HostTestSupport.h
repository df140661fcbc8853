#pragma once

#include "runtime/Runtime.h"
#include "tests/support/WarningRecorder.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The small movie and art that the host's tests draw.
std::filesystem::path fixtureFolder();
// A bold sans font of the system's, named by an absolute path (a font path the assets folder does not
// hold is taken as it is).
std::string systemFont();

// Makes SDL run without a display or a sound card: the offscreen video driver, the dummy audio driver
// and the software renderer.
void useHeadlessSdl();

// Adds to `parent` an object that draws `art` in `artBox` (its own pixels), placed at (x, y).
DisplayObject* addShape(DisplayObjectContainer& parent, const std::string& art, Rectangle artBox,
                        double x = 0, double y = 0);

// A runtime that knows the root class of the fixture movie and has loaded it.
struct FixtureRuntime {
    FixtureRuntime();
    Runtime runtime;
};

// An RGB colour of a pixel.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
void PrintTo(const Rgb& colour, std::ostream* out);
// True when each channel is within `tolerance` of the other's.
bool near(Rgb a, Rgb b, int tolerance = 3);

// A software renderer drawing into pixels in memory, with no window.
class SoftwareTarget {
  public:
    SoftwareTarget(int width, int height);
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget();

    SDL_Renderer* renderer() const { return renderer_; }
    Rgb pixel(int x, int y) const;

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
