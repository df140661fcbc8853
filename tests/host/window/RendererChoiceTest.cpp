/*
 * Checks the decision logic for drawing with SDL's software renderer or a GPU one. isCpuRasteriser
 * classifies an OpenGL renderer string, and rendererKindNamed parses the two exact kind names.
 * planRenderer weighs an explicit request, environment variables, display signs and a verdict kept
 * from earlier into a plan of kind, check flag and reason. openGlEnvironment lists the relevant
 * variables that are set. The environment reaches every function as a lookup that returns null for
 * unset names, so the process environment is never read.
 */
#include "host/window/RendererChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Matching looks anywhere in the string and ignores case, so "LLVMPIPE" and "Mesa DRI swrast" both
// count. A card whose string merely mentions LLVM does not count, and neither does an empty
// string.
TEST(RendererChoice, TellsTheCpuRasterisersFromGraphicsCards) {
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                            "Mesa DRI swrast", "SWR (LLVM 12.0.0, 256 bits)",
                            "D3D12 (Microsoft Basic Render Driver)", "Apple Software Renderer", "LLVMPIPE"})
        EXPECT_TRUE(isCpuRasteriser(cpu)) << cpu;
    for (const char* card :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6)",
          "NVIDIA GeForce GTX 1080/PCIe/SSE2", "virgl (Mesa Intel(R) Xe Graphics)", ""})
        EXPECT_FALSE(isCpuRasteriser(card)) << card;
}

// Only the exact lowercase names parse. Other case, a trailing space, an empty string or a driver
// name all give nullopt, and rendererKindName round-trips through the parser.
TEST(RendererChoice, NamesTheTwoKinds) {
    EXPECT_EQ(rendererKindNamed("software"), RendererKind::Software);
    EXPECT_EQ(rendererKindNamed("gpu"), RendererKind::Gpu);
    for (const char* other : {"", "opengl", "GPU", "software "})
        EXPECT_EQ(rendererKindNamed(other), std::nullopt) << other;
    EXPECT_EQ(rendererKindNamed(rendererKindName(RendererKind::Gpu)), RendererKind::Gpu);
}

// Each case gives a request, an environment, display signs and a kept verdict. It expects a kind
// and whether that kind must still be checked, where an empty kind leaves the choice to SDL's own
// driver.
TEST(RendererChoice, ChoosesByWhatWasAskedThenTheEnvironmentThenTheDisplay) {
    const DisplaySigns unknown{};
    // The signs are given by position. These two differ in their second field, and when nothing
    // else decides, only the one with it false leads to software.
    const DisplaySigns noDirectRendering{true, false, "x11"};
    const DisplaySigns directRendering{true, true, "x11 DRI3"};
    using Kind = std::optional<RendererKind>;
    // The empty optional means "no kind": as a request it means nothing was asked, and as a result
    // it means SDL picks the driver.
    const Kind software = RendererKind::Software, gpu = RendererKind::Gpu, sdls = std::nullopt;
    struct Case {
        const char* what;
        Kind asked;
        std::map<std::string, std::string> environment;
        DisplaySigns display;
        Kind kept;
        Kind kind;
        bool check;
    };
    // Read down the table for the order. A request wins outright, unchecked. Next comes
    // SDL_RENDER_DRIVER: a GPU driver name leaves SDL to choose, and "software" forces software.
    // Next is LIBGL_ALWAYS_SOFTWARE: "true" forces software, and "0" gives a checked GPU.
    // GALLIUM_DRIVER comes next, then a display without direct rendering, then the kept verdict,
    // where only a GPU verdict is checked again. Otherwise the result is a checked GPU, even when
    // the display could not be asked.
    const Case cases[] = {
        {"asked for beats everything",
         gpu,
         {{"LIBGL_ALWAYS_SOFTWARE", "1"}},
         noDirectRendering,
         software,
         gpu,
         false},
        {"asked for software",
         software,
         {{"SDL_RENDER_DRIVER", "opengl"}},
         directRendering,
         gpu,
         software,
         false},
        {"SDL's own driver named",
         sdls,
         {{"SDL_RENDER_DRIVER", "opengles2"}},
         noDirectRendering,
         sdls,
         sdls,
         false},
        {"SDL's software driver named",
         sdls,
         {{"SDL_RENDER_DRIVER", "software"}},
         directRendering,
         gpu,
         software,
         false},
        {"Mesa forced to software",
         sdls,
         {{"LIBGL_ALWAYS_SOFTWARE", "true"}},
         directRendering,
         gpu,
         software,
         false},
        {"Mesa's software switch off",
         sdls,
         {{"LIBGL_ALWAYS_SOFTWARE", "0"}},
         directRendering,
         sdls,
         gpu,
         true},
        {"Gallium on llvmpipe",
         sdls,
         {{"GALLIUM_DRIVER", "llvmpipe"}},
         directRendering,
         sdls,
         software,
         false},
        {"Gallium on a card", sdls, {{"GALLIUM_DRIVER", "radeonsi"}}, directRendering, sdls, gpu, true},
        {"a display without direct rendering", sdls, {}, noDirectRendering, gpu, software, false},
        {"a kept verdict of the CPU", sdls, {}, directRendering, software, software, false},
        {"a kept verdict of a card, checked again", sdls, {}, directRendering, gpu, gpu, true},
        {"nothing known: the card, checked", sdls, {}, directRendering, sdls, gpu, true},
        {"a display that could not be asked", sdls, {}, unknown, sdls, gpu, true},
    };
    for (const Case& c : cases) {
        // Answers like getenv from the case's map: a name not in it gives nullptr.
        const auto environment = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const RendererPlan plan = planRenderer(c.asked, environment, c.display, c.kept);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        EXPECT_EQ(plan.check, c.check) << c.what;
        // Whichever rule decided the plan, it must carry a non-empty reason.
        EXPECT_FALSE(plan.reason.empty()) << c.what;
    }
}

TEST(RendererChoice, TheOpenGlEnvironmentNamesWhatIsSet) {
    const std::map<std::string, std::string> set{
        {"GALLIUM_DRIVER", "llvmpipe"}, {"DRI_PRIME", "1"}, {"HOME", "/root"}};
    const auto environment = [&](const char* name) -> const char* {
        const auto found = set.find(name);
        return found == set.end() ? nullptr : found->second.c_str();
    };
    // Each known variable that is set appears as a NAME=value line ending in a newline, and an
    // unrelated variable such as HOME is left out.
    const std::string lines = openGlEnvironment(environment);
    EXPECT_NE(lines.find("GALLIUM_DRIVER=llvmpipe\n"), std::string::npos);
    EXPECT_NE(lines.find("DRI_PRIME=1\n"), std::string::npos);
    EXPECT_EQ(lines.find("HOME"), std::string::npos);
}

} // namespace
