#include "game/GameClasses.h"
#include "host/app/FrameLoop.h"
#include "host/app/HostOptions.h"
#include "host/app/InstallCheck.h"
#include "host/art/FirstFrameArt.h"
#include "host/draw/DrawList.h"
#include "host/draw/Renderer.h"
#include "host/platform/CacheFolder.h"
#include "host/platform/Services.h"
#include "host/sound/MixerSoundOutput.h"
#include "host/window/DisplayProbe.h"
#include "host/window/Orientation.h"
#include "host/window/RendererVerdict.h"
#include "host/window/SdlLibraries.h"
#include "host/window/Window.h"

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

const char* environment(const char* name) {
    return std::getenv(name);
}

// Makes the renderer the options and the display call for; what a check of OpenGL finds is kept in the
// cache, so that the next launch on this display need not make OpenGL to find it again.
void openRenderer(Window& window, const HostOptions& options, const std::filesystem::path& cache) {
    const DisplaySigns display = askDisplay(window.window(), environment);
    const std::filesystem::path verdictFile = cache.empty() ? cache : cache / "renderer";
    const std::optional<RendererKind> kept =
        verdictFile.empty() ? std::nullopt : keptVerdict(verdictFile, display.identity);
    const RendererPlan plan = planRenderer(options.renderer, environment, display, kept);
    const std::string rasteriser = window.openRenderer(plan);
    const RendererKind found = isCpuRasteriser(rasteriser) ? RendererKind::Software : RendererKind::Gpu;
    if (!rasteriser.empty() && !verdictFile.empty() && found != kept)
        keepVerdict(verdictFile, display.identity, found);
}

// One line: the renderer, the frames drawn, what the last one drew, the median frame and the longest after
// the first (with their numbers, to find the hitches), milliseconds.
void report(const FrameTimes& times, const std::string& renderer, const Renderer& drawn) {
    const std::vector<FrameTimes::Frame> longest = times.longest(5);
    std::cout << "renderer=" << renderer << " frames=" << times.count() << " objects=" << drawn.drawnObjects()
              << " pixels=" << static_cast<long>(drawn.drawnPixels())
              << " median_ms=" << times.median() * 1000
              << " worst_ms=" << (longest.empty() ? 0 : longest.front().seconds * 1000) << " longest=";
    for (std::size_t i = 0; i < longest.size(); ++i)
        std::cout << (i ? "," : "") << longest[i].number << ':' << longest[i].seconds * 1000;
    std::cout << '\n';
}

int play(const HostOptions& options) {
    SdlLibraries sdl;
    Window window("Skimora", 640, 960);
    MixerSoundOutput sound(options.assets);
    Services services;
    Runtime runtime({.assets = options.assets,
                     .sound = &sound,
                     .orientation = displayOrientation(window.window()),
                     .shareSheet = services.shareSheet(),
                     .storeFolder = options.storeFolder});
    registerGameClasses(runtime.classes());
    runtime.load(options.assets / "main.json", 0);
    const std::filesystem::path cache = cacheFolder(environment);
    DrawableArt drawable(cache.empty() ? cache : cache / "drawable-art");
    checkArtAndFonts(runtime.stage(), options.assets, &drawable);
    drawable.save();

    // The first frame's art is read from the cache, or rasterised while SDL makes the renderer.
    const Stage& stage = runtime.stage();
    DrawList firstFrame;
    firstFrame.collect(stage, window.geometry(stage.stageWidth, stage.stageHeight).letterbox);
    FirstFrameArt firstArt(options.assets, firstFrame.art(), cache.empty() ? cache : cache / "first-frame");
    openRenderer(window, options, cache);
    Renderer renderer(window.renderer(), options.assets);
    firstArt.finish(window.renderer(), renderer.art());

    FrameLoop loop(runtime, window, renderer, HostClock::real());
    bool soundOpened = false;
    loop.setIdleWork([&](double seconds) {
        services.reapFinishedShares();
        // Each in a turn of its own: opening the sound device takes most of a frame's spare time.
        if (!soundOpened) {
            soundOpened = true;
            sound.open();
            return;
        }
        // Half the time to spare: making a texture can take longer than was measured for the last.
        renderer.prepareAhead(stage, window.geometry(stage.stageWidth, stage.stageHeight).letterbox,
                              seconds / 2);
    });
    if (options.reportFrameTimes) loop.recordFrameTimes();
    loop.run(options.exitAfterFrames);
    if (const FrameTimes* times = loop.frameTimes()) report(*times, window.rendererName(), renderer);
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
