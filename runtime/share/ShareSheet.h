#pragma once

#include "runtime/share/ShareRequest.h"

#include <string>

// The system's compose sheet for posting to a social service, as a platform provides it.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // Whether a post to `service` can be composed at this moment.
    virtual bool canPost(const std::string& service) const = 0;
    // Shows the sheet filled from `request` and returns at once, before the user acts on it.
    virtual void open(const ShareRequest& request) = 0;
};
