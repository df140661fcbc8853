#include "game/GameClasses.h"

void registerGameClasses(ClassRegistry& classes) {
    classes.add("Skimora_fla.MainTimeline", {[] { return std::make_unique<MovieClip>(); }, {}});
    classes.add("Skimora_fla.flash_12", {[] { return std::make_unique<MovieClip>(); }, {}});
}
