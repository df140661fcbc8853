#pragma once

#include <stdexcept>

// A display object that the code asked for by name is missing or of another kind.
class DisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
