/*
 * Tests MovieReader on JSON movies written into a temporary assets folder that also holds the art,
 * font and sound files the sample movie names. The fixture registers three classes, two of which
 * list instances that must exist below them with a given kind. It reads text through a fresh
 * reader each time. One valid movie checks the resulting display list and how a Runtime loads and
 * plays it. Damaged copies, malformed JSON and odd files check that each failure is a MovieError
 * that starts with the file path and names the place and the problem.
 */
#include "runtime/movie/MovieReader.h"
#include "runtime/Runtime.h"
#include "runtime/movie/MovieError.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using nlohmann::json;

namespace {

// A small movie in the main movie's format: a wall row symbol used twice, a text, a button, a class on the
// root and on the row that each require instances below them.
json validMovie() {
    // The art, font and sound paths here match files the fixture writes, so this movie reads
    // cleanly; the broken-movie table changes one thing in a fresh copy of it.
    return json::parse(R"({
        "stage": {"width": 640, "height": 960, "frameRate": 30, "color": "#88ccff"},
        "sounds": ["sounds/flap.mp3"],
        "symbols": {
            "wallVert": {"kind": "clip", "children": [
                {"name": "wallUp", "kind": "shape", "art": "art/wall.svg", "box": [0, 0, 50, 400], "artOpaque": true},
                {"name": "gate", "kind": "shape", "box": [0, 400, 50, 200]}
            ]},
            "row": {"kind": "clip", "class": "Test.Row", "children": [
                {"name": "wallVert1", "symbol": "wallVert", "x": 0},
                {"name": "wallVert2", "symbol": "wallVert", "x": 300, "y": -500}
            ]}
        },
        "root": {"kind": "clip", "class": "Test.Root", "frames": 2,
            "keyframes": {"2": {"coinText": {"alpha": 0.5, "visible": false}}},
            "children": [
                {"name": "walls1", "symbol": "row", "x": 1000},
                {"name": "coinText", "kind": "text", "box": [0, 0, 100, 40], "font": "fonts/font.ttf", "text": "0",
                 "size": 30, "color": "#ffffff", "align": "center"},
                {"name": "playBtn", "kind": "button", "box": [0, 0, 10, 10], "rotation": -20.5}
            ]}
    })");
}

// A class that binds a field to a named child the way the game's document class does.
class BindingRoot : public MovieClip {
  public:
    // The child is looked up by name, so a movie without a coinText child fails at /root, as the
    // broken-movie table expects.
    void bindStageInstances() override { coinText = child<TextField>("coinText"); }
    TextField* coinText = nullptr;
};

class MovieReaderTest : public ::testing::Test {
  protected:
    MovieReaderTest() {
        // validMovie names these files, and a missing art file is an error, as the table below
        // shows.
        assets.write("art/wall.svg", "<svg/>");
        assets.write("fonts/font.ttf", "font");
        assets.write("sounds/flap.mp3", "mp3");
        // The dotted path walls1.wallVert2.gate exists only once the row and wallVert symbols are
        // expanded under walls1; the text and button children are required by kind.
        classes.add("Test.Root", {[] { return std::make_unique<MovieClip>(); },
                                  {{"walls1.wallVert2.gate", InstanceKind::Any},
                                   {"coinText", InstanceKind::Text},
                                   {"playBtn", InstanceKind::Button}}});
        classes.add("Test.Binding", {[] { return std::make_unique<BindingRoot>(); }, {}});
        // Test.Row's requirement is checked at each instance of the row, which is why its failure
        // is reported at `walls1`.
        classes.add("Test.Row",
                    {[] { return std::make_unique<MovieClip>(); }, {{"wallVert1", InstanceKind::Clip}}});
    }

    Movie read(const std::string& text) {
        // Each read first writes the text to main.json, so every message carries that file's path.
        return MovieReader(assets.path(), classes).read(assets.write("main.json", text));
    }
    // The message of the MovieError that reading the text gives, or why there was none.
    std::string errorOf(const std::string& text) {
        // Any other exception type, or no exception at all, becomes a message that fails the
        // caller's substring checks and shows what happened.
        try {
            read(text);
        } catch (const MovieError& error) {
            return error.what();
        } catch (const std::exception& error) {
            return std::string("not a MovieError: ") + error.what();
        }
        return "no error";
    }

    TemporaryFolder assets;
    ClassRegistry classes;
};

TEST_F(MovieReaderTest, ReadsAValidMovieIntoADisplayList) {
    const Movie movie = read(validMovie().dump());
    EXPECT_EQ(movie.width, 640);
    EXPECT_EQ(movie.frameRate, 30);
    EXPECT_EQ(movie.color, 0x88ccffu);
    ASSERT_NE(movie.root, nullptr);
    EXPECT_EQ(movie.root->totalFrames(), 2);

    auto* walls1 = movie.root->child<MovieClip>("walls1");
    EXPECT_EQ(walls1->x, 1000);
    auto* column = walls1->child<MovieClip>("wallVert2");
    EXPECT_EQ(column->y, -500);
    EXPECT_EQ(column->child<DisplayObject>("wallUp")->art, "art/wall.svg");
    EXPECT_TRUE(column->child<DisplayObject>("wallUp")->artOpaque);
    EXPECT_EQ(column->child<DisplayObject>("gate")->box, (Rectangle{0, 400, 50, 200}));
    // gate has no artOpaque key in the movie, so it reads as false.
    EXPECT_FALSE(column->child<DisplayObject>("gate")->artOpaque);
    // Each use of a symbol is an instance of its own.
    EXPECT_NE(walls1->child<MovieClip>("wallVert1")->child<DisplayObject>("gate"),
              column->child<DisplayObject>("gate"));

    auto* coinText = movie.root->child<TextField>("coinText");
    EXPECT_EQ(coinText->text, "0");
    EXPECT_EQ(coinText->align, TextAlign::Center);
    EXPECT_EQ(movie.root->child<MovieClip>("playBtn")->rotation, -20.5);
    EXPECT_EQ(movie.clips.back(), movie.root.get()) << "the root comes last";
}

TEST_F(MovieReaderTest, ARuntimeLoadsTheMovieOntoItsStage) {
    Runtime runtime(RuntimeOptions{.assets = assets.path()});
    // The registry is copied into the runtime before load because the movie's root and row name
    // registered classes.
    runtime.classes() = classes;
    runtime.load(assets.write("main.json", validMovie().dump()));
    EXPECT_EQ(runtime.stage().frameRate, 30);
    EXPECT_EQ(runtime.root().parent(), &runtime.stage());
    // 0.1 seconds is three frame periods at the movie's 30 frames a second, and the checks expect
    // frame 2's keyframe values to be in effect.
    runtime.advance(0.1);
    auto* coinText = runtime.root().child<TextField>("coinText");
    EXPECT_FALSE(coinText->visible) << "frame 2's keyframe";
    EXPECT_EQ(coinText->alpha, 0.5);
}

TEST_F(MovieReaderTest, ARuntimeThatCannotReadTheMovieKeepsAnEmptyStage) {
    Runtime runtime(RuntimeOptions{.assets = assets.path()});
    EXPECT_THROW(runtime.load(assets.path() / "absent.json"), MovieError);
    EXPECT_THROW(runtime.load(assets.write("main.json", "{")), MovieError);
    // Neither failed load, a missing file or unparsable text, leaves anything on the stage.
    EXPECT_EQ(runtime.stage().numChildren(), 0);
}

// One damage applied to a fresh valid movie, with text the message must contain that locates the
// fault (place) and text that describes it (what).
struct BrokenMovie {
    const char* name;
    std::function<void(json&)> damage;
    const char* place;
    const char* what;
};

// The non-const json_pointer operator[] creates members missing along the path, so damage can add
// entries such as /sounds/1 or /root/keyframes/3 as well as change existing ones.
json& at(json& movie, const char* pointer) {
    return movie[json::json_pointer(pointer)];
}

// Places are matched as substrings, so "/stage" also matches a message pointing at
// /stage/frameRate; a rate of 0 expects "positive" while small positive rates expect the 1 to 1000
// range.
const BrokenMovie brokenMovies[] = {
    {"not an object", [](json& m) { m = json::array(); }, "at /:", "JSON object"},
    {"no stage", [](json& m) { m.erase("stage"); }, "/stage", "stage is missing"},
    {"a stage width that is text", [](json& m) { at(m, "/stage/width") = "640"; }, "/stage/width", "number"},
    {"a frame rate of 0", [](json& m) { at(m, "/stage/frameRate") = 0; }, "/stage", "positive"},
    // The host's clock would overflow turning the time of such a frame into its ticks.
    {"a frame rate of 1e-300", [](json& m) { at(m, "/stage/frameRate") = 1e-300; }, "/stage/frameRate",
     "from 1 to 1000 frames a second"},
    {"a frame rate below 1", [](json& m) { at(m, "/stage/frameRate") = 0.5; }, "/stage/frameRate",
     "from 1 to 1000 frames a second"},
    {"a frame rate above 1000", [](json& m) { at(m, "/stage/frameRate") = 1000.5; }, "/stage/frameRate",
     "from 1 to 1000 frames a second"},
    {"a colour without #", [](json& m) { at(m, "/stage/color") = "88ccff"; }, "/stage/color", "#rrggbb"},
    {"a sound outside the assets", [](json& m) { at(m, "/sounds/0") = "../flap.mp3"; }, "/sounds/0",
     "inside the assets folder"},
    {"no root", [](json& m) { m.erase("root"); }, "/root", "root timeline is missing"},
    {"a root that is a shape", [](json& m) { at(m, "/root/kind") = "shape"; }, "/root", "must be a clip"},
    {"a root without a class", [](json& m) { at(m, "/root").erase("class"); }, "/root/class",
     "name its class"},
    {"an unknown class", [](json& m) { at(m, "/root/class") = "Test.Nope"; }, "/root/class", "Test.Nope"},
    {"an unknown kind", [](json& m) { at(m, "/root/children/1/kind") = "sprite"; }, "/root/children/1/kind",
     "unknown kind \"sprite\""},
    {"a missing symbol", [](json& m) { at(m, "/root/children/0/symbol") = "row2"; },
     "/root/children/0/symbol", "no symbol named \"row2\""},
    {"an art file missing", [](json& m) { at(m, "/symbols/wallVert/children/0/art") = "art/none.svg"; },
     "/symbols/wallVert/children/0/art", "art/none.svg\" is missing"},
    {"an art file outside the assets",
     [](json& m) { at(m, "/symbols/wallVert/children/0/art") = "../wall.svg"; },
     "/symbols/wallVert/children/0/art", "inside the assets folder"},
    {"an opaque flag that is text", [](json& m) { at(m, "/symbols/wallVert/children/0/artOpaque") = "yes"; },
     "/symbols/wallVert/children/0/artOpaque", "true or false"},
    {"an opaque flag without art", [](json& m) { at(m, "/symbols/wallVert/children/1/artOpaque") = true; },
     "/symbols/wallVert/children/1/artOpaque", "without art"},
    {"a box of three numbers",
     [](json& m) {
         // Three numbers instead of four fails the shape check, not the number check of the next
         // entry.
         at(m, "/symbols/wallVert/children/1/box") = {0, 400, 50};
     },
     "/symbols/wallVert/children/1/box", "[x, y, width, height]"},
    {"a box with a text in it", [](json& m) { at(m, "/symbols/wallVert/children/1/box/2") = "50"; },
     "/symbols/wallVert/children/1/box", "numbers"},
    {"a box of negative size", [](json& m) { at(m, "/symbols/wallVert/children/1/box/3") = -1; },
     "/symbols/wallVert/children/1/box", "negative"},
    {"a text without a font", [](json& m) { at(m, "/root/children/1").erase("font"); },
     "/root/children/1/font", "font"},
    {"a position that is text", [](json& m) { at(m, "/root/children/0/x") = "1000"; }, "/root/children/0/x",
     "number"},
    {"a keyframe past the last frame", [](json& m) { at(m, "/root/keyframes/3") = json::object(); },
     "/root/keyframes/3", "from 1 to 2"},
    {"a keyframe with an unknown property", [](json& m) { at(m, "/root/keyframes/2/coinText/width") = 3; },
     "/root/keyframes/2/coinText/width", "unknown property"},
    {"a required instance missing", [](json& m) { at(m, "/symbols/wallVert/children").erase(1); },
     "at /root:", "walls1.wallVert2.gate"},
    {"a required instance of the wrong kind", [](json& m) { at(m, "/root/children/2/kind") = "clip"; },
     "at /root:", "`playBtn` must be a button, not a MovieClip"},
    {"a class that binds a missing child",
     [](json& m) {
         // Switching the root to Test.Binding drops Test.Root's required instances, so after
         // renaming coinText only BindingRoot's lookup can fail.
         at(m, "/root/class") = "Test.Binding";
         at(m, "/root/children/1/name") = "score";
     },
     "at /root:", "`coinText`"},
    {"a symbol's class missing its instance",
     [](json& m) { at(m, "/symbols/row/children/0/name") = "wallVert9"; }, "at `walls1`:", "`wallVert1`"},
    {"a symbol that contains itself",
     [](json& m) {
         // The new child is index 2 of wallVert's children, the place the message must name.
         at(m, "/symbols/wallVert/children").push_back({{"symbol", "wallVert"}});
     },
     "/symbols/wallVert/children/2/symbol", "\"wallVert\" contains itself"},
    {"two symbols that contain each other",
     [](json& m) {
         // The root reaches loopA first, so the loop is found at loopB's reference back to loopA.
         at(m, "/symbols/loopA") = {{"kind", "clip"}, {"children", {{{"symbol", "loopB"}}}}};
         at(m, "/symbols/loopB") = {{"kind", "clip"}, {"children", {{{"symbol", "loopA"}}}}};
         at(m, "/root/children").push_back({{"symbol", "loopA"}});
     },
     "/symbols/loopB/children/0/symbol", "\"loopA\" contains itself"},
    // Eight to the eleventh objects from two kilobytes: the reader ran until memory ran out.
    {"symbols that hold eight of each other twelve deep",
     [](json& m) {
         // i < 11 leaves S11 empty, so only S0 to S10 multiply; the place "/symbols/S" matches
         // whichever symbol the limit is reached in.
         for (int i = 0; i < 12; ++i) {
             json children = json::array();
             for (int n = 0; i < 11 && n < 8; ++n)
                 children.push_back({{"symbol", "S" + std::to_string(i + 1)}});
             at(m, "/symbols")
                 .emplace("S" + std::to_string(i), json{{"kind", "clip"}, {"children", children}});
         }
         at(m, "/root/children").push_back({{"symbol", "S0"}});
     },
     "/symbols/S", "more than 10000 display objects"},
};

TEST_F(MovieReaderTest, ABrokenMovieGivesAMessageNamingTheFileAndThePlace) {
    const std::string file = (assets.path() / "main.json").string();
    for (const BrokenMovie& broken : brokenMovies) {
        // A fresh copy each time keeps each entry to its own single damage.
        json movie = validMovie();
        broken.damage(movie);
        const std::string message = errorOf(movie.dump());
        // rfind from position 0 returns 0 only when the message begins with the file path and ":
        // ".
        EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << broken.name << ": " << message;
        EXPECT_NE(message.find(broken.place), std::string::npos) << broken.name << ": " << message;
        EXPECT_NE(message.find(broken.what), std::string::npos) << broken.name << ": " << message;
    }
}

TEST_F(MovieReaderTest, TextThatIsNotAUsableJsonDocumentGivesAMovieError) {
    const std::string file = (assets.path() / "main.json").string();
    // The deep-nesting case, 100000 brackets each way, expects a message located at the document
    // root, and the huge number expects the offending text itself.
    const struct {
        const char* name;
        std::string text;
        const char* where;
    } cases[] = {
        {"cut short", R"({"stage": {"width": 640,)", "line 1, column 25"},
        {"a second line with a stray comma", "{\"stage\": {},\n ,}", "line 2"},
        {"a number too large for a double", R"({"stage": {"width": 1e400}})", "1e400"},
        {"nested far too deep", std::string(100000, '[') + std::string(100000, ']'), "at /:"},
        {"empty", "", "line 1"},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.text);
        EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << c.name << ": " << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(MovieReaderTest, AMovieFileThatIsNotASmallRegularFileIsRefusedWithoutBeingRead) {
    // Opened for a blocking read, a FIFO would hold start-up up for good.
    for (const auto& [what, make, problem] : oddFiles(100'000'000, MovieReader::maxFileBytes)) {
        // Here the whole message is compared: the file path, "the main movie", then the problem
        // wording from oddFiles.
        SCOPED_TRACE(what);
        const std::filesystem::path file = assets.path() / "odd.json";
        std::filesystem::remove_all(file);
        make(file);
        try {
            MovieReader(assets.path(), classes).read(file);
            ADD_FAILURE() << "read";
        } catch (const MovieError& error) {
            EXPECT_EQ(std::string(error.what()), file.string() + ": the main movie " + problem);
        }
    }
}

// Keeps the names it was asked to preload.
class PreloadRecorder : public SoundOutput {
  public:
    void play(const std::string&) override {}
    // Stores the last list given, so the test sees exactly what the runtime passed.
    void preload(const std::vector<std::string>& files) override { preloaded = files; }
    std::vector<std::string> preloaded;
};

TEST_F(MovieReaderTest, AMissingSoundIsNoErrorAndTheSoundOutputGetsEverySoundToPreload) {
    json movie = validMovie();
    // Index 1 does not exist yet and is appended; no file is written for it.
    at(movie, "/sounds/1") = "sounds/none.mp3";
    EXPECT_EQ(read(movie.dump()).sounds, (std::vector<std::string>{"sounds/flap.mp3", "sounds/none.mp3"}));

    PreloadRecorder sound;
    Runtime runtime(RuntimeOptions{.assets = assets.path(), .sound = &sound});
    runtime.classes() = classes;
    runtime.load(assets.write("main.json", movie.dump()));
    // Both sounds reach preload in movie order, the missing one included.
    EXPECT_EQ(sound.preloaded, (std::vector<std::string>{"sounds/flap.mp3", "sounds/none.mp3"}));
}

} // namespace
