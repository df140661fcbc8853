#pragma once

#include "host/window/RendererChoice.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the program was asked to do on its command line and by its environment.
struct HostOptions {
    // The folder the main movie and every file it names are read from.
    std::filesystem::path assets;
    // Where the save store lives (--data); empty means the platform's place ($XDG_DATA_HOME/skimora).
    std::filesystem::path storeFolder;
    // The renderer asked for (--renderer, else SKIMORA_RENDERER); nullopt chooses by the display.
    std::optional<RendererKind> renderer;
    // Ends the program after this many drawn frames (SKIMORA_EXIT_AFTER_FRAMES); 0 runs until closed.
    int exitAfterFrames = 0;
    // Prints at exit the frames drawn, what the last one drew, the median time to run, draw and present a
    // frame and the longest frames after the first (SKIMORA_FRAME_TIMES=1).
    bool reportFrameTimes = false;
};

// The outcome of reading the command line: options to run with, a request for help, or an error.
struct ParsedOptions {
    std::optional<HostOptions> options;
    bool help = false;
    // What was wrong, for a person; empty when nothing was.
    std::string error;
};

// Reads the arguments after the program name; `programFolder` is where the executable lies, for the
// default assets folder.
ParsedOptions parseHostOptions(const std::vector<std::string>& args,
                               const std::filesystem::path& programFolder);

// The first of `programFolder`/assets, its parent's and its grandparent's that holds main.json, else
// ./assets: a build folder inside the source tree finds the tree's assets.
std::filesystem::path defaultAssetsFolder(const std::filesystem::path& programFolder);

// Reads the switches that tests and benchmarks set in the environment; a bad value is a warning.
void applyEnvironment(HostOptions& options, const std::function<const char*(const char*)>& lookup);

// The text that --help prints.
std::string hostUsage();
