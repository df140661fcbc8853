/*
 * Keeps listener entries sorted by priority and delivers an event to a snapshot of the matching
 * ones. Removal only marks entries; sweep frees them once no delivery of this object is under way,
 * so entries held in a snapshot stay alive. Snapshot buffers are shared by all dispatchers, one
 * per nesting depth, so a listener that dispatches again fills its own buffer. A plain dispatcher
 * delivers at the target phase only.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace {
// One snapshot buffer per nesting depth, reused so that a dispatch allocates nothing once warm.
std::vector<std::vector<void*>>& snapshots() {
    static std::vector<std::vector<void*>> buffers;
    return buffers;
}
int depth = 0;
} // namespace

void EventDispatcher::addEntry(const std::string& type, Key key, bool useCapture, int priority,
                               Invoker invoke, std::function<void(Event&)> function) {
    // A second registration with the same type, key and capture flag is ignored and keeps its
    // first priority.
    for (const auto& entry : entries_) {
        if (!entry->removed && entry->type == type && entry->key == key && entry->useCapture == useCapture)
            return;
    }
    auto entry = std::make_unique<Entry>(Entry{type, key, useCapture, priority, invoke, std::move(function)});
    // Inserted before the first entry of lower priority: higher priorities run first, and equal
    // ones run in the order added, so with 5 and 0 present a new 0 goes last.
    const auto position = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const auto& other) { return other->priority < priority; });
    entries_.insert(position, std::move(entry));
}

ListenerId EventDispatcher::addEventListener(const std::string& type, std::function<void(Event&)> listener,
                                             bool useCapture, int priority) {
    Key key;
    // A fresh id per call makes each listener added this way a new entry, even for the same
    // function.
    key.id = nextId_++;
    addEntry(
        type, key, useCapture, priority, [](const Key&, Event&) {}, std::move(listener));
    return key.id;
}

void EventDispatcher::removeEntry(const std::string& type, const Key& key, bool useCapture) {
    for (auto& entry : entries_) {
        if (!entry->removed && entry->type == type && entry->key == key && entry->useCapture == useCapture) {
            entry->removed = true;
            needsSweep_ = true;
        }
    }
    sweep();
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& entry : entries_) {
        // Matches on the id alone, whatever the type or capture flag.
        if (entry->key.id == id) {
            entry->removed = true;
            needsSweep_ = true;
        }
    }
    sweep();
}

void EventDispatcher::sweep() {
    // Entries are only freed when no delivery of this object is under way, since it holds pointers to them.
    if (delivering_ > 0 || !needsSweep_) return;
    std::erase_if(entries_, [](const auto& entry) { return entry->removed; });
    needsSweep_ = false;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return !entry->removed && entry->type == type; });
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->removed; }));
}

void EventDispatcher::deliver(Event& event, bool capturePhase) {
    auto& buffers = snapshots();
    if (static_cast<int>(buffers.size()) <= depth) buffers.resize(depth + 1);
    auto& snapshot = buffers[depth];
    snapshot.clear();
    for (const auto& entry : entries_) {
        if (!entry->removed && entry->useCapture == capturePhase && entry->type == event.type()) {
            snapshot.push_back(entry.get());
        }
    }
    // With nothing matched, depth and delivering_ are left as they were.
    if (snapshot.empty()) return;

    ++depth;
    ++delivering_;
    event.currentTarget_ = this;
    // `snapshot` may move when a nested dispatch grows the buffer list, so index through the list each time.
    const std::size_t count = buffers[depth - 1].size();
    for (std::size_t i = 0; i < count && !event.immediateStopped_; ++i) {
        auto* entry = static_cast<Entry*>(snapshots()[depth - 1][i]);
        // Removed by an earlier listener of this same delivery: skipped, though it is still in the
        // snapshot.
        if (entry->removed) continue;
        if (entry->function) {
            entry->function(event);
        } else {
            entry->invoke(entry->key, event);
        }
    }
    --delivering_;
    --depth;
    // Frees entries removed during delivery once the outermost delivery of this object has ended.
    sweep();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // No capture or bubbling here: only this object's non-capture listeners receive the event.
    event.target_ = this;
    event.phase_ = EventPhase::AtTarget;
    deliver(event, false);
    return !event.isDefaultPrevented();
}
