#pragma once

#include "game/MainTimeline.h"
#include "runtime/Runtime.h"
#include "runtime/share/ShareSheet.h"
#include "runtime/tween/Ease.h"

#include <filesystem>
#include <memory>
#include <optional>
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

    // The next values Math::random gives; 0.5 for every draw after them.
    void scriptRandom(std::vector<double> values);
    // Waits for the picture load to finish off the main thread; the next frame delivers it.
    void settleBackgroundWork() { runtime_->background().waitAll(); }

    // From the title to the first frame of play: Play, the second instruction tap, the start tap.
    void startPlaying();

    // The device turned to `orientation`, handled at once in one frame.
    void turnDevice(const std::string& orientation);
    // Scores `count` gates in as many frames of play: each frame a column of walls2, its gate shown, is put
    // around the duck. walls2 must stand still (the first 4 s of the wall cycle) and goes back to its x
    // after.
    void passGates(int count);
    // One frame of play with the duck's collision box deep in the lower wall piece of a column of walls2,
    // clear of its gate. walls2 must stand still, as for passGates.
    void hitWall();
    // Frames until the next game over has run ("death.mp3"), at most `seconds`; fails the test otherwise.
    void playUntilGameOver(double seconds = 10);
    // Expects `object`, whose tween of y has just started from `from`, to follow `ease` to `to` from the next
    // frame on, to reach it after `duration` seconds and to rest there a second later.
    void expectSlideY(const DisplayObject& object, double from, double to, Ease ease, double duration);
    // The press on restart once the game-over dialog has come to rest.
    void restart();
    // One whole game from the title or the game-over dialog: Play or restart, the instruction taps, `score`
    // gates, then no flap until the floor and the game over.
    void playOneGame(int score);

    // From the title to Ready: Play and the second instruction tap, which starts the wall cycle.
    void reachReady();
    // A tap on empty sky delivered at once, between two frames, so that a test sees what the tap alone
    // changed before the next frame's gravity and tweens.
    void tapBetweenFrames();
    // The sounds played after the first `first` of them, in order.
    std::vector<std::string> soundsSince(std::size_t first) const {
        return {sounds.played.begin() + static_cast<std::ptrdiff_t>(first), sounds.played.end()};
    }
    // How many frames from now end a tween that started at `start` (seconds on this clock) and lasts
    // `duration` seconds, judged as the tween engine judges it.
    int framesUntilTweenEnds(double start, double duration) const;

    RecordingSoundOutput sounds;
    RecordingShareSheet shareSheet;
    std::vector<std::string> traces;
    std::vector<std::string> warnings;

  private:
    // The harness's random source: the system's until scriptRandom(), then its values, then 0.5.
    double nextRandom();

    std::filesystem::path storeFolder_;
    bool ownsStoreFolder_ = false;
    double now_ = 0;
    std::unique_ptr<Runtime> runtime_;
    MainTimeline* game_ = nullptr;
    // What scriptRandom() gave, last first; none before it is called.
    std::optional<std::vector<double>> randoms_;
};

// How many times `item` appears in `items`.
int count(const std::vector<std::string>& items, const std::string& item);
