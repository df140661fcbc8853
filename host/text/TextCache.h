#pragma once

#include "host/art/SdlHandles.h"
#include "host/text/FontLibrary.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// Textures of the texts on the stage. A text is rendered again only when what it shows changes: its
// text, font, pixel size or colour. Fonts are opened once for each file and pixel size. SDL_ttf is loaded
// and started for the first text, or ahead on a worker thread with the fonts a movie needs; when it cannot
// be, that is one warning and no text shows. Looking a text up copies no string.
class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path assets);
    ~TextCache();

    // What a text texture shows, looking at strings it does not own.
    struct KeyView {
        std::string_view text;
        // Font file relative to the assets folder.
        std::string_view font;
        // Pixels on the screen.
        int pixelSize = 0;
        // 0xRRGGBB.
        std::uint32_t color = 0;
    };
    // A KeyView that owns its strings.
    struct Key {
        std::string text;
        std::string font;
        int pixelSize = 0;
        std::uint32_t color = 0;
        auto operator<=>(const Key&) const = default;
        operator KeyView() const { return {text, font, pixelSize, color}; }
    };
    // A font file (relative to the assets folder) at a size in pixels.
    using FontSize = std::pair<std::string, int>;

    struct Rendered {
        TexturePtr texture;
        // Pixels.
        int width = 0;
        int height = 0;
        // The font's size it was rendered at, pixels: another than asked for while the font at that size is
        // not open yet.
        int pixelSize = 0;
        bool usedThisFrame = true;
        // Rendered before it was asked for, and kept until it is.
        bool ahead = false;
    };

    // The rendered text; null for an empty text or one that cannot be drawn (one warning for each font).
    // While the font is not open at that size (after a resize) and the text was rendered at another, that
    // one is given, to be stretched, and the font is opened ahead (prepareFonts).
    const Rendered* text(const KeyView& key);
    // Renders a text before it shows, when its font is open and it is not rendered yet; it is kept until
    // text() asks for it. True when it was rendered.
    bool renderAhead(const KeyView& key);
    // Drops the texts that were not asked for since the last call, so that texts the game has changed
    // or hidden do not pile up; those rendered ahead stay until they are asked for once.
    void endFrame();
    void clear() { texts_.clear(); }

    // Makes the fonts ready before a text needs them: the first call begins loading SDL_ttf and opening
    // these fonts on a worker thread, without waiting; later calls open the fonts not open yet on the
    // calling thread, one a call, once the worker is done.
    void prepareFonts(const std::vector<FontSize>& fonts);
    // Takes over what the worker has done, when it is done, and opens the next font that prepareFonts
    // asked for; false when there was nothing left to do.
    bool makeFontReady();
    // Waits for the worker and opens every font asked for.
    void finishFonts();

    // How many times a text was rendered.
    int renders() const { return renders_; }
    // How many fonts are open.
    std::size_t openFonts() const { return fonts_.size(); }

  private:
    using FontPtr = std::unique_ptr<TTF_Font, decltype(TTF_CloseFont)*>;
    struct Order {
        using is_transparent = void;
        static auto tie(const auto& key) {
            return std::tuple(std::string_view(key.text), std::string_view(key.font), key.pixelSize,
                              key.color);
        }
        bool operator()(const auto& a, const auto& b) const { return tie(a) < tie(b); }
    };
    struct FontOrder {
        using is_transparent = void;
        static auto tie(const auto& font) { return std::tuple(std::string_view(font.first), font.second); }
        bool operator()(const auto& a, const auto& b) const { return tie(a) < tie(b); }
    };
    // A font file's bytes, which SDL_ttf reads from as it draws: they stay while a font of the file is open.
    using FontBytes = std::shared_ptr<const std::string>;
    // What the worker makes: SDL_ttf started, the fonts it opened with the bytes they read from, and the
    // warnings for those it could not.
    struct Loaded {
        std::unique_ptr<FontLibrary> engine;
        std::vector<std::pair<std::string, FontBytes>> files;
        std::vector<std::pair<FontSize, TTF_Font*>> fonts;
        std::vector<std::string> failedFonts;
        std::vector<std::string> warnings;
    };

    TTF_Font* font(std::string_view file, int pixelSize);
    Rendered* render(const KeyView& key, TTF_Font* face);
    // The text in the font and colour rendered at another size, or null.
    Rendered* otherSize(const KeyView& key);
    // Starts SDL_ttf on this thread, once.
    void startEngine();
    void adopt(Loaded loaded);
    static Loaded load(std::filesystem::path assets, std::vector<FontSize> fonts);
    // Reads and checks a font file; null, with the reason in `problem`, when it cannot be used.
    static FontBytes readFont(const std::filesystem::path& assets, std::string_view file,
                              std::string& problem);
    // A font of the file at the size, opened from its bytes; null with SDL's error set when it cannot be.
    static TTF_Font* open(const FontLibrary& engine, const FontBytes& bytes, int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    bool engineTried_ = false;
    // Declared before what it makes, which must go first.
    std::unique_ptr<FontLibrary> engine_;
    // By file; declared before the fonts that read from them, which must go first.
    std::map<std::string, FontBytes, std::less<>> fontFiles_;
    std::map<Key, Rendered, Order> texts_;
    std::map<FontSize, FontPtr, FontOrder> fonts_;
    std::set<std::string, std::less<>> failedFonts_;
    // The worker loading SDL_ttf, while it runs, and the fonts asked for that are not open yet.
    std::future<Loaded> loading_;
    std::vector<FontSize> toOpen_;
    int renders_ = 0;
};
