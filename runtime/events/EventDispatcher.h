#pragma once

#include "runtime/events/Event.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Identifies a listener made from a function object, for its removal.
using ListenerId = std::uint64_t;

// Keeps listeners per event type and calls them. A listener made from an object and a member
// function has that pair as its identity, so registering it twice adds nothing.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Registers object->method for events of `type`; higher priority runs first, then order of registration.
    template <class T, class E>
    void addEventListener(const std::string& type, T* object, void (T::*method)(E*), bool useCapture = false,
                          int priority = 0) {
        addEntry(type, makeKey(object, method), useCapture, priority, &invokeMember<T, E>, {});
    }

    template <class T, class E>
    void removeEventListener(const std::string& type, T* object, void (T::*method)(E*),
                             bool useCapture = false) {
        removeEntry(type, makeKey(object, method), useCapture);
    }

    // Registers a function object; the id removes it again.
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> listener,
                                bool useCapture = false, int priority = 0);
    void removeEventListener(ListenerId id);

    bool hasEventListener(const std::string& type) const;
    // Listeners registered here, of every type; for tests that look for leaks.
    std::size_t listenerCount() const;

    // Delivers the event to this object's listeners; false when a listener prevented its default.
    virtual bool dispatchEvent(Event& event);

  protected:
    // Runs this object's listeners of the event's type for one phase; the list is read now, so a
    // listener added earlier in the same dispatch (on another object) is called.
    void deliver(Event& event, bool capturePhase);

  private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        ListenerId id = 0;
        bool operator==(const Key&) const = default;
    };
    using Invoker = void (*)(const Key&, Event&);
    struct Entry {
        std::string type;
        Key key;
        bool useCapture;
        int priority;
        Invoker invoke;
        std::function<void(Event&)> function;
        bool removed = false;
    };

    template <class T, class E> static Key makeKey(T* object, void (T::*method)(E*)) {
        static_assert(sizeof(method) <= 16, "member function pointer larger than expected");
        Key key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }

    template <class T, class E> static void invokeMember(const Key& key, Event& event) {
        void (T::*method)(E*);
        std::memcpy(&method, key.method.data(), sizeof(method));
        T* object = static_cast<T*>(const_cast<void*>(key.object));
        (object->*method)(static_cast<E*>(&event));
    }

    void addEntry(const std::string& type, Key key, bool useCapture, int priority, Invoker invoke,
                  std::function<void(Event&)> function);
    void removeEntry(const std::string& type, const Key& key, bool useCapture);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    int delivering_ = 0;
    bool needsSweep_ = false;
    static inline ListenerId nextId_ = 1;
};
