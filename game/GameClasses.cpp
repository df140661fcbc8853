/*
 * Registers both game classes by qualified name, each with a factory and the instance names the
 * reader must check.
 */
#include "game/GameClasses.h"

#include "game/MainTimeline.h"
#include "game/flash_12.h"

void registerGameClasses(ClassRegistry& classes) {
    classes.add("Skimora_fla.MainTimeline",
                {[] { return std::make_unique<MainTimeline>(); }, MainTimeline::requiredInstances()});
    classes.add("Skimora_fla.flash_12", {[] { return std::make_unique<flash_12>(); }, {}});
}
