#include "host/window/Window.h"

#include "tests/host/support/HostTestSupport.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
TEST(Window, KnowsItsPixelsBeforeItsRendererIsMade) {
    useHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Window window("Skimora", 640, 960);
        EXPECT_EQ(window.renderer(), nullptr);
        const WindowGeometry before = window.geometry(640, 960);
        window.openRenderer();
        ASSERT_NE(window.renderer(), nullptr);
        const WindowGeometry after = window.geometry(640, 960);
        EXPECT_GT(before.outputWidth, 0);
        EXPECT_EQ(before.outputWidth, after.outputWidth);
        EXPECT_EQ(before.outputHeight, after.outputHeight);
        EXPECT_EQ(before.letterbox.scale, after.letterbox.scale);
    }
    SDL_Quit();
}

TEST(Window, MakesTheRendererAskedForAndTheSoftwareOneWhereOpenGlRunsOnTheCpu) {
    useHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Window window("Skimora", 64, 96);
        window.openRenderer({RendererKind::Software, false, "asked"});
        EXPECT_EQ(window.rendererName(), "software");
    }
    {
        // Where OpenGL is a CPU rasteriser, or there is no GPU renderer at all, the software renderer
        // draws, whatever SDL_RENDER_DRIVER says; a real graphics card keeps OpenGL.
#if defined(__SANITIZE_ADDRESS__)
        // The OpenGL driver keeps allocations past its unloading that LeakSanitizer cannot tell from ours.
        __lsan::ScopedDisabler driverAllocations;
#endif
        WarningRecorder warnings;
        Window window("Skimora", 64, 96);
        const std::string rasteriser = window.openRenderer({RendererKind::Gpu, true, "to check"});
        if (rasteriser.empty() || isCpuRasteriser(rasteriser)) {
            EXPECT_EQ(window.rendererName(), "software") << rasteriser;
            if (rasteriser.empty()) {
                EXPECT_EQ(warnings.lines.size(), 1u);
            }
        } else {
            EXPECT_TRUE(window.rendererName().starts_with("opengl")) << window.rendererName();
        }
    }
    SDL_Quit();
}
} // namespace
