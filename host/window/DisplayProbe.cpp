/*
 * Gathers facts about the display that a window opened on. The identity text names the SDL video
 * driver, DISPLAY and WAYLAND_DISPLAY, what openGlEnvironment reports and the devices under
 * /dev/dri. On X11 it also adds which direct-rendering extensions the server offers, with the
 * server's vendor and release. The X11 part uses Xlib functions found while the program runs, and
 * `asked` is set only when that part was reached.
 */
#include "host/window/DisplayProbe.h"

#include "host/platform/SharedLibrary.h"

#include <SDL_syswm.h>

#include <filesystem>
#include <set>
#include <string>

namespace {
// The graphics devices the kernel offers (/dev/dri/card0, renderD128 ...): a card added or taken away
// changes which driver OpenGL loads.
std::string graphicsDevices() {
    // The set sorts the names, so the list does not depend on the order the directory gives them;
    // with the error_code form, a missing /dev/dri gives an empty list.
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        names.insert(entry.path().filename().string());
    std::string list;
    for (const std::string& name : names)
        list.append(name).append(" ");
    return list;
}

// SDL loads Xlib itself; its functions are found in the copy it loaded.
struct Xlib {
    using QueryExtension = int(Display*, const char*, int*, int*, int*);
    using ServerVendor = char*(Display*);
    using VendorRelease = int(Display*);
    QueryExtension* queryExtension = nullptr;
    ServerVendor* serverVendor = nullptr;
    VendorRelease* vendorRelease = nullptr;
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open("libX11.so.6");
    bool found() {
        return library && library->find(queryExtension, "XQueryExtension") &&
               library->find(serverVendor, "XServerVendor") && library->find(vendorRelease, "XVendorRelease");
    }
};
} // namespace

DisplaySigns askDisplay(SDL_Window* window, const std::function<const char*(const char*)>& environment) {
    DisplaySigns signs;
    const char* driver = SDL_GetCurrentVideoDriver();
    signs.identity = std::string("video ") + (driver ? driver : "none") + "\n";
    // An unset variable and an empty one both add no line, so they give the same identity.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = environment(name); value && *value)
            signs.identity.append(name).append("=").append(value).append("\n");
    }
    signs.identity += openGlEnvironment(environment) + "devices " + graphicsDevices() + "\n";

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL_VERSION fills in the compiled version that SDL_GetWindowWMInfo requires. Under any
    // subsystem but X11, the signs stop at the identity built so far.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return signs;
    Xlib xlib;
    if (!xlib.found()) return signs;
    Display* display = info.info.x11.display;
    int opcode = 0, event = 0, error = 0;
    // Each extension the server reports sets directRendering and is named in the identity; more
    // than one can be present.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        if (xlib.queryExtension(display, extension, &opcode, &event, &error)) {
            signs.directRendering = true;
            signs.identity.append(extension).append(" ");
        }
    }
    // A null vendor is written as an empty one.
    const char* vendor = xlib.serverVendor(display);
    signs.identity.append("\nserver ")
        .append(vendor ? vendor : "")
        .append(" ")
        .append(std::to_string(xlib.vendorRelease(display)))
        .append("\n");
    signs.asked = true;
    return signs;
}
