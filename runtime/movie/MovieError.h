#pragma once

#include <stdexcept>

// The main movie cannot be used: the message names the file, the place in it and what is wrong.
class MovieError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
