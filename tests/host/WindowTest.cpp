/*
 * Checks that a window reports the same output size and letterbox scale for a 640 by 960 stage
 * before and after its renderer is opened, with SDL running headless.
 */
#include "host/Window.h"

#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace {
TEST(Window, KnowsItsPixelsBeforeItsRendererIsMade) {
    useHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Made in its own scope so the window is gone before SDL_Quit.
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
} // namespace
