// The floor that the game's start-up, memory and frame time are measured against: a bare SDL2 program
// that opens the window the game opens, with the same renderer and hints, and does nothing else.
//   sdl_floor startup                 presents one empty frame, prints the renderer's name and exits
//   sdl_floor play N PIXELS           draws N quads of one texture covering PIXELS pixels in all, at 60
//                                     frames a second until its window is closed (or it is sent
//                                     SIGTERM), then prints the frames, the median frame time and the
//                                     longest frames after the first, as the game does with
//                                     SKIMORA_FRAME_TIMES=1
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
// The stage's size in pixels, and the game's frame rate.
constexpr int stageWidth = 640;
constexpr int stageHeight = 960;
constexpr double frameRate = 60;

int usage() {
    std::fprintf(stderr, "usage: sdl_floor startup | sdl_floor play QUADS PIXELS\n");
    return 2;
}

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// One texture with an alpha channel, as the game's rasterised art has, of the size it is drawn at (as
// the game's art is rasterised at its size on the screen).
SDL_Texture* makeTexture(SDL_Renderer* renderer, int side) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 240, 160, 40, 230));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Each frame's time to draw and present, seconds, until the window is closed.
std::vector<double> drawFrames(SDL_Renderer* renderer, int quads, double pixels) {
    std::vector<double> times;
    times.reserve(36000);
    SDL_Texture* texture = nullptr;
    int outputWidth = 0, outputHeight = 0;
    double scale = 0;
    int side = 0;
    double next = seconds();
    bool closed = false;
    while (!closed) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            closed = closed || event.type == SDL_QUIT;
        const double wait = next - seconds();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        next += 1 / frameRate;
        const double start = seconds();
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        if (!texture || width != outputWidth || height != outputHeight) {
            // As the game draws its stage: scaled into the window whole, its art made again at the size it
            // covers there. Squares of equal size cover the game's pixels between them, spread over the
            // stage.
            outputWidth = width;
            outputHeight = height;
            scale = std::min(double(width) / stageWidth, double(height) / stageHeight);
            side = std::clamp(static_cast<int>(std::lround(std::sqrt(pixels / std::max(quads, 1)))), 1,
                              std::min(stageWidth, stageHeight));
            if (texture) SDL_DestroyTexture(texture);
            texture = makeTexture(renderer, std::max(1, static_cast<int>(std::lround(side * scale))));
            if (!texture) return {};
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < quads; ++i) {
            const double x = (i * 97) % std::max(1, stageWidth - side);
            const double y = (i * 131) % std::max(1, stageHeight - side);
            const SDL_FRect rect{static_cast<float>(x * scale), static_cast<float>(y * scale),
                                 static_cast<float>(side * scale), static_cast<float>(side * scale)};
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        }
        SDL_RenderPresent(renderer);
        times.push_back(seconds() - start);
    }
    if (texture) SDL_DestroyTexture(texture);
    return times;
}

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    return times[times.size() / 2];
}

// The frames, the median and the five longest frames after the first with their numbers, milliseconds.
void report(const std::vector<double>& times) {
    std::vector<std::pair<double, std::size_t>> longest;
    for (std::size_t i = 1; i < times.size(); ++i)
        longest.emplace_back(times[i], i + 1);
    const std::size_t kept = std::min<std::size_t>(5, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(kept), longest.end(),
                      std::greater<>());
    std::printf("frames=%zu median_ms=%g worst_ms=%g longest=", times.size(), median(times) * 1000,
                kept ? longest[0].first * 1000 : 0.0);
    for (std::size_t i = 0; i < kept; ++i)
        std::printf("%s%zu:%g", i ? "," : "", longest[i].second, longest[i].first * 1000);
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "startup" && !(mode == "play" && argc == 4)) return usage();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Skimora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageWidth, stageHeight,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    int status = 0;
    if (mode == "startup") {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("renderer=%s\n", info.name);
    } else {
        const std::vector<double> times = drawFrames(renderer, std::atoi(argv[2]), std::atof(argv[3]));
        if (times.empty()) {
            std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
            status = 1;
        } else {
            report(times);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
