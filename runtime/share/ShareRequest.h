#pragma once

#include "runtime/display/BitmapData.h"

#include <memory>
#include <string>

// What a compose sheet is filled with.
struct ShareRequest {
    // ShareExtension::FACEBOOK or ShareExtension::TWITTER.
    std::string service;
    std::string message;
    // The picture to attach; null for none. A sheet that cannot take a picture leaves it out.
    std::shared_ptr<const BitmapData> image;
    std::string link;
};
