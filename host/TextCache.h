#pragma once

#include "host/FontLibrary.h"
#include "host/SdlHandles.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

// Textures of the texts on the stage. A text is rendered again only when what it shows changes: its
// text, font, pixel size or colour. Fonts are opened once for each file and pixel size. SDL_ttf is loaded
// and started for the first text; when it cannot be, that is one warning and no text shows.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path assets);

    // What a text texture shows.
    struct Key {
        std::string text;
        // Font file relative to the assets folder.
        std::string font;
        // Pixels on the screen.
        int pixelSize = 0;
        // 0xRRGGBB.
        std::uint32_t color = 0;
        auto operator<=>(const Key&) const = default;
    };

    struct Rendered {
        TexturePtr texture;
        // Pixels.
        int width = 0;
        int height = 0;
        bool usedThisFrame = true;
    };

    // The rendered text; null for an empty text or one that cannot be drawn (one warning for each font).
    const Rendered* text(const Key& key);
    // Drops the texts that were not asked for since the last call, so that texts the game has changed
    // or hidden do not pile up.
    void endFrame();
    void clear() { texts_.clear(); }

    // How many times a text was rendered.
    int renders() const { return renders_; }
    // How many fonts are open.
    std::size_t openFonts() const { return fonts_.size(); }

  private:
    using FontPtr = std::unique_ptr<TTF_Font, decltype(TTF_CloseFont)*>;

    TTF_Font* font(const std::string& file, int pixelSize);
    // The bytes of a font file, read once; null after one warning when it cannot be used.
    const std::string* fontFile(const std::string& file);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    bool engineTried_ = false;
    // Declared before what it makes, which must go first.
    std::unique_ptr<FontLibrary> engine_;
    // The bytes that the open fonts read from, by file; declared before the fonts, which must go first.
    std::map<std::string, std::string> fontFiles_;
    std::map<Key, Rendered> texts_;
    std::map<std::pair<std::string, int>, FontPtr> fonts_;
    std::set<std::string> failedFonts_;
    int renders_ = 0;
};
