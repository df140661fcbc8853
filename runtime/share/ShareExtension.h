#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/share/ShareSheet.h"

#include <memory>
#include <string>

// The sharing extension: one instance for each runtime, made by create() at start-up, that opens the
// compose sheet the platform gave that runtime for a social service.
class ShareExtension {
  public:
    static inline const std::string FACEBOOK = "FACEBOOK";
    static inline const std::string TWITTER = "TWITTER";

    // Makes the running runtime's one instance; a second call throws std::logic_error.
    static void create();
    // The instance create() made in the running runtime; throws std::logic_error before create().
    static ShareExtension& getInstance();

    // Whether a post to `serviceType` can be composed now: false for an unknown type or without a sheet.
    bool isSocialServiceAvailable(const std::string& serviceType) const;
    // Opens the compose sheet filled with the message, the image (null for none) and the link, and returns
    // at once. An unavailable service only logs a warning; an unknown type throws std::invalid_argument.
    void displaySocialComposerView(const std::string& serviceType, const std::string& message,
                                   std::shared_ptr<const BitmapData> image, const std::string& link);

  private:
    explicit ShareExtension(ShareSheet* sheet) : sheet_(sheet) {}

    // Null when the platform has none.
    ShareSheet* sheet_;
};
