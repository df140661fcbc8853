#pragma once

#include <string>

// Names a file of the app by a path relative to its assets folder.
struct URLRequest {
    explicit URLRequest(std::string url) : url(std::move(url)) {}
    std::string url;
};
