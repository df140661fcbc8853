#pragma once

#include <string>

// Opens a web address in the user's browser.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Whether this desktop has a way to open an address at all.
    virtual bool available() const = 0;
    // Hands `url` to the browser and returns at once; false (after a warning) when it could not.
    virtual bool open(const std::string& url) = 0;
};
