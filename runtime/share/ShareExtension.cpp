#include "runtime/share/ShareExtension.h"

#include "runtime/lang/Log.h"

#include <stdexcept>

namespace {

std::unique_ptr<ShareExtension>& instance() {
    static std::unique_ptr<ShareExtension> theInstance;
    return theInstance;
}

ShareSheet*& sheet() {
    static ShareSheet* theSheet = nullptr;
    return theSheet;
}

bool isKnownService(const std::string& serviceType) {
    return serviceType == ShareExtension::FACEBOOK || serviceType == ShareExtension::TWITTER;
}

} // namespace

void ShareExtension::create() {
    if (instance())
        throw std::logic_error("ShareExtension::create() called twice; there is one instance per run");
    instance().reset(new ShareExtension());
}

ShareExtension& ShareExtension::getInstance() {
    if (!instance()) throw std::logic_error("ShareExtension::getInstance() before ShareExtension::create()");
    return *instance();
}

void ShareExtension::setSheet(ShareSheet* newSheet) {
    sheet() = newSheet;
}

void ShareExtension::destroy() {
    instance().reset();
}

bool ShareExtension::isSocialServiceAvailable(const std::string& serviceType) const {
    return isKnownService(serviceType) && sheet() != nullptr && sheet()->canPost(serviceType);
}

void ShareExtension::displaySocialComposerView(const std::string& serviceType, const std::string& message,
                                               std::shared_ptr<const BitmapData> image,
                                               const std::string& link) {
    if (!isKnownService(serviceType)) {
        throw std::invalid_argument("unknown social service type \"" + serviceType + "\"");
    }
    if (!isSocialServiceAvailable(serviceType)) {
        warn("cannot share on " + serviceType + ": no compose sheet for it on this system");
        return;
    }
    sheet()->open(ShareRequest{serviceType, message, std::move(image), link});
}
