/*
 * Checks how dispatchEvent carries an event along the fixture's display list, stage > top > middle
 * > leaf. Capture listeners run from the stage down to the target's parent, then the target's own
 * listeners run, then ordinary listeners run back up to the stage for events that bubble. Every
 * listener appends to one shared Log, either through a Probe or through a lambda, so each test
 * compares a single ordered list. Further tests cover changes to the tree or to listeners during a
 * dispatch, duplicates, priority, removal, stopping propagation and cancelling.
 */
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/StageOrientationEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A listener object with an identity: the same probe and member make the same listener.
struct Probe {
    std::string name;
    Log* log;
    // Logs "name@object:phase", for example "plain@middle:3" when heard bubbling through middle;
    // "?" is written when the current target is not a display object.
    void heard(Event* event) {
        const auto* where = dynamic_cast<DisplayObject*>(event->currentTarget());
        log->push_back(name + "@" + (where ? where->name : "?") + ":" +
                       std::to_string(static_cast<int>(event->eventPhase())));
    }
    // A second member of the same object, so registering it counts as a different listener.
    void alsoHeard(Event*) { log->push_back(name + " also"); }
};

// stage > top > middle > leaf, the leaf being what is pressed.
class EventFlowTest : public ::testing::Test {
  protected:
    // Each add hangs the new clip under the one before it, so leaf ends three levels below the
    // stage.
    EventFlowTest() {
        stage.name = "stage";
        top = add(stage, "top");
        middle = add(*top, "middle");
        leaf = add(*middle, "leaf");
    }
    // The parent takes ownership; the pointer addChild returns is cast back to MovieClip because
    // it is the clip just made.
    static MovieClip* add(DisplayObjectContainer& parent, const std::string& name) {
        auto clip = std::make_unique<MovieClip>();
        clip->name = name;
        return static_cast<MovieClip*>(parent.addChild(std::move(clip)));
    }
    void press(DisplayObject& target) {
        MouseEvent event(MouseEvent::MOUSE_DOWN, 1, 2);
        target.dispatchEvent(event);
    }

    Log log;
    Stage stage;
    // top, middle and leaf are owned by their parents in the tree, not by the fixture.
    MovieClip* top;
    MovieClip* middle;
    MovieClip* leaf;
};

// Values of eventPhase() as Probe::heard writes them into the log.
constexpr int capturing = 1, atTarget = 2, bubbling = 3;

TEST_F(EventFlowTest, CapturesDownThenTheTargetThenBubblesUpToTheStage) {
    Probe capture{"capture", &log}, plain{"plain", &log};
    for (DisplayObject* object : std::vector<DisplayObject*>{&stage, top, middle, leaf}) {
        object->addEventListener(MouseEvent::MOUSE_DOWN, &plain, &Probe::heard);
        // The capture probe is also on the leaf, yet no capture entry for the leaf is expected:
        // capture listeners run only on the objects above the target.
        object->addEventListener(MouseEvent::MOUSE_DOWN, &capture, &Probe::heard, true);
    }
    MouseEvent event(MouseEvent::MOUSE_DOWN, 1, 2);
    leaf->dispatchEvent(event);

    const auto at = [](const char* who, const char* where, int phase) {
        return std::string(who) + "@" + where + ":" + std::to_string(phase);
    };
    EXPECT_EQ(log, (Log{at("capture", "stage", capturing), at("capture", "top", capturing),
                        at("capture", "middle", capturing), at("plain", "leaf", atTarget),
                        at("plain", "middle", bubbling), at("plain", "top", bubbling),
                        at("plain", "stage", bubbling)}));
    EXPECT_EQ(event.target(), leaf);
}

TEST_F(EventFlowTest, AnEventThatDoesNotBubbleStopsAtTheTarget) {
    Probe plain{"plain", &log};
    leaf->addEventListener(Event::COMPLETE, &plain, &Probe::heard);
    stage.addEventListener(Event::COMPLETE, &plain, &Probe::heard);
    Event event(Event::COMPLETE);
    leaf->dispatchEvent(event);
    // COMPLETE does not bubble, so the stage listener is never reached and only the at-target
    // entry appears.
    EXPECT_EQ(log, (Log{"plain@leaf:2"}));
}

TEST_F(EventFlowTest, ThePathIsFixedWhenTheEventIsDispatched) {
    Probe probe{"p", &log};
    MovieClip* elsewhere = add(stage, "elsewhere");
    for (DisplayObject* object : std::vector<DisplayObject*>{&stage, top, middle, elsewhere})
        object->addEventListener(MouseEvent::MOUSE_DOWN, &probe, &Probe::heard);
    // The pressed leaf moves to another parent while its press is under way.
    std::unique_ptr<DisplayObject> moved;
    // Runs at the target phase, before any bubbling; removeChild hands ownership to moved and
    // addChild passes it on to elsewhere.
    leaf->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
        moved = middle->removeChild(leaf);
        elsewhere->addChild(std::move(moved));
    });
    press(*leaf);
    // Bubbling still follows the parents the leaf had when the press began; elsewhere, now its
    // parent, hears nothing.
    EXPECT_EQ(log, (Log{"p@middle:3", "p@top:3", "p@stage:3"}));
    EXPECT_EQ(leaf->parent(), elsewhere);
}

TEST_F(EventFlowTest, AStageListenerAddedDuringAPressRunsForThatSamePress) {
    Probe tap{"tap", &log};
    leaf->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
        log.push_back("button");
        stage.addEventListener(MouseEvent::MOUSE_DOWN, &tap, &Probe::heard);
    });
    press(*leaf);
    // The listener added at the leaf is picked up when the event reaches the stage in the same
    // dispatch.
    EXPECT_EQ(log, (Log{"button", "tap@stage:3"}));

    log.clear();
    press(stage);
    // Pressed directly, the stage is the target, so the same listener now logs phase 2.
    EXPECT_EQ(log, (Log{"tap@stage:2"}));
}

TEST_F(EventFlowTest, AListenerMayDispatchAnotherEventWhileOneIsUnderWay) {
    Probe probe{"p", &log};
    for (DisplayObject* object : std::vector<DisplayObject*>{&stage, top, middle})
        object->addEventListener(MouseEvent::MOUSE_DOWN, &probe, &Probe::heard);
    // Many listeners on the inner event, so that the buffers of the outer one would move if it held them.
    for (int i = 0; i < 64; ++i)
        middle->addEventListener(Event::COMPLETE,
                                 [&, i](Event&) { log.push_back("inner " + std::to_string(i)); });
    leaf->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
        Event inner(Event::COMPLETE);
        middle->dispatchEvent(inner);
        // Keeps only the last of the 64 inner entries; the log holds at least those 64, so end() -
        // 1 is valid.
        log.erase(log.begin(), log.end() - 1);
    });
    press(*leaf);
    // The inner event ran at middle only, all 64 listeners in order, before the outer press
    // bubbled on through middle, top and stage.
    EXPECT_EQ(log, (Log{"inner 63", "p@middle:3", "p@top:3", "p@stage:3"}));
}

TEST_F(EventFlowTest, RegisteringTheSameObjectAndMemberTwiceAddsNothing) {
    Probe one{"one", &log}, two{"two", &log};
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::heard);
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::heard);
    // A different priority does not make a new listener either.
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::heard, false, 5);
    // Another object, another member or another phase is another listener.
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &two, &Probe::heard);
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::alsoHeard);
    leaf->addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::heard);
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &one, &Probe::heard, true);

    press(*leaf);
    // Five entries from seven registrations: the repeats added nothing, the capture one runs on
    // the stage before the target, and the stage's bubbling listeners keep their registration
    // order.
    EXPECT_EQ(log, (Log{"one@stage:1", "one@leaf:2", "one@stage:3", "two@stage:3", "one also"}));
}

TEST_F(EventFlowTest, HigherPriorityRunsFirstThenOrderOfRegistration) {
    const auto named = [&](std::string name) { return [this, name](Event&) { log.push_back(name); }; };
    stage.addEventListener(Event::ENTER_FRAME, named("0 first"));
    stage.addEventListener(Event::ENTER_FRAME, named("-1"), false, -1);
    stage.addEventListener(Event::ENTER_FRAME, named("3 first"), false, 3);
    stage.addEventListener(Event::ENTER_FRAME, named("0 second"));
    stage.addEventListener(Event::ENTER_FRAME, named("3 second"), false, 3);
    Event event(Event::ENTER_FRAME);
    stage.dispatchEvent(event);
    // Priorities 3, 0 and -1 run in that order, and equal priorities keep the order they were
    // added in, even though "0 first" was added before both 3s.
    EXPECT_EQ(log, (Log{"3 first", "3 second", "0 first", "0 second", "-1"}));
}

TEST_F(EventFlowTest, ARemovedListenerRunsNoMore) {
    Probe frame{"frame", &log}, other{"other", &log};
    stage.addEventListener(Event::ENTER_FRAME, &frame, &Probe::heard);
    stage.addEventListener(Event::ENTER_FRAME, &other, &Probe::heard);
    // A lambda has no object and member to match, so it is removed later through the returned id.
    const ListenerId byFunction =
        stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("f"); });
    // Removing one that was never registered, or of another type, changes nothing.
    stage.removeEventListener(Event::COMPLETE, &frame, &Probe::heard);
    // Differs from the registration only in phase, so it matches nothing.
    stage.removeEventListener(Event::ENTER_FRAME, &frame, &Probe::heard, true);

    Event first(Event::ENTER_FRAME);
    stage.dispatchEvent(first);
    stage.removeEventListener(Event::ENTER_FRAME, &frame, &Probe::heard);
    stage.removeEventListener(byFunction);
    Event second(Event::ENTER_FRAME);
    stage.dispatchEvent(second);

    EXPECT_EQ(log, (Log{"frame@stage:2", "other@stage:2", "f", "other@stage:2"}));
    EXPECT_TRUE(stage.hasEventListener(Event::ENTER_FRAME));
    // Only other remains, which keeps hasEventListener true.
    EXPECT_EQ(stage.listenerCount(), 1u);
}

// Like the frame handler that takes itself off the frame event at a crash and finishes its run.
struct SelfRemover {
    Stage* stage;
    Log* log;
    void enterframe(Event*) {
        stage->removeEventListener(Event::ENTER_FRAME, this, &SelfRemover::enterframe);
        log->push_back("removed myself");
        stage->addEventListener(Event::ENTER_FRAME, this, &SelfRemover::later);
    }
    void later(Event*) { log->push_back("later"); }
};

TEST_F(EventFlowTest, AListenerMayRemoveItselfAndAddAnotherWhileItRuns) {
    SelfRemover remover{&stage, &log};
    stage.addEventListener(Event::ENTER_FRAME, &remover, &SelfRemover::enterframe);
    stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("next"); });
    for (int frame = 0; frame < 2; ++frame) {
        Event event(Event::ENTER_FRAME);
        stage.dispatchEvent(event);
    }
    // In the first frame next still runs although the listener before it was removed, while later,
    // added during that dispatch, waits for the second frame, where it follows next in
    // registration order.
    EXPECT_EQ(log, (Log{"removed myself", "next", "next", "later"}));
    EXPECT_EQ(stage.listenerCount(), 2u);
}

TEST_F(EventFlowTest, StopPropagationLetsTheCurrentObjectFinishButGoesNoHigher) {
    Probe probe{"p", &log};
    // Registered first, so it calls stopPropagation before the probe on middle runs.
    middle->addEventListener(MouseEvent::MOUSE_DOWN, [](Event& event) { event.stopPropagation(); });
    middle->addEventListener(MouseEvent::MOUSE_DOWN, &probe, &Probe::heard);
    top->addEventListener(MouseEvent::MOUSE_DOWN, &probe, &Probe::heard);
    stage.addEventListener(MouseEvent::MOUSE_DOWN, &probe, &Probe::heard);
    press(*leaf);
    // The probe on middle still ran after stopPropagation; top and stage were never reached.
    EXPECT_EQ(log, (Log{"p@middle:3"}));

    log.clear();
    // Priority 1 puts this ahead of the probe already on top, which has the default priority.
    top->addEventListener(
        MouseEvent::MOUSE_DOWN, [](Event& event) { event.stopImmediatePropagation(); }, false, 1);
    press(*top);
    // stopImmediatePropagation skips even the remaining listeners on top itself, and the stage is
    // never reached.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventFlowTest, PreventDefaultOnlyCancelsACancelableEvent) {
    stage.addEventListener(StageOrientationEvent::ORIENTATION_CHANGING,
                           [](Event& event) { event.preventDefault(); });
    stage.addEventListener(MouseEvent::MOUSE_DOWN, [](Event& event) { event.preventDefault(); });

    // The test expects deviceTurned to dispatch ORIENTATION_CHANGING, which the stage listener
    // cancels, so the orientation stays DEFAULT.
    stage.deviceTurned(StageOrientation::ROTATED_LEFT);
    EXPECT_EQ(stage.orientation(), StageOrientation::DEFAULT);

    MouseEvent press(MouseEvent::MOUSE_DOWN, 0, 0);
    // MOUSE_DOWN is not cancelable: preventDefault is ignored, dispatchEvent returns true and the
    // event is not marked prevented.
    EXPECT_TRUE(stage.dispatchEvent(press));
    EXPECT_FALSE(press.isDefaultPrevented());
}

} // namespace
