/*
 * Drives a clip's playhead: jumps and per-frame steps both go through enterFrame, which clamps the
 * frame, applies that keyframe's poses to named children and then runs the frame's script. Scripts
 * are keyed from 0 and keyframes from 1, so the script of index 0 runs on entering frame 1. The
 * jumped_ flag set by a goto makes the next advanceFrame hold the jumped-to frame once.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    // Set before entering, so a script that jumps again still leaves the flag set.
    jumped_ = true;
    enterFrame(frame);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    jumped_ = true;
    enterFrame(frame);
}

void MovieClip::addFrameScript(int index, std::function<void()> script) {
    if (script) {
        // Adding at an index that already has a script replaces it; an empty function removes it.
        scripts_[index] = std::move(script);
    } else {
        scripts_.erase(index);
    }
}

double& MovieClip::prop(std::string_view key) {
    auto it = props_.find(key);
    if (it == props_.end())
        it = props_.emplace(std::string(key), std::numeric_limits<double>::quiet_NaN()).first;
    return it->second;
}

double MovieClip::prop(std::string_view key) const {
    const auto it = props_.find(key);
    return it == props_.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
}

void MovieClip::setTimeline(int totalFrames, std::map<int, std::vector<ChildPose>> keyframes) {
    // Zero or negative counts become one frame, which keeps the clamp below valid.
    totalFrames_ = std::max(1, totalFrames);
    keyframes_ = std::move(keyframes);
}

void MovieClip::enterFirstFrame() {
    enterFrame(1);
}

void MovieClip::advanceFrame() {
    // A timeline of one frame never enters its frame again.
    if (!playing_ || totalFrames_ <= 1) return;
    // The frame jumped to is shown for one frame before the playhead moves on from it.
    if (jumped_) {
        jumped_ = false;
        return;
    }
    // Wraps around: on a 5-frame clip, frame 5 is followed by frame 1.
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
    // On a 5-frame clip, frame 0 enters 1 and frame 9 enters 5.
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
    if (const auto poses = keyframes_.find(currentFrame_); poses != keyframes_.end()) {
        for (const ChildPose& pose : poses->second) {
            DisplayObject* target = getChildByName(pose.child);
            // A pose naming a child that is not there is skipped.
            if (!target) continue;
            // Only the properties the pose carries are set; the others keep their current values.
            if (pose.x) target->x = *pose.x;
            if (pose.y) target->y = *pose.y;
            if (pose.rotation) target->rotation = *pose.rotation;
            if (pose.scaleX) target->scaleX = *pose.scaleX;
            if (pose.scaleY) target->scaleY = *pose.scaleY;
            if (pose.alpha) target->alpha = *pose.alpha;
            if (pose.visible) target->visible = *pose.visible;
        }
    }
    // Copied out: a script may replace itself.
    if (const auto script = scripts_.find(currentFrame_ - 1); script != scripts_.end()) {
        auto run = script->second;
        run();
    }
}
