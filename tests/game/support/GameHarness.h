#pragma once

#include "game/MainTimeline.h"
#include "runtime/Runtime.h"
#include "runtime/share/ShareSheet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Hears nothing; keeps the names of the files played, in order.
class RecordingSoundOutput : public SoundOutput {
  public:
    void play(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;
};

// A compose sheet that keeps what it was asked to open.
class RecordingShareSheet : public ShareSheet {
  public:
    bool canPost(const std::string& service) const override {
        return service == "FACEBOOK" ? facebook : service == "TWITTER" ? twitter : false;
    }
    void open(const ShareRequest& request) override { opened.push_back(request); }
    bool facebook = true;
    bool twitter = true;
    std::vector<ShareRequest> opened;
};

struct HarnessOptions {
    // Assets folder; the real one unless a test gives a doctored copy.
    std::filesystem::path assets;
    // Save-store folder; a fresh temporary one when empty.
    std::filesystem::path storeFolder;
    std::string orientation = "default";
};

// Runs the real game on the real main movie, headless, on a manual clock of 60 frames a second.
class GameHarness {
  public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();

    static std::filesystem::path realAssets();

    MainTimeline& game() { return *game_; }
    Runtime& runtime() { return *runtime_; }
    Stage& stage() { return runtime_->stage(); }
    const std::filesystem::path& storeFolder() const { return storeFolder_; }

    // Seconds on the manual clock.
    double now() const { return now_; }
    // One frame later.
    void frame();
    void frames(int count);
    // As many frames as cover `seconds`.
    void seconds(double seconds);

    // A press at a stage point, handled at the next frame.
    void pressAt(double x, double y);
    // A tap on empty sky (it reaches the stage through the root), handled at once in one frame.
    void tap();
    // A press in the middle of the named object ("gameOverDialog.restart"), handled at once in one frame;
    // fails the test when something else would take the press.
    void press(const std::string& path);
    // The object at a path below the root.
    DisplayObject& find(const std::string& path);

    // The next values Math::random gives, then the default source again.
    void scriptRandom(std::vector<double> values);
    // Waits for the picture load to finish off the main thread; the next frame delivers it.
    void settleBackgroundWork() { runtime_->background().waitAll(); }

    // From the title to the first frame of play: Play, the second instruction tap, the start tap.
    void startPlaying();

    RecordingSoundOutput sounds;
    RecordingShareSheet shareSheet;
    std::vector<std::string> traces;
    std::vector<std::string> warnings;

  private:
    std::filesystem::path storeFolder_;
    bool ownsStoreFolder_ = false;
    double now_ = 0;
    std::unique_ptr<Runtime> runtime_;
    MainTimeline* game_ = nullptr;
    std::shared_ptr<std::vector<double>> randoms_;
};

// How many times `item` appears in `items`.
int count(const std::vector<std::string>& items, const std::string& item);
