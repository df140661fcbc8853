#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/events/StageOrientationEvent.h"
#include "runtime/media/Loader.h"
#include "runtime/media/Sound.h"
#include "runtime/movie/ClassRegistry.h"
#include "runtime/storage/SharedObject.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game: the root timeline of the main movie. All state lives in its fields, all behaviour in its
// handlers, which the runtime reaches through listeners and tween completions.
class MainTimeline : public MovieClip {
  public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    MainTimeline();

    // The instructions, shown from Play (or a restart) to the second instruction tap.
    MovieClip* instruction = nullptr;
    // The duck; its dynamic properties speedY (pixels per frame, down is positive) and impulsion.
    MovieClip* player = nullptr;
    // The running score.
    TextField* coinText = nullptr;
    MovieClip* floor = nullptr;
    // The impact flash.
    MovieClip* flashMe = nullptr;
    MovieClip* myTitle = nullptr;
    MovieClip* gameOverDialog = nullptr;
    MovieClip* walls1 = nullptr;
    MovieClip* walls2 = nullptr;
    // The save store that keeps the best score; none until start-up.
    SharedObject* so = nullptr;
    // Index into heights that the wall cycle drew last.
    double randY = NaN;
    // The sound started last.
    std::unique_ptr<Sound> snd;
    // Loop counter of the wall cycle and row counter of the wall scan.
    double i = NaN;
    // Gates scored in the game under way.
    double coin = NaN;
    // The y a wall column can take, in its row's coordinates; empty until start-up.
    std::vector<double> heights;
    double highCoin = NaN;
    // The score when the hat was lost.
    double coinTemp = NaN;
    // The hard hat still protects the duck.
    bool hat = false;
    // The hat is lost and wall pieces do no harm.
    bool invincible = false;
    // The duck has crashed.
    bool hitMe = false;
    // Pixels per frame per frame; none until start-up.
    std::optional<double> gravity;
    // Instruction taps and the start tap.
    double tapDone = NaN;
    std::unique_ptr<Loader> loader;
    // The duck picture attached to shares; null until it has loaded.
    std::shared_ptr<BitmapData> bitmapData;
    std::optional<std::string> startOrientation;

    // The start-up script of the first frame.
    void frame1();

    void flyDuck(Event* event = nullptr);
    void playGame(Event* event = nullptr);
    void moveWall(Event* event = nullptr);
    void moveWall2(Event* event = nullptr);
    void moveWall3(Event* event = nullptr);
    void moveWall4(Event* event = nullptr);
    void enterframe(Event* event);
    void invinciblePlay(Event* event = nullptr);
    void gameOver(Event* event = nullptr);
    void space(Event* event);
    void moveDown(Event* event = nullptr);
    void startMe(Event* event = nullptr);
    void instructionGo(Event* event = nullptr);
    void LoadMe(Event* event = nullptr);
    void loadImg(Event* event);
    void fbMe(Event* event = nullptr);
    void tweet(Event* event = nullptr);
    void orientationChangeListener(StageOrientationEvent* event);

    void bindStageInstances() override;
    // Every name below the root that the game reaches, checked when the movie is read.
    static std::vector<RequiredInstance> requiredInstances();

  private:
    void playSound(const char* file);
    // The best score that a store's record holds; 0 for none.
    double readBestScore(const nlohmann::json& record) const;
    void drawColumnHeight(MovieClip* row);
    MovieClip* column(MovieClip* row, double number) const;
    void crash(const MovieClip* hitColumn);
    void wallScan();
    void scanColumn(MovieClip* wallColumn);
    void share(const std::string& serviceType);
    DisplayObject* playerHat() const;
};
