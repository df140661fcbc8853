#include "runtime/lang/Log.h"

#include <iostream>

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}
} // namespace

void warn(const std::string& message) {
    if (sink()) {
        sink()(message);
    } else {
        std::cerr << "skimora: warning: " << message << '\n';
    }
}

void setWarningSink(std::function<void(const std::string&)> newSink) {
    sink() = std::move(newSink);
}
