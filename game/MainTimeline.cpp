/*
 * Sets up the root timeline of the game. The constructor makes frame1 the script of frame 0.
 * bindStageInstances caches the named children as fields and checks the flash. requiredInstances
 * lists every path the game reaches, so the reader can refuse a movie where a later child lookup
 * would find nothing. frame1 opens the store, resets the game state, reads the best score and
 * wires the button and orientation listeners. The small helpers below read a stored best score,
 * start a sound and reach the duck's hat.
 */
#include "game/MainTimeline.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/lang/NumberText.h"
#include "runtime/lang/ToNumber.h"
#include "runtime/share/ShareExtension.h"

#include <cmath>

MainTimeline::MainTimeline() {
    // Frame 0 is the first frame, so frame1 runs as soon as the timeline starts.
    addFrameScript(0, [this] { frame1(); });
}

void MainTimeline::bindStageInstances() {
    instruction = child<MovieClip>("instruction");
    player = child<MovieClip>("player");
    coinText = child<TextField>("coinText");
    floor = child<MovieClip>("floor");
    flashMe = child<MovieClip>("flashMe");
    myTitle = child<MovieClip>("myTitle");
    gameOverDialog = child<MovieClip>("gameOverDialog");
    walls1 = child<MovieClip>("walls1");
    walls2 = child<MovieClip>("walls2");
    // The crash plays the flash from its second frame.
    if (flashMe->totalFrames() < 2) throw DisplayError("`flashMe` needs at least two frames");
}

// The list has 19 fixed paths plus 17 for each wall row (the row itself, four columns and three
// parts for each column), 53 in all.
std::vector<RequiredInstance> MainTimeline::requiredInstances() {
    std::vector<RequiredInstance> names = {
        {"instruction", InstanceKind::Clip},
        {"player", InstanceKind::Clip},
        {"player.duck", InstanceKind::Clip},
        {"player.duck.hat", InstanceKind::Any},
        {"player.hitSquare", InstanceKind::Any},
        {"coinText", InstanceKind::Text},
        {"floor", InstanceKind::Clip},
        {"flashMe", InstanceKind::Clip},
        {"myTitle", InstanceKind::Clip},
        {"myTitle.duck2", InstanceKind::Clip},
        {"myTitle.duck2.duck", InstanceKind::Clip},
        {"myTitle.duck2.duck.hat", InstanceKind::Any},
        {"myTitle.playBtn", InstanceKind::Button},
        {"gameOverDialog", InstanceKind::Clip},
        {"gameOverDialog.restart", InstanceKind::Button},
        {"gameOverDialog.twitBtn", InstanceKind::Button},
        {"gameOverDialog.fbBtn", InstanceKind::Button},
        {"gameOverDialog.scoreText", InstanceKind::Text},
        {"gameOverDialog.highScoreText", InstanceKind::Text},
    };
    for (const char* row : {"walls1", "walls2"}) {
        names.push_back({row, InstanceKind::Clip});
        for (int n = 1; n <= 4; ++n) {
            // For example, row "walls1" with n 3 gives "walls1.wallVert3", and its parts become
            // "walls1.wallVert3.wallUp" and so on.
            const std::string wallColumn = std::string(row) + ".wallVert" + std::to_string(n);
            names.push_back({wallColumn, InstanceKind::Clip});
            for (const char* part : {".wallUp", ".wallDown", ".gate"})
                names.push_back({wallColumn + part, InstanceKind::Any});
        }
    }
    return names;
}

void MainTimeline::frame1() {
    // The store must be open before readBestScore reads so->data a few lines below.
    so = SharedObject::getLocal("quorvane");
    myTitle->child<MovieClip>("duck2")->child<MovieClip>("duck")->child<DisplayObject>("hat")->visible =
        false;
    coin = 0;
    coinText->text = numberToString(coin);
    heights = {-400, -500, -600, -700, -800, -900};
    highCoin = readBestScore(so->data);
    hat = true;
    playerHat()->visible = true;
    invincible = false;
    // Only the fourth column of the first row starts with its gate hidden.
    walls1->child<MovieClip>("wallVert4")->child<DisplayObject>("gate")->visible = false;
    flashMe->visible = false;
    flyDuck();
    myTitle->child<MovieClip>("playBtn")->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                                           &MainTimeline::playGame);
    hitMe = false;
    // gravity is 0.8 pixels per frame per frame, so a duck falling from rest moves 0.8, then 1.6,
    // then 2.4 pixels on its first three frames.
    gravity = 0.8;
    player->prop("speedY") = 0;
    player->prop("impulsion") = 14.5;
    tapDone = 0;
    gameOverDialog->child<MovieClip>("restart")->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                                                  &MainTimeline::startMe);
    LoadMe();
    ShareExtension::create();
    gameOverDialog->child<MovieClip>("twitBtn")->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                                                  &MainTimeline::tweet);
    gameOverDialog->child<MovieClip>("fbBtn")->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                                                &MainTimeline::fbMe);

    // Any start orientation other than default or upsideDown, such as a sideways one, is turned
    // back to default.
    startOrientation = stage()->orientation();
    if (*startOrientation != "default" && *startOrientation != "upsideDown") {
        stage()->setOrientation(StageOrientation::DEFAULT);
    }
    stage()->addEventListener(StageOrientationEvent::ORIENTATION_CHANGING, this,
                              &MainTimeline::orientationChangeListener);
}

double MainTimeline::readBestScore(const nlohmann::json& record) const {
    const auto saved = record.find("highCoin");
    // A missing key or a null value counts as no best score, which is 0.
    if (saved == record.end() || saved->is_null()) return 0;
    // A saved value without a numeric reading would stick as a best score no game can beat.
    const double best = toNumber(*saved);
    return std::isnan(best) ? 0 : best;
}

void MainTimeline::playSound(const char* file) {
    // Assigning a new Sound releases the one that was started before it.
    snd = std::make_unique<Sound>(URLRequest(file));
    snd->play();
}

DisplayObject* MainTimeline::playerHat() const {
    // Both links in this path are listed in requiredInstances, so the movie reader has already
    // checked them.
    return player->child<MovieClip>("duck")->child<DisplayObject>("hat");
}
