#include "game/GameClasses.h"
#include "host/DrawList.h"
#include "host/FrameLoop.h"
#include "host/HostOptions.h"
#include "host/InstallCheck.h"
#include "host/MixerSoundOutput.h"
#include "host/Orientation.h"
#include "host/Renderer.h"
#include "host/SdlLibraries.h"
#include "host/Services.h"
#include "host/Window.h"

#include "runtime/Runtime.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {
std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

int play(const HostOptions& options) {
    SdlLibraries sdl;
    Window window("Skimora", 640, 960);
    MixerSoundOutput sound(options.assets);
    Services services(options);
    Runtime runtime({options.assets, &sound, displayOrientation(window.window())});
    registerGameClasses(runtime.classes());
    runtime.load(options.assets / "main.json", 0);
    checkArtAndFonts(runtime.stage(), options.assets);

    // Making the renderer is the longest step of the start: the first frame's art is rasterised meanwhile.
    const Stage& stage = runtime.stage();
    DrawList firstFrame;
    firstFrame.collect(stage, window.geometry(stage.stageWidth, stage.stageHeight).letterbox);
    std::unique_ptr<RasterBatch> firstArt = ArtCache::rasteriseEarly(options.assets, firstFrame.art());
    window.openRenderer();
    Renderer renderer(window.renderer(), options.assets);
    renderer.adoptArt(std::move(firstArt));

    FrameLoop loop(runtime, window, renderer, HostClock::real());
    loop.setIdleWork([&] {
        sound.open();
        renderer.rasteriseCoveredArt();
        services.reapFinishedShares();
    });
    if (options.reportFrameTimes) loop.recordFrameTimes();
    loop.run(options.exitAfterFrames);
    if (options.reportFrameTimes) {
        std::cout << "frames=" << loop.frames() << " objects=" << renderer.drawnObjects()
                  << " pixels=" << static_cast<long>(renderer.drawnPixels())
                  << " median_ms=" << loop.medianFrameSeconds() * 1000 << '\n';
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed =
        parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), programFolder());
    if (parsed.help) {
        std::cout << hostUsage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "skimora: " << parsed.error << "\nTry 'skimora --help'.\n";
        return 2;
    }
    HostOptions options = *parsed.options;
    applyEnvironment(options, [](const char* name) { return std::getenv(name); });
    try {
        return play(options);
    } catch (const std::exception& error) {
        // A bad main movie (MovieError), art or a font that cannot be used, or no display (SdlError):
        // the message says what and where.
        std::cerr << "skimora: " << error.what() << '\n';
    }
    return 1;
}
