/*
 * Decodes a PNG from the assets folder as a background job and hands the picture to the shared
 * LoaderInfo. The job returns a function that runs later; that function sets the content and
 * dispatches COMPLETE.
 */
#include "runtime/media/Loader.h"

#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/lang/Log.h"
#include "runtime/media/PngFile.h"

Loader::Loader() : info_(std::make_shared<LoaderInfo>()) {}

void Loader::load(const URLRequest& request) {
    Runtime& runtime = Runtime::current();
    const std::filesystem::path file = runtime.assetsFolder() / request.url;
    // The job holds only a weak pointer, so if the Loader is destroyed first, the completion step
    // finds it expired and does nothing.
    runtime.background().run([file, weakInfo = std::weak_ptr<LoaderInfo>(info_)]() -> std::function<void()> {
        std::string error;
        std::optional<BitmapData> decoded = readPngFile(file, error);
        if (!decoded)
            return [file, error] { warn("cannot load the picture " + file.string() + ": " + error); };
        // Held by shared_ptr because Bitmap takes shared pixels and the returned std::function
        // must be copyable.
        auto pixels = std::make_shared<BitmapData>(std::move(*decoded));
        return [weakInfo, pixels] {
            const std::shared_ptr<LoaderInfo> info = weakInfo.lock();
            if (!info) return;
            info->setContent(std::make_unique<Bitmap>(pixels));
            Event complete(Event::COMPLETE);
            info->dispatchEvent(complete);
        };
    });
}
