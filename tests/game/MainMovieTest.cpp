/*
 * Checks the shipped main movie against what the game code expects of it, reading every position
 * in stage coordinates through getBounds(nullptr). Most tests build a GameHarness on the real
 * assets and move clips to the places the game puts them: column heights, row offsets, off-stage
 * waits and the death pose. Each test then checks the resulting bounds against the stage, the
 * floor or each other. The last test loads main.json as plain JSON and damages one part per case.
 * It then hands the text straight to MovieReader with the game's registered classes and requires a
 * MovieError whose message starts with the file name and holds the listed words.
 */
#include "game/GameClasses.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/MovieError.h"
#include "runtime/movie/MovieReader.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Maps a required kind onto a runtime type check. A button is a MovieClip with buttonMode set, so
// a button also passes Clip while a plain clip fails Button. Text needs a TextField, and Any
// accepts whatever was found. The final return false covers a kind value outside the enumerators.
bool isKind(DisplayObject& object, InstanceKind kind) {
    auto* clip = dynamic_cast<MovieClip*>(&object);
    switch (kind) {
    case InstanceKind::Clip:
        return clip != nullptr;
    case InstanceKind::Button:
        return clip && clip->buttonMode;
    case InstanceKind::Text:
        return dynamic_cast<TextField*>(&object) != nullptr;
    case InstanceKind::Any:
        return true;
    }
    return false;
}

// The game's own list of the names it reaches is what the reader holds the movie to; here the real movie
// meets it.
TEST(MainMovie, HoldsEveryNameTheGameUsesWithItsKind) {
    GameHarness harness;
    for (const RequiredInstance& name : MainTimeline::requiredInstances()) {
        // Failures are labelled with the path, so one run names every wrong instance rather than
        // just a count.
        SCOPED_TRACE(name.path);
        EXPECT_TRUE(isKind(harness.find(name.path), name.kind));
    }
    // A one-frame flashMe is also one of the damaged movies that the reader must reject below.
    EXPECT_GE(harness.game().flashMe->totalFrames(), 2);
    EXPECT_EQ(harness.stage().stageWidth, 640);
    EXPECT_EQ(harness.stage().stageHeight, 960);
    // The other game tests reckon time in 60 frames per second, as in their 1.5 / 60 tolerances.
    EXPECT_EQ(harness.stage().frameRate, 60);
}

// Column wallVert2 of the first row is moved through every height the game can pick. At each
// height its gap must start at or below the stage top, end at or above the floor top, and be at
// least twice as tall as the duck's hitSquare.
TEST(MainMovie, EveryGapLiesBetweenTheTopOfTheStageAndTheFloorAtEveryHeight) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    MovieClip* column = game.walls1->child<MovieClip>("wallVert2");
    // The floor does not move here, so its top is read once.
    const double floorTop = game.floor->getBounds(nullptr).top();
    for (double height : game.heights) {
        SCOPED_TRACE(height);
        // Moving the column carries both wall pieces, so their bounds are read again at each
        // height.
        column->y = height;
        const Rectangle up = column->child<DisplayObject>("wallUp")->getBounds(nullptr);
        const Rectangle down = column->child<DisplayObject>("wallDown")->getBounds(nullptr);
        EXPECT_GE(up.bottom(), 0);
        EXPECT_LE(down.top(), floorTop);
        EXPECT_GE(down.top() - up.bottom(),
                  2 * game.player->child<DisplayObject>("hitSquare")->getBounds(nullptr).height)
            << "the gap lets the duck's collision box through";
        // A duck flying far above the stage still meets the upper wall piece.
        EXPECT_LE(up.top(), -10000);
    }
}

// The first row is placed at -246, where its leg ends, and the second at its waiting x of 1000.
// The first row's last column must then cover exactly the span of the second row's first column.
TEST(MainMovie, TheLeadingRowsLastColumnStandsOnTheNextRowsFirst) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    game.walls1->x = -246;
    game.walls2->x = 1000;
    const Rectangle last = game.walls1->child<MovieClip>("wallVert4")->getBounds(nullptr);
    const Rectangle first = game.walls2->child<MovieClip>("wallVert1")->getBounds(nullptr);
    // The tolerance allows only floating-point rounding, not a visible offset.
    EXPECT_NEAR(last.x, first.x, 1e-9);
    EXPECT_NEAR(last.width, first.width, 1e-9);
}

TEST(MainMovie, WhatWaitsOffStageIsWhollyOffIt) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    const Rectangle stage{0, 0, 640, 960};
    // An object counts as off stage only if no part of its bounds touches the 640 x 960 stage
    // rectangle.
    const auto offStage = [&](DisplayObject& object) { return !object.getBounds(nullptr).intersects(stage); };

    EXPECT_TRUE(offStage(*game.gameOverDialog))
        << "the dialog waits below the stage before the first game over";
    EXPECT_TRUE(offStage(*game.walls1));
    EXPECT_TRUE(offStage(*game.walls2));
    EXPECT_FALSE(game.instruction->visible);

    auto* duck2 = game.myTitle->child<MovieClip>("duck2");
    // One x lies left of the stage and one right of it, so both ends of the title duck's path are
    // checked.
    for (double x : {-100.0, 820.0}) {
        duck2->x = x;
        EXPECT_TRUE(offStage(*duck2)) << "the title duck at x " << x;
    }
    game.myTitle->y = 1300;
    EXPECT_TRUE(offStage(*game.myTitle)) << "the title after its slide";

    // At y 300 the dialog must lie wholly inside the stage, which is a stricter test than merely
    // intersecting it.
    game.gameOverDialog->y = 300;
    const Rectangle dialog = game.gameOverDialog->getBounds(nullptr);
    EXPECT_TRUE(dialog.top() >= 0 && dialog.bottom() <= 960 && dialog.left() >= 0 && dialog.right() <= 640)
        << "the dialog at rest lies within the stage";
}

// With the duck at y 811 and turned 90 degrees, its drawn bottom must land within 20 pixels of the
// floor top.
TEST(MainMovie, TheDeathFallLaysTheDuckOnTheFloor) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    game.player->y = 811;
    game.player->rotation = 90;
    const Rectangle duck = game.player->child<MovieClip>("duck")->getBounds(nullptr);
    const double floorTop = game.floor->getBounds(nullptr).top();
    EXPECT_NEAR(duck.bottom(), floorTop, 20);
}

// One damaged-movie case: a label for the trace, an edit applied to the parsed movie, and the
// words the error must contain.
struct BrokenMovie {
    const char* what;
    // Applied to the real main movie.
    void (*breakIt)(nlohmann::json& movie);
    // Words the message must hold, beside the file's name.
    std::vector<std::string> said;
};

// The edits reach children of the root by index, so they depend on the child order in the real
// main.json. The expected words show that child 4 is player, child 7 is flashMe and child 8 is
// gameOverDialog.
const BrokenMovie brokenMovies[] = {
    {"a name the game uses is missing",
     [](nlohmann::json& m) { m["root"]["children"][4]["children"][1]["name"] = "hitBox"; },
     {"player.hitSquare"}},
    {"a text field where a clip is needed",
     [](nlohmann::json& m) {
         // Child 5 is copied over child 3 and given the name floor, so the name is present but
         // with the wrong kind.
         m["root"]["children"][3] = m["root"]["children"][5];
         m["root"]["children"][3]["name"] = "floor";
     },
     {"floor"}},
    {"a button that is a plain clip",
     [](nlohmann::json& m) { m["root"]["children"][8]["children"][6]["kind"] = "clip"; },
     {"gameOverDialog.restart", "button"}},
    {"an art file that is not there",
     [](nlohmann::json& m) { m["root"]["children"][3]["art"] = "art/nowhere.svg"; },
     {"/root/children/3/art", "art/nowhere.svg"}},
    {"a font file that is not there",
     [](nlohmann::json& m) { m["root"]["children"][5]["font"] = "fonts/none.ttf"; },
     {"/root/children/5/font", "fonts/none.ttf"}},
    // A sound that is not there only silences it (a warning of the sound output), but its name must
    // still lie inside the assets.
    {"a sound named outside the assets",
     [](nlohmann::json& m) { m["sounds"].push_back("../quack.mp3"); },
     {"/sounds/5", "../quack.mp3", "inside the assets folder"}},
    {"a flash of one frame",
     [](nlohmann::json& m) {
         // Both the keyframes list and the frame count are changed, leaving the clip with a single
         // frame.
         m["root"]["children"][7].erase("keyframes");
         m["root"]["children"][7]["frames"] = 1;
     },
     {"flashMe", "two frames"}},
};

// The file is read once, and each case parses a fresh copy so that one case's damage never reaches
// the next.
TEST(MainMovie, ABrokenMovieStopsStartUpWithAMessageThatSaysWhereAndWhat) {
    std::ifstream in(GameHarness::realAssets() / "main.json");
    std::stringstream text;
    text << in.rdbuf();
    ClassRegistry classes;
    registerGameClasses(classes);
    for (const BrokenMovie& broken : brokenMovies) {
        SCOPED_TRACE(broken.what);
        nlohmann::json movie = nlohmann::json::parse(text.str());
        broken.breakIt(movie);
        try {
            // The name passed here is the prefix that each error message must start with.
            MovieReader(GameHarness::realAssets(), classes).parse(movie.dump(), "main.json");
            // Reaching this line means parse returned without throwing.
            ADD_FAILURE() << "read without complaint";
        } catch (const MovieError& error) {
            const std::string message = error.what();
            // rfind with a start position of 0 returning 0 is a starts-with test.
            EXPECT_EQ(message.rfind("main.json: ", 0), 0u) << message;
            for (const std::string& word : broken.said)
                EXPECT_NE(message.find(word), std::string::npos) << message;
        }
    }
}

} // namespace
