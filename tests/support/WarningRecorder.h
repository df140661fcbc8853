#pragma once

#include "runtime/Runtime.h"

#include <string>
#include <vector>

// An output that appends each line it is given to `lines`, for a runtime's trace or warning option.
inline LineOutput recordInto(std::vector<std::string>& lines) {
    return [&lines](const std::string& line) { lines.push_back(line); };
}

// Keeps the warnings given while it lives, for code under test that warns outside a game: it runs a
// runtime of its own, with no movie, made current for that time.
class WarningRecorder {
  public:
    std::vector<std::string> lines;

  private:
    Runtime runtime_{RuntimeOptions{.warning = recordInto(lines)}};
};
