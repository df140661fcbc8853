/*
 * Keeps three caches: open fonts by file and pixel size, font file bytes by file, and rendered
 * text textures by everything they show. text looks a key up and, on a miss, goes through font,
 * which loads the font engine on first need and reads the file through fontFile. A font that fails
 * at either step is remembered in failedFonts_, so each one warns once. endFrame sweeps out the
 * texts that no draw asked for.
 */
#include "host/TextCache.h"

#include "host/FontFile.h"

#include "runtime/io/FileBytes.h"
#include "runtime/lang/Log.h"

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {}

TTF_Font* TextCache::font(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
    // A file that failed once is skipped at every pixel size, so it warns only once.
    if (failedFonts_.contains(file)) return nullptr;
    // Tried once only: when it fails, engine_ stays null and every later call returns null without
    // another warning.
    if (!engineTried_) {
        engineTried_ = true;
        engine_ = FontLibrary::load();
        if (!engine_) warn(std::string("texts will not show: no SDL_ttf: ") + SDL_GetError());
    }
    if (!engine_) return nullptr;
    const std::string* bytes = fontFile(file);
    if (!bytes) return nullptr;
    // SDL_ttf reads the font from memory as it draws, so the bytes stay until the font is closed. At the
    // 72 dots per inch that TTF_OpenFontRW assumes, a point is a pixel.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // A null memory stream skips the open and falls into the failure branch below.
    FontPtr opened(memory ? engine_->openFontRw(memory, 1, pixelSize) : nullptr, engine_->closeFont);
    if (!opened) {
        warn("cannot draw text in the font \"" + file + "\": " + SDL_GetError());
        failedFonts_.insert(file);
        return nullptr;
    }
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

const std::string* TextCache::fontFile(const std::string& file) {
    if (const auto found = fontFiles_.find(file); found != fontFiles_.end()) return &found->second;
    FileBytes contents = readFileBytes(assets_ / file, maxFontFileBytes);
    // A read problem comes first; otherwise the bytes' structure is checked, and an empty problem
    // means usable.
    std::string problem = contents.problem ? *contents.problem : fontStructureProblem(contents.bytes);
    if (!problem.empty()) {
        warn("cannot draw text in the font \"" + file + "\": it " + problem);
        failedFonts_.insert(file);
        return nullptr;
    }
    // Map entries keep their address, so the pointer stays valid for the fonts that read from
    // these bytes.
    return &fontFiles_.emplace(file, std::move(contents.bytes)).first->second;
}

const TextCache::Rendered* TextCache::text(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (const auto found = texts_.find(key); found != texts_.end()) {
        // Marked so that this frame's endFrame keeps it.
        found->second.usedThisFrame = true;
        return &found->second;
    }
    TTF_Font* face = font(key.font, key.pixelSize);
    if (!face) return nullptr;

    // Counted before rendering, so failed attempts count as well.
    ++renders_;
    const SDL_Color color{static_cast<Uint8>(key.color >> 16), static_cast<Uint8>(key.color >> 8),
                          static_cast<Uint8>(key.color), 255};
    SurfacePtr surface(engine_->renderBlended(face, key.text.c_str(), color));
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        // Rare and tied to one text (a glyph-less string, a full memory): said once, as the text is then
        // kept.
        warn("cannot draw the text \"" + key.text + "\": " + SDL_GetError());
        // Keeping an empty entry stops the same text being tried and warned about each frame;
        // drawText skips its null texture.
        return &texts_.emplace(key, Rendered{}).first->second;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Rendered rendered{std::move(texture), surface->w, surface->h, true};
    return &texts_.emplace(key, std::move(rendered)).first->second;
}

void TextCache::endFrame() {
    // Unused entries go first, and then the survivors are unmarked for the next frame.
    std::erase_if(texts_, [](const auto& entry) { return !entry.second.usedThisFrame; });
    for (auto& [key, rendered] : texts_)
        rendered.usedThisFrame = false;
}
