#pragma once

#include "runtime/display/MovieClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The kinds of display object that a class can require of the movie.
enum class InstanceKind { Any, Clip, Button, Text };

// A name that a class reaches below its instance, such as "player.duck.hat", and what it must be.
struct RequiredInstance {
    std::string path;
    InstanceKind kind;
};

// The classes a movie can link to its symbols by qualified name ("Skimora_fla.MainTimeline").
class ClassRegistry {
  public:
    struct Entry {
        std::function<std::unique_ptr<MovieClip>()> make;
        // Checked when the movie is read, so that a missing name stops start-up instead of play.
        std::vector<RequiredInstance> required;
    };

    void add(const std::string& qualifiedName, Entry entry) { entries_[qualifiedName] = std::move(entry); }
    const Entry* find(const std::string& qualifiedName) const {
        const auto it = entries_.find(qualifiedName);
        return it == entries_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Entry> entries_;
};
