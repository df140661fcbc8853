#include "tests/game/support/GameHarness.h"

#include "game/GameClasses.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/lang/Math.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {
constexpr double frameSeconds = 1.0 / 60;

// A folder in memory where there is one: every game over syncs the store to disk, and on a real disk
// those waits make long runs of games mostly waiting.
std::filesystem::path temporaryParent() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path makeTempFolder() {
    static std::atomic<int> counter{0};
    auto folder =
        temporaryParent() / ("skimora-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace

std::filesystem::path GameHarness::realAssets() {
    return std::filesystem::path(SKIMORA_SOURCE_DIR) / "assets";
}

GameHarness::GameHarness(HarnessOptions options) {
    storeFolder_ = options.storeFolder;
    if (storeFolder_.empty()) {
        storeFolder_ = makeTempFolder();
        ownsStoreFolder_ = true;
    }

    const std::filesystem::path assets = options.assets.empty() ? realAssets() : options.assets;
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{.assets = assets,
                                                        .sound = &sounds,
                                                        .orientation = options.orientation,
                                                        .shareSheet = &shareSheet,
                                                        .storeFolder = storeFolder_,
                                                        .trace = recordInto(traces),
                                                        .warning = recordInto(warnings),
                                                        .random = [this] { return nextRandom(); }});
    registerGameClasses(runtime_->classes());
    runtime_->load(assets / "main.json", now_);
    game_ = dynamic_cast<MainTimeline*>(&runtime_->root());
}

GameHarness::~GameHarness() {
    runtime_.reset();
    if (ownsStoreFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(storeFolder_, ignored);
    }
}

void GameHarness::frame() {
    now_ += frameSeconds;
    runtime_->advance(now_);
}

void GameHarness::frames(int count) {
    for (int n = 0; n < count; ++n)
        frame();
}

void GameHarness::seconds(double seconds) {
    const double until = now_ + seconds - 1e-9;
    while (now_ < until)
        frame();
}

void GameHarness::pressAt(double x, double y) {
    runtime_->press(x, y);
}

void GameHarness::tap() {
    // The sky left of the duck, below the score: no button or clip of the game sits there in play.
    pressAt(40, 600);
    frame();
}

DisplayObject& GameHarness::find(const std::string& path) {
    DisplayObject* found = game_;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        auto* container = dynamic_cast<DisplayObjectContainer*>(found);
        found = container->child<DisplayObject>(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return *found;
        start = dot + 1;
    }
}

void GameHarness::press(const std::string& path) {
    DisplayObject& object = find(path);
    const Rectangle bounds = object.getBounds(nullptr);
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    EXPECT_EQ(runtime_->pressTarget(x, y), &object)
        << "a press in the middle of " << path << " reaches something else";
    pressAt(x, y);
    frame();
}

void GameHarness::scriptRandom(std::vector<double> values) {
    std::reverse(values.begin(), values.end());
    randoms_ = std::move(values);
}

double GameHarness::nextRandom() {
    if (!randoms_) return systemRandom();
    if (randoms_->empty()) return 0.5;
    const double next = randoms_->back();
    randoms_->pop_back();
    return next;
}

void GameHarness::startPlaying() {
    press("myTitle.playBtn");
    tap();
    tap();
}

void GameHarness::turnDevice(const std::string& orientation) {
    runtime_->turnDevice(orientation);
    frame();
}

namespace {
// Puts the row so that its column `number` stands at the duck's x, the column's origin `aboveDuck` pixels
// above the duck.
MovieClip* columnAtDuck(MainTimeline& game, MovieClip* row, int number, double aboveDuck) {
    auto* wallColumn = row->child<MovieClip>("wallVert" + std::to_string(number));
    row->x = game.player->x - wallColumn->x;
    wallColumn->y = game.player->y - aboveDuck - row->y;
    return wallColumn;
}
} // namespace

void GameHarness::passGates(int count) {
    ASSERT_FALSE(runtime_->tweens().isTweening(game_->walls2)) << "walls2 moves; its gates cannot be placed";
    const double rowX = game_->walls2->x;
    for (int n = 0; n < count; ++n) {
        // Centred on the duck: its 260 px gap holds the collision box whatever the duck does in one frame.
        columnAtDuck(*game_, game_->walls2, n % 4 + 1, 0)->child<DisplayObject>("gate")->visible = true;
        frame();
    }
    game_->walls2->x = rowX;
}

void GameHarness::hitWall() {
    ASSERT_FALSE(runtime_->tweens().isTweening(game_->walls2)) << "walls2 moves; it cannot be placed";
    const double rowX = game_->walls2->x;
    // The lower piece starts 130 px below the column's origin, so 70 px above the duck: one frame's move
    // cannot take the collision box out of it, and the gate ends above the whole duck.
    columnAtDuck(*game_, game_->walls2, 1, 200);
    frame();
    game_->walls2->x = rowX;
}

void GameHarness::playUntilGameOver(double seconds) {
    const int before = count(sounds.played, "death.mp3");
    for (double until = now_ + seconds; now_ < until;) {
        frame();
        if (count(sounds.played, "death.mp3") > before) return;
    }
    ADD_FAILURE() << "no game over within " << seconds << " s";
}

void GameHarness::expectSlideY(const DisplayObject& object, double from, double to, Ease ease,
                               double duration) {
    EXPECT_EQ(object.y, from);
    frame();
    EXPECT_NEAR(object.y, from + (to - from) * ease(frameSeconds / duration), 1e-6);
    seconds(duration);
    EXPECT_EQ(object.y, to);
    seconds(1);
    EXPECT_EQ(object.y, to) << "a tween that was replaced came back";
}

void GameHarness::restart() {
    while (runtime_->tweens().isTweening(game_->gameOverDialog))
        frame();
    press("gameOverDialog.restart");
}

void GameHarness::playOneGame(int score) {
    if (game_->hitMe) {
        restart();
    } else {
        press("myTitle.playBtn");
    }
    tap();
    tap();
    passGates(score);
    playUntilGameOver();
}

void GameHarness::reachReady() {
    press("myTitle.playBtn");
    tap();
}

void GameHarness::tapBetweenFrames() {
    MouseEvent event(MouseEvent::MOUSE_DOWN, 40, 600);
    runtime_->pressTarget(40, 600)->dispatchEvent(event);
}

int GameHarness::framesUntilTweenEnds(double start, double duration) const {
    // The same sums as frame() makes, so the count matches the frame in which the engine ends the tween.
    double clock = now_;
    int frames = 0;
    while (clock - start < duration - TweenEngine::endSlack) {
        clock += frameSeconds;
        ++frames;
    }
    return frames;
}

int count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}
