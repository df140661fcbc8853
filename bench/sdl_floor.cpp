// The floor that the game's start-up, memory and frame time are measured against: a bare SDL2 program
// that opens the window the game opens, with the same renderer and hints, and does nothing else.
//   sdl_floor startup                 presents one empty frame, prints the renderer's name and exits
//   sdl_floor frames N PIXELS FRAMES  draws N quads of one texture covering PIXELS pixels in all, for
//                                     FRAMES frames at 60 a second, and prints the median frame time
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The stage's size in pixels, and the game's frame rate.
constexpr int stageWidth = 640;
constexpr int stageHeight = 960;
constexpr double frameRate = 60;

int usage() {
    std::fprintf(stderr, "usage: sdl_floor startup | sdl_floor frames QUADS PIXELS FRAMES\n");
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

double drawFrames(SDL_Renderer* renderer, int quads, double pixels, int frames) {
    // Squares of equal size that cover the game's pixels between them, spread over the stage.
    const int side = std::clamp(static_cast<int>(std::lround(std::sqrt(pixels / std::max(quads, 1)))), 1,
                                std::min(stageWidth, stageHeight));
    SDL_Texture* texture = makeTexture(renderer, side);
    if (!texture) return -1;
    std::vector<double> times;
    double next = seconds();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const double wait = next - seconds();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        next += 1 / frameRate;
        const double start = seconds();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < quads; ++i) {
            const float x = static_cast<float>((i * 97) % std::max(1, stageWidth - side));
            const float y = static_cast<float>((i * 131) % std::max(1, stageHeight - side));
            const SDL_FRect rect{x, y, static_cast<float>(side), static_cast<float>(side)};
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        }
        SDL_RenderPresent(renderer);
        times.push_back(seconds() - start);
    }
    SDL_DestroyTexture(texture);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "startup" && !(mode == "frames" && argc == 5)) return usage();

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
        const double median =
            drawFrames(renderer, std::atoi(argv[2]), std::atof(argv[3]), std::max(1, std::atoi(argv[4])));
        if (median < 0) {
            std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
            status = 1;
        } else {
            std::printf("median_ms=%g\n", median * 1000);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
