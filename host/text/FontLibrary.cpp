/*
 * Opens SDL_ttf's shared library, binds the functions the host uses and starts it, handing the
 * object out only when TTF_Init succeeded.
 */
#include "host/text/FontLibrary.h"

std::unique_ptr<FontLibrary> FontLibrary::load() {
    auto fonts = std::make_unique<FontLibrary>();
    // The name that linking with -lSDL2_ttf would record.
    fonts->library_ = SharedLibrary::open("libSDL2_ttf-2.0.so.0");
    const SharedLibrary* library = fonts->library_.get();
    const bool found = library && library->find(fonts->openFontRw, "TTF_OpenFontRW") &&
                       library->find(fonts->closeFont, "TTF_CloseFont") &&
                       library->find(fonts->renderBlended, "TTF_RenderUTF8_Blended") &&
                       library->find(fonts->init_, "TTF_Init") && library->find(fonts->quit_, "TTF_Quit");
    if (!found) return nullptr;
    // Recording success means the destructor calls TTF_Quit only after a TTF_Init that worked; on
    // failure, the object is dropped with started_ false.
    fonts->started_ = fonts->init_() == 0;
    return fonts->started_ ? std::move(fonts) : nullptr;
}

FontLibrary::~FontLibrary() {
    if (started_) quit_();
}
