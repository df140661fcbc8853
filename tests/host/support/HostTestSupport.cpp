/*
 * Helpers for the host tests. They give paths to the fixture movie and a system font, and
 * environment settings that run SDL with no display or sound card. They also add a drawn object to
 * a container, build a runtime with the fixture loaded, compare pixel colours, and provide an
 * in-memory software render target whose pixels can be read back.
 */
#include "tests/host/support/HostTestSupport.h"

#include <cstdlib>
#include <ostream>

std::filesystem::path fixtureFolder() {
    // SKIMORA_SOURCE_DIR is a compile-time definition, so the fixtures are found in the source
    // tree whatever the working directory.
    return std::filesystem::path(SKIMORA_SOURCE_DIR) / "tests" / "host" / "fixtures";
}

std::string systemFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

void useHeadlessSdl() {
    // setenv with overwrite 1 replaces any earlier value. These must be set before SDL starts its
    // subsystems to have any effect.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Else the window's pixels would reach the screen through OpenGL, which the tests do not need.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

DisplayObject* addShape(DisplayObjectContainer& parent, const std::string& art, Rectangle artBox, double x,
                        double y) {
    auto object = std::make_unique<DisplayObject>();
    object->art = art;
    object->artBox = artBox;
    object->x = x;
    object->y = y;
    return parent.addChild(std::move(object));
}

namespace {
RuntimeOptions fixtureOptions() {
    return {fixtureFolder(), nullptr, "default"};
}
} // namespace

FixtureRuntime::FixtureRuntime() : runtime(fixtureOptions()) {
    // The root class is registered before load, so the loaded movie can build its main timeline as
    // a MovieClip.
    runtime.classes().add("Skimora_fla.MainTimeline", {[] { return std::make_unique<MovieClip>(); }, {}});
    runtime.load(fixtureFolder() / "main.json");
}

void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

SoftwareTarget::SoftwareTarget(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
}

SoftwareTarget::~SoftwareTarget() {
    // The renderer is destroyed before the surface it draws into.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Rgb SoftwareTarget::pixel(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than width times 4. x and y must lie inside
    // the surface, as nothing checks them.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    // In ARGB8888, red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; alpha is
    // dropped.
    return {int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff)};
}
