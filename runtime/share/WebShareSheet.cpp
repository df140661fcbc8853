#include "runtime/share/WebShareSheet.h"

#include "runtime/lang/Log.h"
#include "runtime/share/PercentEncode.h"
#include "runtime/share/ShareExtension.h"

namespace {

// The service's share page for `request`, or empty for a service without one.
std::string shareAddress(const ShareRequest& request) {
    if (request.service == ShareExtension::FACEBOOK) {
        return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncode(request.link) +
               "&quote=" + percentEncode(request.message);
    }
    if (request.service == ShareExtension::TWITTER) {
        return "https://twitter.com/intent/tweet?text=" + percentEncode(request.message) +
               "&url=" + percentEncode(request.link);
    }
    return {};
}

} // namespace

bool WebShareSheet::canPost(const std::string& service) const {
    return (service == ShareExtension::FACEBOOK || service == ShareExtension::TWITTER) && opener_.available();
}

void WebShareSheet::open(const ShareRequest& request) {
    auto address = shareAddress(request);
    if (address.empty()) {
        warn("no web share page for the service \"" + request.service + "\"");
        return;
    }
    opener_.open(address); // a failure is the opener's warning; the game does not look at the outcome
}
