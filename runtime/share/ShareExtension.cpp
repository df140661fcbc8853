/*
 * Keeps one ShareExtension per runtime in the runtime's own slot and passes compose requests to
 * the sheet the runtime options supply. create must run before getInstance. A service is usable
 * only when it is one of the two known types, the sheet exists and the sheet says it can post.
 */
#include "runtime/share/ShareExtension.h"

#include "runtime/Runtime.h"
#include "runtime/lang/Log.h"

#include <stdexcept>

namespace {

// Only FACEBOOK and TWITTER count; the sheet is never asked about other types.
bool isKnownService(const std::string& serviceType) {
    return serviceType == ShareExtension::FACEBOOK || serviceType == ShareExtension::TWITTER;
}

} // namespace

void ShareExtension::create() {
    Runtime& runtime = Runtime::current();
    if (runtime.shareExtension())
        throw std::logic_error("ShareExtension::create() called twice; there is one instance per run");
    // The sheet comes from the runtime options and may be null; the extension then reports every
    // service as unavailable.
    runtime.shareExtension().reset(new ShareExtension(runtime.options().shareSheet));
}

ShareExtension& ShareExtension::getInstance() {
    const auto& instance = Runtime::current().shareExtension();
    if (!instance) throw std::logic_error("ShareExtension::getInstance() before ShareExtension::create()");
    return *instance;
}

bool ShareExtension::isSocialServiceAvailable(const std::string& serviceType) const {
    return isKnownService(serviceType) && sheet_ != nullptr && sheet_->canPost(serviceType);
}

void ShareExtension::displaySocialComposerView(const std::string& serviceType, const std::string& message,
                                               std::shared_ptr<const BitmapData> image,
                                               const std::string& link) {
    // An unknown type throws, while a known but unavailable one only warns and returns.
    if (!isKnownService(serviceType)) {
        throw std::invalid_argument("unknown social service type \"" + serviceType + "\"");
    }
    if (!isSocialServiceAvailable(serviceType)) {
        warn("cannot share on " + serviceType + ": no compose sheet for it on this system");
        return;
    }
    sheet_->open(ShareRequest{serviceType, message, std::move(image), link});
}
