/*
 * Shares the score on a social service along with a picture loaded beforehand: LoadMe starts the
 * load, loadImg keeps the loaded bitmap's data, and fbMe and tweet both go through share, which
 * builds the message from the coin count.
 */
#include "game/MainTimeline.h"

#include "game/StoreLink.h"
#include "runtime/display/Bitmap.h"
#include "runtime/lang/NumberText.h"
#include "runtime/share/ShareExtension.h"

void MainTimeline::LoadMe(Event*) {
    const URLRequest request("duck.png");
    // Replacing the pointer destroys any loader made by an earlier call.
    loader = std::make_unique<Loader>();
    loader->contentLoaderInfo()->addEventListener(Event::COMPLETE, this, &MainTimeline::loadImg);
    loader->load(request);
}

void MainTimeline::loadImg(Event* event) {
    auto* info = dynamic_cast<LoaderInfo*>(event->target());
    auto* picture = info ? dynamic_cast<Bitmap*>(info->content()) : nullptr;
    // If either cast fails, bitmapData keeps whatever it held before.
    if (picture) bitmapData = picture->bitmapData;
}

void MainTimeline::fbMe(Event*) {
    share(ShareExtension::FACEBOOK);
}

void MainTimeline::tweet(Event*) {
    share(ShareExtension::TWITTER);
}

void MainTimeline::share(const std::string& serviceType) {
    if (!ShareExtension::getInstance().isSocialServiceAvailable(serviceType)) return;
    const std::string message =
        "OMG! I scored " + numberToString(coin) + " on Skimora #skimora. How well can you do?";
    ShareExtension::getInstance().displaySocialComposerView(serviceType, message, bitmapData, storeLink);
}
