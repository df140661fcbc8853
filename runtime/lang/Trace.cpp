/*
 * Sends trace lines to a replaceable function kept in a function-local static, or to standard
 * error while none is set.
 */
#include "runtime/lang/Trace.h"

#include <iostream>

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}
} // namespace

void trace(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::cerr << line << '\n';
    }
}

void setTraceSink(std::function<void(const std::string&)> newSink) {
    sink() = std::move(newSink);
}
