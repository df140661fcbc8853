#include "tests/game/support/GameHarness.h"

#include "runtime/lang/NumberText.h"
#include "runtime/lang/ToNumber.h"
#include "runtime/storage/StoreRecord.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

constexpr int games = 10000;
// No game of this player lasts half as long; a game still going then would never end.
constexpr int framesPerGameAtMost = 60 * 60;

// Listeners on every object of the display list, the stage included.
std::size_t listenersBelow(const DisplayObject& object) {
    std::size_t total = object.listenerCount();
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            total += listenersBelow(*container->getChildAt(i));
    }
    return total;
}

// Objects in the display list, the stage included.
std::size_t objectsBelow(const DisplayObject& object) {
    std::size_t total = 1;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            total += objectsBelow(*container->getChildAt(i));
    }
    return total;
}

// The sizes of the runtime's own lists, which every game must give back when it ends.
struct RestingSizes {
    std::size_t tweens;
    std::size_t listeners;
    std::size_t displayObjects;
    std::size_t queuedInput;
    std::size_t backgroundWork;
    bool operator==(const RestingSizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RestingSizes& sizes) {
    return out << "{tweens " << sizes.tweens << ", listeners " << sizes.listeners << ", display objects "
               << sizes.displayObjects << ", queued input " << sizes.queuedInput << ", background work "
               << sizes.backgroundWork << "}";
}

RestingSizes restingSizes(GameHarness& harness) {
    Runtime& runtime = harness.runtime();
    return {runtime.tweens().count(), listenersBelow(harness.stage()), objectsBelow(harness.stage()),
            runtime.queuedInput(), runtime.background().pending()};
}

// Taps at moments a fixed seed decides: in most games a few taps and a fall, in some a while of holding
// the duck near a height, which passes gates and scores.
class RandomPlayer {
  public:
    void newGame() {
        holdHeight_ = std::uniform_real_distribution<double>(150, 700)(random_);
        const bool holds = std::bernoulli_distribution(0.2)(random_);
        playFrames_ = std::uniform_int_distribution<int>(0, holds ? 600 : 30)(random_);
        frame_ = 0;
    }

    bool tapsNow(double duckY) {
        ++frame_;
        return frame_ <= playFrames_ && duckY > holdHeight_ && std::bernoulli_distribution(0.5)(random_);
    }

  private:
    std::mt19937 random_{20261214};
    double holdHeight_ = 0;
    int playFrames_ = 0;
    int frame_ = 0;
};

// Plays until the crash and on until the game-over dialog has settled.
void playToTheSettledDialog(GameHarness& harness, RandomPlayer& player) {
    MainTimeline& game = harness.game();
    player.newGame();
    for (int frame = 0; count(harness.sounds.played, "death.mp3") == 0; ++frame) {
        ASSERT_LT(frame, framesPerGameAtMost) << "the game does not end";
        if (player.tapsNow(game.player->y)) {
            harness.tap();
        } else {
            harness.frame();
        }
    }
    while (harness.runtime().tweens().isTweening(game.gameOverDialog))
        harness.frame();
}

} // namespace

TEST(Soak, TenThousandGamesEachEndOnceKeepTheBestScoreAndGiveBackTheRuntimesLists) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    // The duck picture loads off the main thread; delivered now, so the resting sizes do not depend on how
    // fast a busy machine decodes it.
    harness.settleBackgroundWork();
    harness.frame();
    RandomPlayer player;
    RestingSizes resting{};
    double best = 0;

    for (int n = 0; n < games; ++n) {
        SCOPED_TRACE("game " + std::to_string(n + 1));
        harness.sounds.played.clear();
        harness.traces.clear();
        if (n == 0) {
            harness.startPlaying();
        } else {
            harness.restart();
            harness.tap();
            harness.tap();
        }
        playToTheSettledDialog(harness, player);
        // One report, not ten thousand: a failed press or a game without end stops the run.
        if (testing::Test::HasFailure()) return;

        ASSERT_EQ(count(harness.sounds.played, "death.mp3"), 1);
        const double score = toNumber(game.gameOverDialog->child<TextField>("scoreText")->text);
        ASSERT_EQ(score, game.coin);
        best = std::max(best, score);
        ASSERT_EQ(game.highCoin, best);
        ASSERT_EQ(game.gameOverDialog->child<TextField>("highScoreText")->text, numberToString(best));

        // The first game ends at the resting state that every later one must come back to.
        if (n == 0) resting = restingSizes(harness);
        ASSERT_EQ(restingSizes(harness), resting);
    }
    EXPECT_EQ(resting.tweens, 0u);
    EXPECT_EQ(resting.queuedInput, 0u);
    EXPECT_GT(best, 0) << "no game scored, so the best score was never tested";
    EXPECT_TRUE(harness.warnings.empty());
    const StoreRecord saved = parseStoreRecord(readText(harness.storeFolder() / "quorvane.json"));
    EXPECT_EQ(saved.data.value("highCoin", -1.0), best);
}
