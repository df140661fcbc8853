#pragma once

#include <string>

// The orientations a stage can stand in, as texts.
struct StageOrientation {
    static inline const std::string DEFAULT = "default";
    static inline const std::string UPSIDE_DOWN = "upsideDown";
    static inline const std::string ROTATED_LEFT = "rotatedLeft";
    static inline const std::string ROTATED_RIGHT = "rotatedRight";
    static inline const std::string UNKNOWN = "unknown";
};
