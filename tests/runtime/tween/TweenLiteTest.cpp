/*
 * Tests the ease functions against hand-worked values and their sampled extremes. It then tests
 * how TweenLite behaves as a Runtime advances frames: overwriting, killing, start values, exact
 * end values, update order, and tweens started or killed inside completion callbacks. The fixture
 * steps a Runtime at 60 frames per second through frameTime, keeping its own frame counter. note()
 * turns a label into a callback that appends it to log, so tests can check which completions fired
 * and in what order.
 */
#include "runtime/tween/TweenLite.h"
#include "runtime/Runtime.h"
#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    double t;
    double expected;
};

// Values worked out by hand from the published equations (overshoot 1.70158, 1.70158 * 1.525 for in-out).
const EaseCase easeCases[] = {
    {"Linear 0", Linear::easeNone, 0, 0},
    {"Linear 0.3", Linear::easeNone, 0.3, 0.3},
    {"Linear 1", Linear::easeNone, 1, 1},
    {"Back.easeIn 0", Back::easeIn, 0, 0},
    {"Back.easeIn 0.25", Back::easeIn, 0.25, -0.0641365625},
    {"Back.easeIn 0.5", Back::easeIn, 0.5, -0.0876975},
    {"Back.easeIn 0.75", Back::easeIn, 0.75, 0.1825903125},
    {"Back.easeIn 1", Back::easeIn, 1, 1},
    {"Back.easeOut 0", Back::easeOut, 0, 0},
    {"Back.easeOut 0.25", Back::easeOut, 0.25, 0.8174096875},
    {"Back.easeOut 0.5", Back::easeOut, 0.5, 1.0876975},
    {"Back.easeOut 0.75", Back::easeOut, 0.75, 1.0641365625},
    {"Back.easeOut 1", Back::easeOut, 1, 1},
    {"Back.easeInOut 0", Back::easeInOut, 0, 0},
    {"Back.easeInOut 0.25", Back::easeInOut, 0.25, -0.09968184375},
    {"Back.easeInOut 0.5", Back::easeInOut, 0.5, 0.5},
    {"Back.easeInOut 0.75", Back::easeInOut, 0.75, 1.09968184375},
    {"Back.easeInOut 1", Back::easeInOut, 1, 1},
    {"Expo.easeIn 0", Expo::easeIn, 0, 0},
    {"Expo.easeIn 0.5", Expo::easeIn, 0.5, 0.03125},
    {"Expo.easeIn 0.9", Expo::easeIn, 0.9, 0.5},
    {"Expo.easeIn 1", Expo::easeIn, 1, 1},
};

// Each ease is checked to within 1e-12. For example, Back.easeIn at 0.5 is 0.25 × (2.70158 × 0.5 −
// 1.70158) = −0.0876975, and Expo.easeIn at 0.9 is 2^(10 × (0.9 − 1)) = 0.5.
TEST(Ease, MatchesThePublishedEquationsAtChosenPoints) {
    for (const EaseCase& c : easeCases) {
        EXPECT_NEAR(c.ease(c.t), c.expected, 1e-12) << c.name;
    }
}

struct Extremes {
    double low;
    double high;
};

// Evaluates the ease at 10001 evenly spaced points from 0 to 1 inclusive and keeps the smallest
// and largest values; the first sample replaces both 1e9 starting values.
Extremes sample(Ease ease) {
    Extremes e{1e9, -1e9};
    for (int i = 0; i <= 10000; ++i) {
        const double v = ease(i / 10000.0);
        e.low = std::min(e.low, v);
        e.high = std::max(e.high, v);
    }
    return e;
}

TEST(Ease, BackDipsAndOvershootsByAboutATenth) {
    const Extremes in = sample(Back::easeIn);
    EXPECT_NEAR(in.low, -0.1, 0.001);
    EXPECT_DOUBLE_EQ(in.high, 1);

    const Extremes out = sample(Back::easeOut);
    EXPECT_NEAR(out.high, 1.1, 0.001);
    // easeOut never dips below its start; its lowest value is the 0 it takes at t = 0.
    EXPECT_NEAR(out.low, 0, 1e-12);

    const Extremes both = sample(Back::easeInOut);
    EXPECT_NEAR(both.low, -0.1, 0.001);
    EXPECT_NEAR(both.high, 1.1, 0.001);
}

// Frames at 60 per second; frame k is at k / 60 seconds.
constexpr double frameRate = 60;
double frameTime(int k) {
    return k / frameRate;
}

class TweenLiteTest : public ::testing::Test {
  protected:
    Runtime runtime{RuntimeOptions{}};
    MovieClip a, b, c;
    // Index of the last frame advanced; frame 0 is the start and is never passed to advance.
    int frame = 0;
    std::vector<std::string> log;

    // Runs frames until (and including) the one at `seconds`.
    void runUntil(double seconds) {
        // Stops at the first frame whose time reaches `seconds`. For example, runUntil(0.5) from
        // frame 0 advances frames 1 to 30, the last at exactly 0.5.
        while (frameTime(frame) < seconds) {
            ++frame;
            runtime.advance(frameTime(frame));
        }
    }
    // Advances exactly `count` frames past the current one, whatever time that reaches.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.advance(frameTime(++frame));
    }
    // `what` is captured by value, so the label outlives the argument.
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenLiteTest, ANewTweenStopsTheTargetsOtherTweensWithoutCompletingThem) {
    TweenLite::to(&a, 1, {.x = 100, .ease = Linear::easeNone, .onComplete = note("first")});
    runUntil(0.5);
    // Linear from 0 to 100 over 1 s gives 50 at 0.5 s.
    ASSERT_DOUBLE_EQ(a.x, 50);

    // A tween of y on the same target still stops the x tween, even though they move different
    // properties.
    TweenLite::to(&a, 1, {.y = 10, .ease = Linear::easeNone, .onComplete = note("second")});
    runUntil(3);

    // Only the second tween completes; the stopped one's onComplete never runs.
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    EXPECT_DOUBLE_EQ(a.x, 50) << "the stopped tween moved x on";
    EXPECT_EQ(a.y, 10);
    // Completed tweens are removed from the runtime's list.
    EXPECT_EQ(runtime.tweens().count(), 0u);
}

TEST_F(TweenLiteTest, KillTweensOfCompletesNothingAndLeavesThePropertiesWhereTheyStand) {
    TweenLite::to(&a, 1, {.x = 100, .y = 100, .ease = Linear::easeNone, .onComplete = note("a")});
    TweenLite::to(&b, 1, {.x = 100, .alpha = 0, .ease = Linear::easeNone, .onComplete = note("b")});
    runUntil(0.25);
    // At 0.25 s a is a quarter of the way, so x and y are both 25, and they stay there.
    TweenLite::killTweensOf(&a);
    runUntil(0.5);
    // The tween after the killed one goes on moving all of its own properties.
    EXPECT_DOUBLE_EQ(b.x, 50);
    EXPECT_DOUBLE_EQ(b.alpha, 0.5);
    runUntil(2);

    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_DOUBLE_EQ(a.x, 25);
    EXPECT_DOUBLE_EQ(a.y, 25);
    EXPECT_EQ(b.alpha, 0);
    EXPECT_FALSE(runtime.tweens().isTweening(&a));
}

TEST_F(TweenLiteTest, StartValuesAreReadWhenTheTweenStarts) {
    a.x = 0;
    TweenLite::to(&a, 1, {.x = 100, .ease = Linear::easeNone});
    runUntil(0.5);
    // A tween started half way reads 50, not the 0 the first one began from.
    TweenLite::to(&a, 1, {.x = 0, .ease = Linear::easeNone});
    runUntil(1);
    // The second tween runs from 50 to 0 over 1 s. By 1 s it is half done, so x is 50 − 25 = 25.
    EXPECT_DOUBLE_EQ(a.x, 25);

    // A value written in the frame before the tween starts is the one it starts from.
    b.alpha = 0.2;
    runFrames(1);
    TweenLite::to(&b, 1, {.alpha = 1, .ease = Linear::easeNone});
    // Half a second of a tween from 0.2 to 1 gives 0.2 + 0.8 × 0.5 = 0.6. EXPECT_NEAR is used
    // because the target time is a sum of doubles.
    runUntil(frameTime(frame) + 0.5);
    EXPECT_NEAR(b.alpha, 0.6, 1e-12);
}

TEST_F(TweenLiteTest, ADirectWriteLastsOnlyUntilTheNextUpdate) {
    TweenLite::to(&a, 1, {.x = 100, .ease = Linear::easeNone});
    runUntil(0.5);
    a.x = 999;
    a.y = 7;
    runUntil(0.75);
    // The tween works x out from its own start and end on each update, so the 999 is overwritten:
    // x is 75 at 0.75 s.
    EXPECT_DOUBLE_EQ(a.x, 75);
    EXPECT_EQ(a.y, 7) << "a property the tween does not move is left alone";
}

TEST_F(TweenLiteTest, TheLastUpdateWritesTheEndValuesExactlyBeforeOnComplete) {
    // An ease that overshoots and a duration that is not a whole number of frames.
    a.x = 0.1;
    a.rotation = 0;
    double xSeen = 0, rotationSeen = 0;
    TweenLite::to(&a, 0.2, {.x = 0.3, .rotation = -20, .ease = Back::easeInOut, .onComplete = [&] {
                                xSeen = a.x;
                                rotationSeen = a.rotation;
                            }});
    runUntil(1);
    EXPECT_EQ(xSeen, 0.3);
    EXPECT_EQ(rotationSeen, -20);
}

// Linear eases that write down which tween the kit updated, in order.
std::string updates;
// Appends 'a' each time the kit calls this ease, then eases linearly.
double easeMarkedA(double t) {
    updates += 'a';
    return t;
}
double easeMarkedB(double t) {
    updates += 'b';
    return t;
}
double easeMarkedC(double t) {
    updates += 'c';
    return t;
}

TEST_F(TweenLiteTest, TweensAdvanceInTheOrderTheyWereStarted) {
    TweenLite::to(&b, 10, {.x = 1, .ease = easeMarkedB});
    TweenLite::to(&a, 10, {.x = 1, .ease = easeMarkedA});
    TweenLite::to(&c, 10, {.x = 1, .ease = easeMarkedC});
    updates.clear();
    runFrames(2);
    // Two frames, each updating b, a and c in the order they were started.
    EXPECT_EQ(updates, "bacbac");

    // Restarting a target's tween puts it last.
    TweenLite::to(&b, 10, {.x = 2, .ease = easeMarkedB});
    updates.clear();
    runFrames(1);
    EXPECT_EQ(updates, "acb");
}

TEST_F(TweenLiteTest, TweensStartedInOneFrameWithOneDurationCompleteInOneFrameInStartOrder) {
    // Frame times that the host's clock adds up, not exact multiples.
    double now = 0;
    // Adds 1/60 again and again, so the times drift from k/60 the way a host clock's would.
    const auto runTo = [&](double until) {
        while (now < until) {
            now += 1.0 / 60;
            runtime.advance(now);
        }
    };
    int completedIn = 0;
    int frames = 0;
    // Counts ENTER_FRAME events, so each callback can tell which frame it runs in.
    const auto countFrames = [&](Event&) { ++frames; };
    runtime.stage().addEventListener(Event::ENTER_FRAME, countFrames);
    runTo(0.37);
    // Started in the order c, a, b in one frame at about 0.37 s, so all are due at the same time.
    for (MovieClip* target : {&c, &a, &b}) {
        TweenLite::to(target, 4, {.x = 5, .ease = Linear::easeNone, .onComplete = [&, target] {
                                      log.push_back(target == &a ? "a" : target == &b ? "b" : "c");
                                      // The first completion records its frame, and every later
                                      // one must match it.
                                      if (!completedIn) completedIn = frames;
                                      EXPECT_EQ(completedIn, frames) << "completed in another frame";
                                  }});
    }
    runTo(5);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TweenLiteTest, ChainedLegsLikeTheWallCycleHandOverInOneFrame) {
    // Two rows: `a` finishes its last leg and is put back at 1000, then `b`'s leg completes and starts a new
    // leg of `a`, which must start from 1000 and not cut the first short.
    a.x = -246;
    b.x = 1000;
    TweenLite::to(&a, 4, {.x = -1492, .ease = Linear::easeNone, .onComplete = [&] {
                              log.push_back("a back to 1000");
                              a.x = 1000;
                          }});
    TweenLite::to(&b, 4, {.x = -246, .ease = Linear::easeNone, .onComplete = [&] {
                              log.push_back("b starts a's leg");
                              // a's new leg must start from 1000. That value was written by a's
                              // own callback earlier in this frame, since a was started before b.
                              TweenLite::to(&a, 4, {.x = -246, .ease = Linear::easeNone});
                          }});
    runUntil(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a back to 1000", "b starts a's leg"}));
    EXPECT_EQ(a.x, 1000);
    EXPECT_EQ(b.x, -246);
    runUntil(6);
    // Half way through a 4 s leg from 1000 to −246: 1000 − 1246 / 2 = 377.
    EXPECT_DOUBLE_EQ(a.x, 1000 - 1246.0 / 2);
}

TEST_F(TweenLiteTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
    // `a` completes first; its callback restarts its own target, kills `b` (due in this same frame) and
    // starts enough tweens to move the kit's storage while it iterates.
    std::vector<MovieClip> many(200);
    TweenLite::to(&a, 1, {.x = 10, .ease = Linear::easeNone, .onComplete = [&] {
                              log.push_back("a");
                              TweenLite::to(
                                  &a, 1, {.x = 20, .ease = Linear::easeNone, .onComplete = note("a again")});
                              TweenLite::killTweensOf(&b);
                              for (MovieClip& m : many)
                                  TweenLite::to(&m, 1, {.y = 1});
                          }});
    TweenLite::to(&b, 1, {.x = 10, .ease = Linear::easeNone, .onComplete = note("b")});
    TweenLite::to(&c, 1, {.x = 10, .ease = Linear::easeNone, .onComplete = [&] {
                              log.push_back("c");
                              // c kills its own tween from inside its own onComplete.
                              TweenLite::killTweensOf(&c);
                          }});
    runUntil(1);
    // b was killed before it completed in this frame, so its callback never ran and its x stayed
    // short of 10.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    // a's new tween plus the 200 started in its callback; the tweens of b and c are gone.
    EXPECT_EQ(runtime.tweens().count(), 201u);
    EXPECT_LT(b.x, 10);
    runUntil(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a again"}));
    EXPECT_EQ(a.x, 20);
}

TEST_F(TweenLiteTest, ATweenStartedDuringAnUpdateDoesNotAdvanceInThatUpdate) {
    TweenLite::to(&a, 1, {.x = 10, .ease = Linear::easeNone, .onComplete = [&] {
                              b.x = 3;
                              // Even a tween of no duration waits for the next update.
                              TweenLite::to(&b, 0, {.x = 50, .onComplete = note("b")});
                              TweenLite::to(&c, 1, {.x = 100, .ease = Linear::easeNone});
                          }});
    runUntil(1);
    // Neither new tween touched its target during the update that made it: b keeps the 3 written
    // in the callback, and c keeps its start of 0.
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(c.x, 0);
    EXPECT_TRUE(log.empty());

    runFrames(1);
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    // c's first update covers one frame, 100 × 1/60 ≈ 1.667.
    EXPECT_NEAR(c.x, 100.0 / 60, 1e-9);
}

} // namespace
