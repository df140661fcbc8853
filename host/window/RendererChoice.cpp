/*
 * Chooses the renderer to make from what was asked, the environment, the display and any kept
 * verdict, and lists the environment variables that bear on OpenGL. planRenderer takes the first
 * rule that settles the choice and records why; its check flag has the window ask OpenGL
 * afterwards.
 */
#include "host/window/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Unset or empty counts as false, as do 0, false, no and off in any letter case; any other text,
// such as yes or 2, counts as true.
bool isTrue(const char* value) {
    if (!value || !*value) return false;
    const std::string text = lowered(value);
    return text != "0" && text != "false" && text != "no" && text != "off";
}

// The variables openGlEnvironment copies, in this fixed order, so the same settings always give
// the same identity text.
constexpr std::array<const char*, 6> openGlVariables = {
    "LIBGL_ALWAYS_SOFTWARE",     "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
    "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME",      "LIBGL_ALWAYS_INDIRECT"};
} // namespace

std::optional<RendererKind> rendererKindNamed(std::string_view name) {
    if (name == "software") return RendererKind::Software;
    if (name == "gpu") return RendererKind::Gpu;
    return std::nullopt;
}

const char* rendererKindName(RendererKind kind) {
    return kind == RendererKind::Software ? "software" : "gpu";
}

bool isCpuRasteriser(std::string_view glRenderer) {
    const std::string name = lowered(glRenderer);
    // Substrings of the lowered name are matched, so a renderer string with extra detail after the
    // rasteriser's name still matches.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr (",
                            "basic render driver", "software renderer"}) {
        if (name.find(cpu) != std::string::npos) return true;
    }
    return false;
}

RendererPlan planRenderer(std::optional<RendererKind> asked,
                          const std::function<const char*(const char*)>& environment,
                          const DisplaySigns& display, std::optional<RendererKind> kept) {
    // A kind that was asked for is never checked: it stands even where OpenGL would turn out to
    // run on the CPU.
    if (asked) return {asked, false, std::string("asked for the ") + rendererKindName(*asked) + " renderer"};
    if (const char* driver = environment("SDL_RENDER_DRIVER"); driver && *driver) {
        // SDL's own software renderer is ours, set up as ours is.
        if (lowered(driver) == "software")
            return {RendererKind::Software, false, "SDL_RENDER_DRIVER=software"};
        return {std::nullopt, false, std::string("SDL_RENDER_DRIVER=") + driver};
    }
    if (isTrue(environment("LIBGL_ALWAYS_SOFTWARE")))
        return {RendererKind::Software, false, "LIBGL_ALWAYS_SOFTWARE makes OpenGL rasterise on the CPU"};
    if (const char* gallium = environment("GALLIUM_DRIVER"); gallium && isCpuRasteriser(gallium))
        return {RendererKind::Software, false, "GALLIUM_DRIVER makes OpenGL rasterise on the CPU"};
    // Only a display that was asked and answered no decides here; a display that could not be
    // asked tells nothing and falls through.
    if (display.asked && !display.directRendering)
        return {RendererKind::Software, false,
                "the display offers no direct rendering: OpenGL would run on the CPU"};
    // A graphics card can only have gone since: that is checked again at no cost once the renderer is made.
    if (kept)
        return {kept, kept == RendererKind::Gpu,
                std::string("kept from an earlier run on this display: ") + rendererKindName(*kept)};
    return {RendererKind::Gpu, true, "OpenGL may run on a graphics card: checked once the renderer is made"};
}

std::string openGlEnvironment(const std::function<const char*(const char*)>& environment) {
    std::string lines;
    for (const char* name : openGlVariables) {
        // Unset and empty variables are skipped, so setting one to empty leaves the identity as if
        // it were unset.
        if (const char* value = environment(name); value && *value)
            lines.append(name).append("=").append(value).append("\n");
    }
    return lines;
}
