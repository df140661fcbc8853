/*
 * Drives the real game through the runtime from loading to steady play, pressing Play, tapping
 * twice and running 540 frames. It holds the clock that frame() advances and keeps its save store
 * in a per-process temporary folder that the destructor removes.
 */
#include "PlayingGame.h"

#include "game/GameClasses.h"

#include <string>
#include <unistd.h>

// storeFolder_ is declared before runtime_, so it is built first and can be passed into
// RuntimeOptions. The pid in the folder name keeps runs in parallel apart.
PlayingGame::PlayingGame(const std::function<void()>& eachFrame)
    : storeFolder_(std::filesystem::temp_directory_path() / ("skimora-bench-" + std::to_string(getpid()))),
      runtime_(RuntimeOptions{
          .assets = assets(), .storeFolder = storeFolder_, .trace = [](const std::string&) {}}) {
    registerGameClasses(runtime_.classes());
    runtime_.load(assets() / "main.json", now_);
    game_ = dynamic_cast<MainTimeline*>(&runtime_.root());
    // Presses the centre of Play's bounds; for example, x 100 and width 200 give 200.
    const Rectangle play = game_->myTitle->child<DisplayObject>("playBtn")->getBounds(nullptr);
    press(play.x + play.width / 2, play.y + play.height / 2, eachFrame);
    // Let the duck picture arrive before anything is measured.
    runtime_.background().waitAll();
    // These two presses, each followed by a frame, are the taps that the header describes as
    // clearing the instructions.
    press(40, 600, eachFrame);
    press(40, 600, eachFrame);
    // Out of reach of every wall and of the floor: whatever x the walls pass, none comes this far left.
    game_->player->x = -5000;
    // 9 * 60 = 540 frames, nine seconds at frameSeconds.
    for (int n = 0; n < 9 * 60; ++n) {
        hover();
        frame();
        if (eachFrame) eachFrame();
    }
}

PlayingGame::~PlayingGame() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(storeFolder_, ignored);
}

std::filesystem::path PlayingGame::assets() {
    return std::filesystem::path(SKIMORA_SOURCE_DIR) / "assets";
}

void PlayingGame::frame() {
    // The runtime takes absolute time, so now_ grows by 1/60 on each call.
    now_ += frameSeconds;
    runtime_.advance(now_);
}

void PlayingGame::hover() {
    // Reset on every frame, so the gravity step in enterframe only ever adds one frame's pull to a
    // speed that starts at zero.
    game_->player->y = 400;
    game_->player->prop("speedY") = 0;
}

void PlayingGame::press(double x, double y, const std::function<void()>& eachFrame) {
    runtime_.press(x, y);
    frame();
    if (eachFrame) eachFrame();
}
