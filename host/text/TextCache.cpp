/*
 * Keeps the textures of rendered texts, keyed by text, font, size and colour, together with the
 * open fonts and the font file bytes they read from. SDL_ttf is started either on this thread by
 * startEngine or on a worker by prepareFonts through load. load fills a Loaded, and adopt moves it
 * into the maps on this thread. font() waits for and adopts a running worker before starting
 * SDL_ttf itself. failedFonts_ stops a file that failed from being tried again, and endFrame drops
 * textures that were not asked for.
 */
#include "host/text/TextCache.h"

#include "host/text/FontFile.h"

#include "runtime/lang/Log.h"

#include <algorithm>
#include <chrono>

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {}

TextCache::~TextCache() {
    // The worker's fonts are closed with the rest, before SDL_ttf stops.
    if (loading_.valid()) adopt(loading_.get());
}

// Adopting first hands a running worker's SDL_ttf to engine_ and sets engineTried_, so SDL_ttf is
// not loaded a second time; this blocks until the worker ends.
void TextCache::startEngine() {
    if (loading_.valid()) adopt(loading_.get());
    if (engineTried_) return;
    engineTried_ = true;
    engine_ = FontLibrary::load();
    if (!engine_) warn(std::string("texts will not show: no SDL_ttf: ") + SDL_GetError());
}

TTF_Font* TextCache::font(std::string_view file, int pixelSize) {
    // The pair only views the caller's string, and FontOrder compares it with the stored keys
    // without building a std::string.
    const std::pair<std::string_view, int> key(file, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
    // A failure is kept by file alone, so a file that failed at one size is not tried at any other
    // size, and it warns once.
    if (failedFonts_.contains(file)) return nullptr;
    startEngine();
    if (!engine_) return nullptr;
    // The bytes are read once for each file and shared by every size opened from it.
    auto bytes = fontFiles_.find(file);
    if (bytes == fontFiles_.end()) {
        std::string problem;
        FontBytes read = readFont(assets_, file, problem);
        if (!read) {
            warn("cannot draw text in the font \"" + std::string(file) + "\": it " + problem);
            failedFonts_.emplace(file);
            return nullptr;
        }
        bytes = fontFiles_.emplace(std::string(file), std::move(read)).first;
    }
    // The closer comes from engine_, so the font is freed through the same library that opened it.
    FontPtr opened(open(*engine_, bytes->second, pixelSize), engine_->closeFont);
    if (!opened) {
        warn("cannot draw text in the font \"" + std::string(file) + "\": " + SDL_GetError());
        failedFonts_.emplace(file);
        return nullptr;
    }
    return fonts_.emplace(FontSize(file, pixelSize), std::move(opened)).first->second.get();
}

TextCache::FontBytes TextCache::readFont(const std::filesystem::path& assets, std::string_view file,
                                         std::string& problem) {
    std::optional<std::string> bytes = readFontFile(assets / file, problem);
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

TTF_Font* TextCache::open(const FontLibrary& engine, const FontBytes& bytes, int pixelSize) {
    // At the 72 dots per inch that TTF_OpenFontRW assumes, a point is a pixel.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return memory ? engine.openFontRw(memory, 1, pixelSize) : nullptr;
}

// A static function run on the worker with its own copies of the path and list: what it makes,
// warnings included, goes into Loaded, and adopt issues it on the owner's thread.
TextCache::Loaded TextCache::load(std::filesystem::path assets, std::vector<FontSize> fonts) {
    Loaded loaded;
    loaded.engine = FontLibrary::load();
    if (!loaded.engine) {
        loaded.warnings.push_back(std::string("texts will not show: no SDL_ttf: ") + SDL_GetError());
    } else {
        for (FontSize& font : fonts) {
            // Follows the same rules as font(): a failed file is skipped at every later size, and
            // a file already read is reused.
            if (std::find(loaded.failedFonts.begin(), loaded.failedFonts.end(), font.first) !=
                loaded.failedFonts.end())
                continue;
            auto file = std::find_if(loaded.files.begin(), loaded.files.end(),
                                     [&](const auto& read) { return read.first == font.first; });
            if (file == loaded.files.end()) {
                std::string problem;
                if (FontBytes bytes = readFont(assets, font.first, problem)) {
                    file = loaded.files.emplace(loaded.files.end(), font.first, std::move(bytes));
                } else {
                    loaded.warnings.push_back("cannot draw text in the font \"" + font.first + "\": it " +
                                              problem);
                    loaded.failedFonts.push_back(font.first);
                    continue;
                }
            }
            // The raw font is held without a closer until adopt wraps it in a FontPtr.
            if (TTF_Font* opened = open(*loaded.engine, file->second, font.second)) {
                loaded.fonts.emplace_back(std::move(font), opened);
            } else {
                loaded.warnings.push_back("cannot draw text in the font \"" + font.first +
                                          "\": " + SDL_GetError());
                loaded.failedFonts.push_back(font.first);
            }
        }
    }
    // SDL frees its per-thread error text only for threads it started itself.
    SDL_TLSCleanup();
    return loaded;
}

void TextCache::adopt(Loaded loaded) {
    engineTried_ = true;
    // When SDL_ttf did not load, loaded.fonts is empty, so the closer below is never taken from a
    // null engine.
    engine_ = std::move(loaded.engine);
    for (auto& [file, bytes] : loaded.files)
        fontFiles_.emplace(std::move(file), std::move(bytes));
    for (auto& [font, opened] : loaded.fonts)
        fonts_.emplace(std::move(font), FontPtr(opened, engine_->closeFont));
    for (std::string& file : loaded.failedFonts)
        failedFonts_.insert(std::move(file));
    for (const std::string& line : loaded.warnings)
        warn(line);
}

// A size that is already open or already queued is queued once. Only the first call, made before
// SDL_ttf is tried, hands the queue to the worker; later calls leave it for makeFontReady.
void TextCache::prepareFonts(const std::vector<FontSize>& fonts) {
    for (const FontSize& font : fonts) {
        if (!fonts_.contains(font) && std::find(toOpen_.begin(), toOpen_.end(), font) == toOpen_.end())
            toOpen_.push_back(font);
    }
    if (engineTried_ || loading_.valid()) return;
    // Loading SDL_ttf and its libraries and opening the fonts take longer than a frame has to spare.
    loading_ = std::async(std::launch::async, &TextCache::load, assets_, std::exchange(toOpen_, {}));
}

bool TextCache::makeFontReady() {
    if (loading_.valid()) {
        // A zero wait polls without blocking, and true tells the caller there is more to do later.
        if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
        adopt(loading_.get());
        return true;
    }
    if (toOpen_.empty()) return false;
    // Taken from the back, so fonts open in the reverse of the order asked for; an entry that
    // fails is gone as well, as font() warns and remembers it.
    const FontSize next = toOpen_.back();
    toOpen_.pop_back();
    font(next.first, next.second);
    return true;
}

void TextCache::finishFonts() {
    if (loading_.valid()) adopt(loading_.get());
    // Each call opens one font: three queued sizes take three calls that return true, and the
    // fourth returns false.
    while (makeFontReady()) {
    }
}

const TextCache::Rendered* TextCache::text(const KeyView& key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (const auto found = texts_.find(key); found != texts_.end()) {
        // A text rendered ahead loses that mark at its first lookup, and from then on it survives
        // only the frames that ask for it.
        found->second.usedThisFrame = true;
        found->second.ahead = false;
        return &found->second;
    }
    // Another size is offered only while no worker runs; with a worker running, font() below waits
    // for it instead.
    if (!fonts_.contains(std::pair(key.font, key.pixelSize)) && !loading_.valid()) {
        // Marked used so endFrame keeps it until makeFontReady opens the queued size and a later
        // call renders the text at that size.
        if (Rendered* other = otherSize(key)) {
            other->usedThisFrame = true;
            const FontSize wanted(key.font, key.pixelSize);
            if (std::find(toOpen_.begin(), toOpen_.end(), wanted) == toOpen_.end()) toOpen_.push_back(wanted);
            return other;
        }
    }
    TTF_Font* face = font(key.font, key.pixelSize);
    return face ? render(key, face) : nullptr;
}

TextCache::Rendered* TextCache::otherSize(const KeyView& key) {
    // Keys that differ in their size and colour alone lie together.
    for (auto it = texts_.lower_bound(KeyView{key.text, key.font, 0, 0});
         it != texts_.end() && it->first.text == key.text && it->first.font == key.font; ++it) {
        // A failed render is stored with a null texture and is skipped; the smallest matching size
        // is taken.
        if (it->first.color == key.color && it->second.texture) return &it->second;
    }
    return nullptr;
}

bool TextCache::renderAhead(const KeyView& key) {
    if (key.text.empty() || key.pixelSize <= 0 || texts_.contains(key)) return false;
    const auto face = fonts_.find(std::pair(key.font, key.pixelSize));
    // Only a font already open is used, so this never starts SDL_ttf or reads a file.
    if (face == fonts_.end()) return false;
    Rendered* rendered = render(key, face->second.get());
    // A new render from text() stays marked used, but one made ahead is not; `ahead` alone keeps
    // it through endFrame.
    rendered->usedThisFrame = false;
    rendered->ahead = true;
    return true;
}

TextCache::Rendered* TextCache::render(const KeyView& key, TTF_Font* face) {
    ++renders_;
    Key owned{std::string(key.text), std::string(key.font), key.pixelSize, key.color};
    // For example, 0x3366CC gives red 0x33, green 0x66 and blue 0xCC, always fully opaque.
    const SDL_Color color{static_cast<Uint8>(key.color >> 16), static_cast<Uint8>(key.color >> 8),
                          static_cast<Uint8>(key.color), 255};
    SurfacePtr surface(engine_->renderBlended(face, owned.text.c_str(), color));
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        // Rare and tied to one text (a glyph-less string, a full memory): said once, as the text is then
        // kept.
        warn("cannot draw the text \"" + owned.text + "\": " + SDL_GetError());
        // The entry has a null texture and zero size; later lookups return it without rendering or
        // warning until endFrame drops it.
        return &texts_.emplace(std::move(owned), Rendered{}).first->second;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Width and height are taken from the surface before it is freed at the end of this scope,
    // since the texture holds its own copy of the pixels.
    Rendered rendered{std::move(texture), surface->w, surface->h, key.pixelSize, true};
    return &texts_.emplace(std::move(owned), std::move(rendered)).first->second;
}

void TextCache::endFrame() {
    // An entry is kept when something asked for it since the last call, or when it was rendered
    // ahead and nothing has asked for it yet; the used marks of the kept entries are then cleared.
    std::erase_if(texts_,
                  [](const auto& entry) { return !entry.second.usedThisFrame && !entry.second.ahead; });
    for (auto& [key, rendered] : texts_)
        rendered.usedThisFrame = false;
}
