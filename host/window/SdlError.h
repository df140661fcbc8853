#pragma once

#include <stdexcept>
#include <string>

// SDL could not give what the program cannot run without (a display, a window); the message says what
// and SDL's reason.
class SdlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
