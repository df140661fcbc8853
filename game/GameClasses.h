#pragma once

#include "runtime/movie/ClassRegistry.h"

// Makes the game's classes known to the movie by their qualified names.
void registerGameClasses(ClassRegistry& classes);
