#pragma once

#include <string>

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// Something that happened, delivered to the listeners of a dispatcher (and, for display objects,
// of its parents).
class Event {
  public:
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    // Cancels the default action of a cancelable event; does nothing on others.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // No further object on the path gets the event; the current object's listeners all still run.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the current object's remaining listeners run.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }

  private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};
