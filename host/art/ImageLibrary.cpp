#include "host/art/ImageLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
// The name that linking with -lSDL2_image would record.
constexpr const char* libraryName = "libSDL2_image-2.0.so.0";

// "size mtime-in-nanoseconds file", or empty when the file cannot be seen.
std::string fileIdentity(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return std::to_string(info.st_size) + " " +
           std::to_string(static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec) +
           " " + file;
}

struct Loaded {
    std::unique_ptr<ImageLibrary> library;
    std::string problem;
};

Loaded load() {
    Loaded loaded;
    auto images = std::make_unique<ImageLibrary>();
    images->library = SharedLibrary::open(libraryName);
    const SharedLibrary* library = images->library.get();
    decltype(IMG_Init)* init = nullptr;
    if (!library || !library->find(images->loadRw, "IMG_Load_RW") ||
        !library->find(images->loadSizedSvg, "IMG_LoadSizedSVG_RW") || !library->find(init, "IMG_Init")) {
        loaded.problem = std::string("SDL_image cannot be loaded: ") + SDL_GetError();
        return loaded;
    }
    // Here, once: left to the first load, PNG support would start on whichever worker thread gets there
    // first, with others racing it. A failure shows at the first picture, which then says why.
    init(IMG_INIT_PNG);
    // The file the dynamic linker took: the one a cache's pictures are checked against.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(images->loadRw), &info) != 0 && info.dli_fname)
        images->identity = fileIdentity(info.dli_fname);
    loaded.library = std::move(images);
    return loaded;
}

const Loaded& loadedOnce() {
    // Made once, by whichever thread asks first; the others wait for it.
    static const Loaded loaded = load();
    return loaded;
}
} // namespace

const ImageLibrary* ImageLibrary::get() {
    return loadedOnce().library.get();
}

std::string ImageLibrary::problem() {
    return loadedOnce().problem;
}

bool ImageLibrary::stillLoads(const std::string& identity) {
    // The file is the last of the three fields, and may hold spaces.
    const std::size_t first = identity.find(' ');
    const std::size_t second = first == std::string::npos ? first : identity.find(' ', first + 1);
    return second != std::string::npos && fileIdentity(identity.substr(second + 1)) == identity;
}
