#pragma once

#include "runtime/BackgroundWork.h"
#include "runtime/RuntimeOptions.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/media/SoundOutput.h"
#include "runtime/movie/ClassRegistry.h"
#include "runtime/tween/TweenEngine.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class ShareExtension;
class SharedObject;

// The frame loop: the stage, the root timeline, the tweens, background work and queued input.
// One runtime is current at a time: from its construction until it ends, when the one current before it
// is again. The platform's static calls (TweenLite, Sound, Loader, SharedObject, ShareExtension, Math,
// trace, warn) reach the current one, and what they make (save stores, the sharing extension) ends with it.
class Runtime {
  public:
    // Throws std::invalid_argument when an output or the random source in `options` is empty.
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The runtime that is running; fails fast when there is none.
    static Runtime& current();
    // The runtime that is running, or null when there is none.
    static Runtime* running();

    // What the platform gave this runtime.
    const RuntimeOptions& options() const { return options_; }

    ClassRegistry& classes() { return classes_; }

    // Reads the main movie, gives its sounds to the sound output to preload, builds its display list,
    // links its classes and enters the first frame of every timeline (the root's last, which runs its
    // start-up script). `now` is the clock's time in seconds. Throws MovieError, leaving the stage empty.
    void load(const std::filesystem::path& movieFile, double now = 0);

    Stage& stage() { return *stage_; }
    MovieClip& root() { return *root_; }

    // A press at a stage point, handled at the start of the next frame.
    void press(double stageX, double stageY);
    // The device turned to an orientation, handled at the start of the next frame.
    void turnDevice(const std::string& orientation);

    // Runs one frame at `now` seconds: queued input, finished background work, tweens, ENTER_FRAME,
    // then timelines.
    void advance(double now);

    // What a press at that stage point reaches first: the deepest visible clip or button under it, or the
    // stage; always the stage for a point outside the stage's area.
    DisplayObject* pressTarget(double stageX, double stageY);

    TweenEngine& tweens() { return tweens_; }
    BackgroundWork& background() { return background_; }
    SoundOutput& soundOutput() { return *sound_; }
    const std::filesystem::path& assetsFolder() const { return options_.assets; }
    std::size_t queuedInput() const { return input_.size(); }

    // The folder of the save stores: the storeFolder option, else SharedObject::defaultFolder(), looked up
    // at the first call.
    const std::filesystem::path& storeFolder();
    // The save stores opened while this runtime runs, by name; SharedObject::getLocal fills it.
    std::map<std::string, std::unique_ptr<SharedObject>>& stores() { return stores_; }
    // The sharing extension once ShareExtension::create() has made it; null before.
    std::unique_ptr<ShareExtension>& shareExtension() { return shareExtension_; }

  private:
    struct Press {
        double x, y;
    };
    struct Turn {
        std::string orientation;
    };

    void handle(const Press& press);
    void handle(const Turn& turn) { stage_->deviceTurned(turn.orientation); }

    RuntimeOptions options_;
    // Before the stage: the game's display list holds pointers to them.
    std::map<std::string, std::unique_ptr<SharedObject>> stores_;
    std::unique_ptr<ShareExtension> shareExtension_;
    SilentSoundOutput silence_;
    SoundOutput* sound_;
    ClassRegistry classes_;
    TweenEngine tweens_;
    BackgroundWork background_;
    std::unique_ptr<Stage> stage_;
    MovieClip* root_ = nullptr;
    std::vector<MovieClip*> timelines_;
    std::deque<std::variant<Press, Turn>> input_;
    Runtime* previous_;
};
