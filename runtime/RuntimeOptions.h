#pragma once

#include "runtime/display/StageOrientation.h"
#include "runtime/lang/Log.h"
#include "runtime/lang/Math.h"

#include <filesystem>
#include <string>

class ShareSheet;
class SoundOutput;

// What a platform gives the runtime it starts: its files, its devices and its services. Each field
// holds the default that a platform which leaves it out gets.
struct RuntimeOptions {
    // The folder that the movie's files, sounds and pictures are named relative to.
    std::filesystem::path assets = {};
    // Where sounds go, not owned; null plays nothing.
    SoundOutput* sound = nullptr;
    // The device's orientation when the app starts.
    std::string orientation = StageOrientation::DEFAULT;
    // The system's compose sheet for posting to a social service, not owned; null: the platform has none,
    // and no service is available.
    ShareSheet* shareSheet = nullptr;
    // The folder the save stores live in; empty: the platform's place, SharedObject::defaultFolder().
    std::filesystem::path storeFolder = {};
    // Where trace() writes; by default each line as it is to standard error.
    LineOutput trace = traceToStandardError;
    // Where warnings go; by default each as "skimora: warning: <message>" to standard error.
    LineOutput warning = warnOnStandardError;
    // What Math::random() draws from; by default the program's generator, seeded by the system.
    RandomSource random = systemRandom;
};
