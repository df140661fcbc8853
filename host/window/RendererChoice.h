#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The two ways the program can draw: SDL's software renderer, or a renderer on the graphics API (OpenGL),
// which only pays where a graphics card runs it.
enum class RendererKind { Software, Gpu };

// "software" or "gpu" (as --renderer and SKIMORA_RENDERER name them); nullopt for anything else.
std::optional<RendererKind> rendererKindNamed(std::string_view name);
// The name rendererKindNamed reads.
const char* rendererKindName(RendererKind kind);

// True when an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU: Mesa's
// llvmpipe, softpipe and swrast, and the like. OpenGL there draws the game's frames for about seven times
// the CPU time of SDL's software renderer.
bool isCpuRasteriser(std::string_view glRenderer);

// What the display says about a graphics card before any renderer is made.
struct DisplaySigns {
    // False when the display could not be asked (not X11): nothing is known.
    bool asked = false;
    // The X server offers direct rendering (DRI2, DRI3 or NVIDIA's GLX): OpenGL may run on a graphics
    // card, or may not (a remote display, a virtual machine). Without it OpenGL can only rasterise on the
    // CPU, by the client's Mesa or by the server.
    bool directRendering = false;
    // What identifies the display and its driver, for the verdict kept in the cache.
    std::string identity;
};

// How the renderer is to be chosen before it is made.
struct RendererPlan {
    // The kind to make; nullopt leaves it to SDL (SDL_RENDER_DRIVER names a driver of its own).
    std::optional<RendererKind> kind;
    // Once the GPU renderer is made, ask OpenGL which rasteriser runs it and fall back to the software
    // renderer when it is the CPU (and keep the verdict).
    bool check = false;
    // Why, for a person.
    std::string reason;
};

// Chooses, in this order: the kind asked for (--renderer, else SKIMORA_RENDERER); SDL_RENDER_DRIVER when
// it is set (left to SDL); the software renderer where the environment makes OpenGL a CPU rasteriser
// (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER) or the display offers no direct rendering; else the verdict
// kept from an earlier run on this display; else the GPU renderer, checked once made.
RendererPlan planRenderer(std::optional<RendererKind> asked,
                          const std::function<const char*(const char*)>& environment,
                          const DisplaySigns& display, std::optional<RendererKind> kept);

// The environment variables that change which OpenGL driver a program gets, as "NAME=value" lines of
// those set: part of the identity a kept verdict is valid for.
std::string openGlEnvironment(const std::function<const char*(const char*)>& environment);
