#pragma once

#include <SDL_loadso.h>

#include <memory>

// A shared library opened while the program runs rather than when it starts, and its functions found by
// name. For libraries that are heavy to load and not needed for the first frame.
class SharedLibrary {
  public:
    // Opens the library of that file name (as the dynamic linker finds it); null, with SDL's error set,
    // when it cannot.
    static std::unique_ptr<SharedLibrary> open(const char* file) {
        void* object = SDL_LoadObject(file);
        return object ? std::unique_ptr<SharedLibrary>(new SharedLibrary(object)) : nullptr;
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary() { SDL_UnloadObject(object_); }

    // Points `function` at the library's function of that name; false, with SDL's error set, when there is
    // none.
    template <class Function> bool find(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(SDL_LoadFunction(object_, name));
        return function != nullptr;
    }

  private:
    explicit SharedLibrary(void* object) : object_(object) {}
    void* object_;
};
