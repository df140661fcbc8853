/*
 * Builds the host's options from the command line, then from the environment, and supplies the
 * usage text. parseHostOptions returns options, a request for help or an error message.
 * applyEnvironment is meant to run after it, since SKIMORA_RENDERER only fills a renderer the
 * command line left unset. Without --assets, defaultAssetsFolder looks for an assets folder
 * holding main.json near the program.
 */
#include "host/app/HostOptions.h"

#include "runtime/lang/Log.h"

#include <charconv>

ParsedOptions parseHostOptions(const std::vector<std::string>& args,
                               const std::filesystem::path& programFolder) {
    HostOptions options;
    std::optional<std::filesystem::path> assets;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins at once, even over errors in later arguments.
        if (arg == "--help" || arg == "-h") return {std::nullopt, true, {}};
        if (arg == "--assets" || arg == "--data") {
            // A missing or empty folder after the option is an error.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return {std::nullopt, false, "the option " + arg + " needs a folder after it"};
            // Consumes the folder so that it is not read as an argument; a repeated option keeps
            // its last value.
            const std::string& folder = args[++i];
            if (arg == "--assets") {
                assets = folder;
            } else {
                options.storeFolder = folder;
            }
            continue;
        }
        if (arg == "--renderer") {
            // A missing name and an unknown one give the same error.
            const std::optional<RendererKind> kind =
                i + 1 < args.size() ? rendererKindNamed(args[i + 1]) : std::nullopt;
            if (!kind)
                return {std::nullopt, false, "the option --renderer needs 'software' or 'gpu' after it"};
            options.renderer = kind;
            ++i;
            continue;
        }
        // No bare arguments are accepted, so anything that is not an option ends parsing with an
        // error.
        if (arg.starts_with("-")) return {std::nullopt, false, "unknown option '" + arg + "'"};
        return {std::nullopt, false, "unexpected argument '" + arg + "'"};
    }
    // The search runs only when --assets was not given.
    options.assets = assets ? *assets : defaultAssetsFolder(programFolder);
    return {options, false, {}};
}

std::filesystem::path defaultAssetsFolder(const std::filesystem::path& programFolder) {
    if (!programFolder.empty()) {
        std::filesystem::path folder = programFolder;
        // SDL's base path ends with a slash, whose parent_path() is the same folder again.
        if (!folder.has_filename()) folder = folder.parent_path();
        // Tries the folder, its parent and its grandparent: from /opt/game/bin that is
        // /opt/game/bin/assets, /opt/game/assets and /opt/assets. The error_code makes an
        // unreadable folder count as not found instead of throwing.
        for (int up = 0; up <= 2; ++up, folder = folder.parent_path()) {
            std::error_code error;
            if (std::filesystem::is_regular_file(folder / "assets" / "main.json", error))
                return (folder / "assets").lexically_normal();
        }
    }
    // Relative, so it is taken from the working directory.
    return "assets";
}

void applyEnvironment(HostOptions& options, const std::function<const char*(const char*)>& lookup) {
    if (const char* frames = lookup("SKIMORA_EXIT_AFTER_FRAMES"); frames && *frames) {
        const std::string text = frames;
        int count = 0;
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), count);
        // "12x" fails the end check and "-3" parses but fails count < 0; on either, the earlier
        // value is kept.
        if (status != std::errc() || end != text.data() + text.size() || count < 0) {
            warn("SKIMORA_EXIT_AFTER_FRAMES=\"" + text + "\" is not a whole number of frames; ignored");
        } else {
            options.exitAfterFrames = count;
        }
    }
    // An unknown name leaves the renderer unset after the warning, as rendererKindNamed returns
    // nothing.
    if (const char* renderer = lookup("SKIMORA_RENDERER"); renderer && *renderer && !options.renderer) {
        options.renderer = rendererKindNamed(renderer);
        if (!options.renderer)
            warn(std::string("SKIMORA_RENDERER=\"") + renderer +
                 "\" is neither 'software' nor 'gpu'; ignored");
    }
    // Any non-empty value other than "0" turns the report on, "yes" included.
    if (const char* report = lookup("SKIMORA_FRAME_TIMES"); report && *report)
        options.reportFrameTimes = std::string(report) != "0";
}

std::string hostUsage() {
    return "Usage: skimora [--assets DIR] [--data DIR] [--renderer software|gpu]\n"
           "Plays Skimora in a window.\n"
           "\n"
           "  --assets DIR  the folder holding main.json and the files it names; by default the first\n"
           "                'assets' folder holding main.json beside the program, one folder up or two\n"
           "                folders up, else ./assets\n"
           "  --data DIR    where the best score is kept (default: $XDG_DATA_HOME/skimora, that is\n"
           "                ~/.local/share/skimora)\n"
           "  --renderer software|gpu\n"
           "                draws with SDL's software renderer, or on the graphics card through OpenGL.\n"
           "                By default the graphics card where there is one; the software renderer where\n"
           "                OpenGL would rasterise on the CPU (Mesa's llvmpipe, softpipe or swrast, as\n"
           "                in a virtual display), which draws these frames for a seventh of the CPU time.\n"
           "                SKIMORA_RENDERER=software|gpu does the same; without either, SDL_RENDER_DRIVER\n"
           "                names one of SDL's drivers\n"
           "  --help        prints this and exits\n"
           "\n"
           "Environment: SKIMORA_EXIT_AFTER_FRAMES=N ends the program after N drawn frames;\n"
           "SKIMORA_FRAME_TIMES=1 prints at exit the median time to run, draw and present a frame, and\n"
           "the longest frames after the first with their numbers.\n"
           "Exit status: 0 when the window is closed, 1 when the game cannot start, 2 for a wrong "
           "argument.\n";
}
