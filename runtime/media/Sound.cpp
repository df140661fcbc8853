/*
 * Hands the requested file to the current runtime's sound output.
 */
#include "runtime/media/Sound.h"

#include "runtime/Runtime.h"

void Sound::play() {
    Runtime::current().soundOutput().play(request_.url);
}
