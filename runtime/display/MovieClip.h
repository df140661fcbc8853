#pragma once

#include "runtime/display/Sprite.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Properties that a keyframe sets on a named child when the playhead enters it.
struct ChildPose {
    std::string child;
    std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
    std::optional<bool> visible;
};

// A sprite with a timeline of frames (numbered from 1), frame scripts and dynamic number properties.
class MovieClip : public Sprite {
  public:
    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Jumps to the frame (clamped to the timeline), runs its script, and plays on from there.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);

    // Runs `script` whenever the playhead enters the frame of that index (0 is frame 1).
    void addFrameScript(int index, std::function<void()> script);

    // A dynamic number property; NaN until something sets it.
    double& prop(std::string_view key);
    double prop(std::string_view key) const;

    // Set up by the movie reader.
    void setTimeline(int totalFrames, std::map<int, std::vector<ChildPose>> keyframes);
    // Called once the clip's children exist and before its first frame is entered; a linked class finds
    // its named children here. Throws DisplayError when one is missing.
    virtual void bindStageInstances() {}

    // The runtime calls these: entering the first frame once, then one step per frame while playing.
    void enterFirstFrame();
    void advanceFrame();

    const char* kindName() const override { return buttonMode ? "button" : "MovieClip"; }

  private:
    void enterFrame(int frame);

    int totalFrames_ = 1;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool jumped_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::map<int, std::vector<ChildPose>> keyframes_;
    std::map<std::string, double, std::less<>> props_;
};
