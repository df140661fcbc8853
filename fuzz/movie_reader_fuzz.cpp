// libFuzzer program: the main movie reader on any bytes, with the game's classes and the real assets
// folder, so that the names of real files pass the reader's checks and the fuzzer gets past them.
#include "game/GameClasses.h"
#include "runtime/movie/MovieError.h"
#include "runtime/movie/MovieReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path assetsFolder() {
    const char* chosen = std::getenv("SKIMORA_ASSETS");
    return chosen != nullptr ? std::filesystem::path(chosen)
                             : std::filesystem::path(SKIMORA_SOURCE_DIR) / "assets";
}

const std::filesystem::path& assets() {
    static const std::filesystem::path folder = assetsFolder();
    return folder;
}

const ClassRegistry& gameClasses() {
    static const ClassRegistry classes = [] {
        ClassRegistry registry;
        registerGameClasses(registry);
        return registry;
    }();
    return classes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without the real files every name fails the same check and the run would test almost nothing.
    if (!std::filesystem::is_regular_file(assets() / "main.json")) {
        std::fprintf(stderr, "movie_reader_fuzz: no main.json in %s (set SKIMORA_ASSETS)\n",
                     assets().c_str());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MovieReader reader(assets(), gameClasses());
    try {
        reader.parse(std::string(reinterpret_cast<const char*>(data), size), "main.json");
    } catch (const MovieError&) {
        // The clean refusal that bad input deserves; any other exception escapes and is a find.
    }
    return 0;
}
