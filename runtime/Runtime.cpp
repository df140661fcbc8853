#include "runtime/Runtime.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/movie/MovieReader.h"
#include "runtime/share/ShareExtension.h"
#include "runtime/storage/SharedObject.h"

#include <stdexcept>

namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), sound_(options_.sound ? options_.sound : &silence_),
      stage_(std::make_unique<Stage>()), previous_(currentRuntime) {
    if (!options_.trace || !options_.warning || !options_.random)
        throw std::invalid_argument("a runtime needs every output and a random source");
    stage_->startIn(options_.orientation);
    currentRuntime = this;
}

// Background work still under way is not waited for (a read may take long): its result is dropped.
Runtime::~Runtime() {
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    if (!currentRuntime) throw std::logic_error("no runtime is running");
    return *currentRuntime;
}

Runtime* Runtime::running() {
    return currentRuntime;
}

const std::filesystem::path& Runtime::storeFolder() {
    // Looked up late: without a home folder the lookup warns, and only a program that saves should.
    if (options_.storeFolder.empty()) options_.storeFolder = SharedObject::defaultFolder();
    return options_.storeFolder;
}

void Runtime::load(const std::filesystem::path& movieFile, double now) {
    Movie movie = MovieReader(options_.assets, classes_).read(movieFile);
    sound_->preload(movie.sounds);
    stage_->stageWidth = movie.width;
    stage_->stageHeight = movie.height;
    stage_->frameRate = movie.frameRate;
    stage_->color = movie.color;
    tweens_.setTime(now);
    root_ = movie.root.get();
    timelines_.clear();
    for (MovieClip* clip : movie.clips) {
        if (clip->totalFrames() > 1) timelines_.push_back(clip);
    }
    stage_->addChild(std::move(movie.root));
    // Children before parents, so the root's start-up script finds every clip on its first frame.
    for (MovieClip* clip : movie.clips)
        clip->enterFirstFrame();
}

void Runtime::press(double stageX, double stageY) {
    input_.push_back(Press{stageX, stageY});
}

void Runtime::turnDevice(const std::string& orientation) {
    input_.push_back(Turn{orientation});
}

void Runtime::advance(double now) {
    tweens_.setTime(now);
    // Each press is handled whole, its bubbling included, before the next.
    while (!input_.empty()) {
        auto next = std::move(input_.front());
        input_.pop_front();
        std::visit([this](const auto& item) { handle(item); }, next);
    }
    background_.deliverFinished();
    tweens_.advance(now);
    Event enterFrame(Event::ENTER_FRAME);
    stage_->dispatchEvent(enterFrame);
    for (MovieClip* clip : timelines_)
        clip->advanceFrame();
}

void Runtime::handle(const Press& press) {
    DisplayObject* target = pressTarget(press.x, press.y);
    MouseEvent event(MouseEvent::MOUSE_DOWN, press.x, press.y);
    const Point local = target->concatenatedMatrix().inverted().transformPoint({press.x, press.y});
    event.localX = local.x;
    event.localY = local.y;
    target->dispatchEvent(event);
}

namespace {
bool boxHolds(const DisplayObject& object, const Matrix& toStage, Point stagePoint) {
    // A zero scale squeezes the box to nothing; inverted() would give the identity and find it unscaled.
    if (!object.box || toStage.a * toStage.d - toStage.b * toStage.c == 0) return false;
    return object.box->contains(toStage.inverted().transformPoint(stagePoint));
}

// The deepest visible container under the point within `container`, topmost first; a press on a
// shape or text reaches the container that holds it.
DisplayObject* findTarget(const DisplayObjectContainer& container, const Matrix& toStage, Point stagePoint) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        const DisplayObject* child = container.getChildAt(i);
        if (!child->visible) continue;
        const Matrix childToStage = toStage * child->transform();
        if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child)) {
            if (DisplayObject* found = findTarget(*inner, childToStage, stagePoint)) return found;
        } else if (boxHolds(*child, childToStage, stagePoint)) {
            return const_cast<DisplayObjectContainer*>(&container);
        }
    }
    if (boxHolds(container, toStage, stagePoint)) return const_cast<DisplayObjectContainer*>(&container);
    return nullptr;
}
} // namespace

DisplayObject* Runtime::pressTarget(double stageX, double stageY) {
    // A press outside the stage's area comes from beside it (the bars of a window of another shape): on
    // the phone, whose screen is the stage, no finger reaches there, so nothing that lies off the stage
    // (walls waiting to come in, a dialog below the bottom edge) may be pressed through it.
    if (!(stageX >= 0 && stageX < stage_->stageWidth && stageY >= 0 && stageY < stage_->stageHeight))
        return stage_.get();
    DisplayObject* found = findTarget(*stage_, stage_->transform(), {stageX, stageY});
    return found ? found : stage_.get();
}
